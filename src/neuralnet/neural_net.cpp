/*
 * Builds, saves and reloads a layered neural net together with a linear model that joins the
 * inputs straight to the outputs. Layers count from 1, the inputs; every neuron has a fixed number
 * of link slots, and a link is kept with the neuron it leads to. BuildLayers runs CreateLayers,
 * then AddLink for each connection, then CountLinks, while LoadFromBytes decodes what SaveToBytes
 * lays out. Both work on temporaries and hand them over at the end, so a build or load that is
 * turned down leaves the present net in place. SizeScratch has to follow each change of the layer
 * sizes, because the work buffers take their lengths from them.
 */
#include "neuralnet/neural_net.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "foundation/binary_io.h"
#include "foundation/file_replace.h"
#include "foundation/missing_value.h"
#include "platform/codepage.h"

namespace neuralnet {

using foundation::Outcome;

// The joined kind meets at S = 0, where both halves give 0.5; the slopes there are G / 4 and 0.25,
// so they agree only for G = 1. The linear branch is not bounded: S = 2 gives 1.0 and S = 4 gives
// 1.5. An unknown kind passes S through.
double Activate(uint8_t Kind, double S, double G) {
  switch (Kind) {
    case ActivationSigmoid: return 1.0 / (1.0 + std::exp(-G * S));
    case ActivationLinear: return 0.25 * S + 0.5;
    case ActivationSigmoidLinear: return S < 0 ? 1.0 / (1.0 + std::exp(-G * S)) : 0.25 * S + 0.5;
    default: return S;
  }
}

// ---------------------------------------------------------------------------------------------
// Header

void WriteNeuralNetHeader(foundation::BinaryWriter& Out, const NeuralNetHeader& H) {
  // Out already holds the version text when SaveToBytes calls this, so the record's length is
  // measured from here and not from the start of the buffer.
  const size_t start = Out.size();
  Out.WriteI32(H.LayerCount);
  Out.WriteI32(H.Hidden1);
  Out.WriteI32(H.Hidden2);
  Out.WriteArray(H.Activation);
  Out.WriteU8(H.TrainNet);
  Out.WriteU8(H.TrainLinear);
  Out.WriteU8(H.OrbDriver);
  Out.WriteI32(H.LinkCount);
  // Nothing in the record names a field, so order and lengths must match ReadNeuralNetHeader step
  // for step.
  Out.WriteShortString(H.OutputNames, 255);
  Out.WriteI32(H.InputCount);
  Out.WriteShortString(H.Topology, 30);
  Out.WriteShortString(H.Author, 100);
  Out.WriteShortString(H.Created, 100);
  Out.WriteZeroTerminated(H.Memo, 1501);
  Out.WriteObjectSet(H.Strategy);
  Out.WriteI32(H.RetrainSteps);
  Out.WriteF64(H.MinInterval);
  Out.WriteF64(H.OptInterval);
  Out.WriteF64(H.MaxInterval);
  Out.WriteShortString(H.PriceFile, 255);
  Out.WriteF64(H.FirstTrainingT);
  Out.WriteF64(H.TrainingEndT);
  // Pads the record to its fixed size. The fields together must not exceed NeuralNetHeaderBytes:
  // the subtraction is unsigned and would wrap round to a huge count.
  Out.WriteZeros(NeuralNetHeaderBytes - (Out.size() - start));
}

// Fills a local record and copies it out only when every read succeeded, so Header keeps its
// values on failure. The position of In may have moved by then.
bool ReadNeuralNetHeader(foundation::BinaryReader& In, NeuralNetHeader& Header) {
  if (In.remaining() < NeuralNetHeaderBytes) return false;
  const size_t start = In.position();
  NeuralNetHeader h;
  std::string text;
  bool ok = In.ReadI32(h.LayerCount) && In.ReadI32(h.Hidden1) && In.ReadI32(h.Hidden2) &&
            In.ReadArray(h.Activation) && In.ReadU8(h.TrainNet) && In.ReadU8(h.TrainLinear) &&
            In.ReadU8(h.OrbDriver) && In.ReadI32(h.LinkCount);
  // After a failed read the && skips all further reads. The assignments in between still run, but
  // they touch only h, which is then dropped.
  ok = ok && In.ReadShortString(text, 255);
  h.OutputNames = text;
  ok = ok && In.ReadI32(h.InputCount) && In.ReadShortString(text, 30);
  h.Topology = text;
  ok = ok && In.ReadShortString(text, 100);
  h.Author = text;
  ok = ok && In.ReadShortString(text, 100);
  h.Created = text;
  // The memo runs to its first zero byte; a full field of text is taken whole.
  std::string memo;
  ok = ok && In.ReadBytes(memo, 1501);
  h.Memo = platform::Cp1251ToUtf8(std::string_view(memo).substr(0, memo.find('\0')));
  ok = ok && In.ReadObjectSet(h.Strategy) && In.ReadI32(h.RetrainSteps) &&
       In.ReadF64(h.MinInterval) && In.ReadF64(h.OptInterval) && In.ReadF64(h.MaxInterval) &&
       In.ReadShortString(text, 255);
  h.PriceFile = text;
  ok = ok && In.ReadF64(h.FirstTrainingT) && In.ReadF64(h.TrainingEndT);
  // Jumps over the padding, so whatever follows is read from the right place however many bytes
  // the fields took.
  ok = ok && In.Seek(start + NeuralNetHeaderBytes);
  if (!ok) return false;
  Header = h;
  return true;
}

// 1 means the net alone, 2 the linear model alone. 0 covers both together but also neither, so
// passing the result to SetModelChoice turns a header with both flags off into one with both on.
int ModelChoice(const NeuralNetHeader& H) {
  if (H.TrainNet && !H.TrainLinear) return 1;
  if (!H.TrainNet && H.TrainLinear) return 2;
  return 0;
}

// A Choice outside 0..2 leaves both flags as they are.
void SetModelChoice(NeuralNetHeader& H, int Choice) {
  switch (Choice) {
    case 0: H.TrainNet = 1, H.TrainLinear = 1; break;
    case 1: H.TrainNet = 1, H.TrainLinear = 0; break;
    case 2: H.TrainNet = 0, H.TrainLinear = 1; break;
    default: break;
  }
}

// Members 0 and 2 give "Short;Long Term"; an empty set gives an empty text.
std::string StrategyText(const foundation::ObjectSet& Strategy) {
  static constexpr const char* Names[] = {"Short", "Medium", "Long Term", "All"};
  std::string text;
  for (int m = 0; m < 4; ++m) {
    if (!Strategy.Contains(m)) continue;
    if (!text.empty()) text += ";";
    text += Names[m];
  }
  return text;
}

// A stored minimum decides alone; without one the limit is 0.66 of the optimum, so with
// OptInterval 10 an interval of 6 days is too short and one of 7 is not. An interval equal to
// MinInterval passes.
bool IsTooShortForNet(const NeuralNetHeader& H, double IntervalDays) {
  if (H.MinInterval != foundation::MissingValue) return IntervalDays < H.MinInterval;
  return IntervalDays < 0.66 * H.OptInterval;
}

// With the net as driver the linear model steps in only when the net is not trained, whatever
// TrainLinear says. With the linear model as driver TrainLinear must be set, and any other driver
// gives false.
bool OrbsByLinearModel(const NeuralNetHeader& H) {
  if (H.OrbDriver == OrbDriverNet) return !H.TrainNet;
  if (H.OrbDriver == OrbDriverLinear) return H.TrainLinear != 0;
  return false;
}

// A zero is drawn again once, and the second draw is taken as it comes. With Hi 0.1 and Lo -0.1, a
// Unit() of 0.5 gives 0 and leads to the second draw.
double RandomNonZero(foundation::RandomGenerator& Random, double Hi, double Lo) {
  double x = Lo + (Hi - Lo) * Random.Unit();
  if (x == 0) x = Lo + (Hi - Lo) * Random.Unit();
  return x;
}

// ---------------------------------------------------------------------------------------------
// Structure

void TNeuroNet::Layer::Allocate(int32_t N, int32_t Cap) {
  Size = N;
  Capacity = Cap;
  LinksInUseSum = 0;
  // Widened before multiplying: 52000 neurons with 52000 slots each make 2,704,000,000 links, more
  // than an int32_t holds.
  const size_t links = static_cast<size_t>(N) * static_cast<size_t>(Cap);
  LinksInUse.assign(static_cast<size_t>(N), 0);
  Output.assign(static_cast<size_t>(N), 0.0);
  NetInput.assign(static_cast<size_t>(N), 0.0);
  Flag.assign(static_cast<size_t>(N), 0);
  Weight.assign(links, 0.0);
  LastStep.assign(links, 0.0);
  Active.assign(links, 0);
  SourceLayer.assign(links, 0);
  SourceIndex.assign(links, 0);
  // Link data written straight into the arrays after this, as LoadFromBytes does, is therefore
  // examined by the first IsDense call.
  Dense = false;
  DenseKnown = false;
}

// The net has no neurons yet; a builder, CreateLayers or LoadFromBytes supplies them.
TNeuroNet::TNeuroNet(int32_t LayerCount, TInputsAbstract* Inputs,
                     foundation::RandomGenerator& Random)
    : layer_count_(LayerCount), inputs_(Inputs), random_(Random) {}

int32_t TNeuroNet::NeuronLinksInUse(int L, int32_t Index) const {
  return Of(L).LinksInUse[static_cast<size_t>(Index)];
}

// Gathers one slot from the parallel arrays into a record. L counts from 1, Index and Slot from 0,
// and a slot beyond the neuron's count of used links can be read too.
NeuralNetLink TNeuroNet::Link(int L, int32_t Index, int32_t Slot) const {
  const Layer& layer = Of(L);
  const size_t at = layer.At(Index, Slot);
  NeuralNetLink link;
  link.Weight = layer.Weight[at];
  link.LastStep = layer.LastStep[at];
  link.Active = layer.Active[at];
  link.SourceLayer = layer.SourceLayer[at];
  link.SourceIndex = layer.SourceIndex[at];
  return link;
}

// Overwrites a slot without changing LinksInUse, so a slot beyond the count stays out of use.
// AddLink is the call that takes a new slot into use.
void TNeuroNet::SetLink(int L, int32_t Index, int32_t Slot, const NeuralNetLink& Link) {
  Layer& layer = Of(L);
  const size_t at = layer.At(Index, Slot);
  layer.Weight[at] = Link.Weight;
  layer.LastStep[at] = Link.LastStep;
  layer.Active[at] = Link.Active;
  layer.SourceLayer[at] = Link.SourceLayer;
  layer.SourceIndex[at] = Link.SourceIndex;
  // The new source or active flag may break the regular layout, so IsDense has to look again.
  layer.DenseKnown = false;
}

// An index outside present_, negative ones included, counts as not present.
bool TNeuroNet::Present(int32_t Input) const {
  return Input >= 0 && static_cast<size_t>(Input) < present_.size() && present_[static_cast<size_t>(Input)];
}

// True when every neuron uses all its slots, all are active and slot k comes from neuron k of the
// layer below. Sources 0, 1, 2 pass, while 0, 2, 1 do not, though the same neurons are linked. The
// answer is cached, so code that changes links must reset DenseKnown.
bool TNeuroNet::IsDense(int L) {
  Layer& layer = Of(L);
  if (layer.DenseKnown) return layer.Dense;
  bool dense = L >= 2 && layer.Capacity == Size(L - 1);
  for (int32_t n = 0; dense && n < layer.Size; ++n) {
    if (layer.LinksInUse[static_cast<size_t>(n)] != layer.Capacity) dense = false;
    for (int32_t k = 0; dense && k < layer.Capacity; ++k) {
      const size_t at = layer.At(n, k);
      dense = layer.Active[at] == 1 && layer.SourceLayer[at] == L - 1 && layer.SourceIndex[at] == k;
    }
  }
  layer.Dense = dense;
  layer.DenseKnown = true;
  return dense;
}

// Empties the layers and the presence marks and shrinks the work buffers to match. layer_count_
// and the linear model are left alone.
void TNeuroNet::Clear() {
  for (Layer& layer : layers_) layer = Layer{};
  present_.clear();
  SizeScratch();
}

// A layer without an entry in Sizes or Capacities gets 0 for it. The slots come out empty and
// inactive; when memory runs out, this object is cleared and does not keep half of its layers.
Outcome TNeuroNet::CreateLayers(std::span<const int32_t> Sizes, std::span<const int32_t> Capacities) {
  try {
    for (int l = 1; l <= std::min<int>(layer_count_, MaxNetLayers); ++l) {
      const size_t i = static_cast<size_t>(l - 1);
      Of(l).Allocate(i < Sizes.size() ? Sizes[i] : 0, i < Capacities.size() ? Capacities[i] : 0);
    }
    present_.assign(static_cast<size_t>(Size(1)), 0);
    SizeScratch();
  } catch (const std::bad_alloc&) {
    Clear();
    return Outcome::Fail(NetBuildNoMemory, "Out of memory !");
  }
  return {};
}

// Sets the buffers to zero as well as resizing them, so nothing in them survives this call.
// orb_inputs_ stays empty but has room for every input, so filling it up to that number needs no
// new allocation.
void TNeuroNet::SizeScratch() {
  for (int l = 1; l <= MaxNetLayers; ++l)
    errors_[static_cast<size_t>(l - 1)].assign(static_cast<size_t>(Size(l)), 0.0);
  inputs_scratch_.assign(static_cast<size_t>(Size(1)), 0.0);
  excluded_.assign(static_cast<size_t>(Size(1)), 0);
  orb_inputs_.clear();
  orb_inputs_.reserve(static_cast<size_t>(Size(1)));
}

// Two different jobs. From layer 1 to layer 1 it sets the input's own weight in slot 0; otherwise
// it adds a link to the neuron in the higher layer, whichever end is named first. False means that
// this neuron has no free slot, and nothing has changed then.
bool TNeuroNet::AddLink(int LayerA, int32_t IndexA, double Weight, int32_t IndexB, int LayerB) {
  if (LayerA == 1 && LayerB == 1) {
    Layer& inputs = Of(1);
    // One call per input keeps the count at 1, the capacity BuildLayers gives to layer 1.
    ++inputs.LinksInUse[static_cast<size_t>(IndexA)];
    if (inputs.Capacity > 0) inputs.Weight[inputs.At(IndexA, 0)] = Weight;
    return true;
  }
  if (LayerA > LayerB) {
    std::swap(LayerA, LayerB);
    std::swap(IndexA, IndexB);
  }
  Layer& target = Of(LayerB);
  int32_t& used = target.LinksInUse[static_cast<size_t>(IndexB)];
  if (used >= target.Capacity) return false;
  // The slot is taken from the count before it is raised, so links fill slots 0, 1, 2 in the order
  // of the calls.
  const size_t at = target.At(IndexB, used);
  ++used;
  target.Weight[at] = Weight;
  target.Active[at] = 1;
  target.SourceLayer[at] = static_cast<uint16_t>(LayerA);
  target.SourceIndex[at] = static_cast<uint16_t>(IndexA);
  target.DenseKnown = false;
  return true;
}

// AddLink and SetLink do not keep LinksInUseSum up to date, so this has to run after links were
// added. The sum is formed in 64 bits and capped, since a large full layer can exceed an int32_t.
void TNeuroNet::CountLinks() {
  for (Layer& layer : layers_) {
    int64_t sum = 0;
    for (int32_t n : layer.LinksInUse) sum += n;
    layer.LinksInUseSum = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
  }
}

// Counts slots, used or not, starts at 1 and leaves out layer 1. Sizes 10, 5, 1 built by
// BuildLayers give 1 + 5 * 10 + 1 * 5 = 56.
int64_t TNeuroNet::LinkCount() const {
  int64_t count = 1;
  for (int l = 2; l <= std::min(layer_count_, MaxNetLayers); ++l)
    count += int64_t{Size(l)} * Capacity(l);
  return count;
}

// Gives "10->5->1" for three such layers, cut to the 30 characters the header's field holds.
std::string TNeuroNet::TopologyText() const {
  std::string text;
  for (int l = 1; l <= std::min(layer_count_, MaxNetLayers); ++l) {
    if (l > 1) text += "->";
    text += std::to_string(Size(l));
  }
  return text.substr(0, 30);
}

// Adds up capacity() and not size(), so memory the vectors hold in reserve counts too. The object
// itself is not included.
int64_t TNeuroNet::MemoryBytes() const {
  int64_t bytes = 0;
  for (const Layer& layer : layers_) {
    bytes += static_cast<int64_t>(layer.LinksInUse.capacity() * sizeof(int32_t) +
                                  (layer.Output.capacity() + layer.NetInput.capacity()) * sizeof(double) +
                                  layer.Flag.capacity());
    bytes += static_cast<int64_t>((layer.Weight.capacity() + layer.LastStep.capacity()) * sizeof(double) +
                                  layer.Active.capacity() +
                                  (layer.SourceLayer.capacity() + layer.SourceIndex.capacity()) * sizeof(uint16_t));
  }
  bytes += static_cast<int64_t>((linear_weights_.capacity() + linear_steps_.capacity()) * sizeof(double));
  for (const auto& e : errors_) bytes += static_cast<int64_t>(e.capacity() * sizeof(double));
  bytes += static_cast<int64_t>(present_.capacity() + inputs_scratch_.capacity() * sizeof(double) +
                                excluded_.capacity() + orb_inputs_.capacity() * sizeof(int32_t));
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// Builders

Outcome TNeuroNet::BuildLayers(std::span<const int32_t> Sizes) {
  // All sizes are checked before anything is allocated. Sizes must not be empty or hold more than
  // MaxNetLayers entries, which is not checked here; Build3Layer and Build4Layer keep to that.
  for (int32_t n : Sizes) {
    if (n < 1)
      return Outcome::Fail(NetBuildEmpty, "A neural net needs at least one neuron in every layer.");
    if (n > MaxLayerNeurons)
      return Outcome::Fail(NetBuildTooLarge,
                           "A layer of a neural net holds at most 52000 neurons (inputs included).");
  }
  // The old net stays until the new one is complete.
  TNeuroNet fresh(static_cast<int32_t>(Sizes.size()), inputs_, random_);
  // An input has one slot for its own weight, and each later neuron one slot per neuron of the
  // layer below. Sizes 10, 5, 1 give capacities 1, 10, 5, so the full set of links fits exactly.
  std::array<int32_t, MaxNetLayers> capacities{};
  capacities[0] = 1;
  for (size_t l = 1; l < Sizes.size(); ++l) capacities[l] = Sizes[l - 1];
  if (Outcome made = fresh.CreateLayers(Sizes, std::span(capacities).first(Sizes.size())); !made)
    return made;
  const int32_t I = Sizes.front(), O = Sizes.back();
  try {
    fresh.linear_weights_.resize(static_cast<size_t>(I) * static_cast<size_t>(O));
    fresh.linear_steps_.assign(static_cast<size_t>(I) * static_cast<size_t>(O), 0.0);
  } catch (const std::bad_alloc&) {
    return Outcome::Fail(NetBuildNoMemory, "Out of memory !");
  }
  // Dividing by the number of inputs keeps the sum of the weights small however many there are:
  // with 10 inputs each lies within about 0.005 of zero. The order of the draws, linear model
  // first, then inputs, then links, decides which net a given random sequence yields.
  for (double& w : fresh.linear_weights_) w = RandomNonZero(random_, 0.05, -0.05) / I;
  for (int32_t i = 0; i < I; ++i) fresh.AddLink(1, i, RandomNonZero(random_, 0.1, -0.1), i, 1);
  // For every b the sources a arrive in ascending order, so source a lands in slot a, the layout
  // IsDense looks for.
  for (size_t l = 1; l < Sizes.size(); ++l) {
    const int from = static_cast<int>(l), to = static_cast<int>(l + 1);
    for (int32_t a = 0; a < Sizes[l - 1]; ++a)
      for (int32_t b = 0; b < Sizes[l]; ++b)
        fresh.AddLink(from, a, RandomNonZero(random_, 0.1, -0.1), b, to);
  }
  fresh.CountLinks();
  // Nothing was changed in this object up to here. Header and inputs_ stay as they are, and
  // SizeScratch comes last because it reads the new sizes.
  layer_count_ = fresh.layer_count_;
  layers_ = std::move(fresh.layers_);
  present_ = std::move(fresh.present_);
  linear_weights_ = std::move(fresh.linear_weights_);
  linear_steps_ = std::move(fresh.linear_steps_);
  SizeScratch();
  return {};
}

Outcome TNeuroNet::Build3Layer(int32_t InputCount, int32_t Hidden, int32_t OutputCount) {
  const int32_t sizes[] = {InputCount, Hidden, OutputCount};
  return BuildLayers(sizes);
}

// Sizes 10, 6, 4, 1 give 60 + 24 + 4 links between the layers, while the linear model joins the 10
// inputs directly to the output.
Outcome TNeuroNet::Build4Layer(int32_t InputCount, int32_t Hidden1, int32_t Hidden2,
                               int32_t OutputCount) {
  const int32_t sizes[] = {InputCount, Hidden1, Hidden2, OutputCount};
  return BuildLayers(sizes);
}

// ---------------------------------------------------------------------------------------------
// The net file

namespace {

// The version of a version text; none for an unknown text.
std::optional<NetFileVersion> VersionOf(std::string_view Text) {
  // The texts must match exactly. The version found also tells the training regime how to read its
  // part, so a new one has to be known there as well.
  if (Text == "NN v7.0") return NetFileV7;
  if (Text == "NN v6.0") return NetFileV6;
  if (Text == "NN v5.0") return NetFileV5;
  return std::nullopt;
}

// Every malformed file gets this same outcome, whichever check turned it down.
Outcome Invalid() { return Outcome::Fail(NetFileInvalid, InvalidNetFileMessage); }

}  // namespace

// Brings the derived header fields up to date first, so saving also changes Header. The link count
// is capped at what its int32_t can hold.
std::string TNeuroNet::SaveToBytes(const TTrainingRegime& Regime) {
  Header.LinkCount = static_cast<int32_t>(std::min<int64_t>(LinkCount(), std::numeric_limits<int32_t>::max()));
  Header.InputCount = Size(1);
  Header.Topology = TopologyText();
  foundation::BinaryWriter out;
  // This text has to be one that VersionOf knows, or the saved file could not be loaded again.
  out.WriteShortString(NetFileVersionText, 150);
  WriteNeuralNetHeader(out, Header);
  // LoadFromBytes skips this block without looking at it.
  out.WriteZeros(NetFileModelInfoBytes);
  Regime.WriteToStream(out);
  out.WriteI32(layer_count_);
  out.WriteI32(Size(1));
  // All MaxNetLayers entries are written, also for layers the net lacks, because the loader reads
  // arrays of that fixed length. The neurons below follow only for the layers in use.
  for (int l = 1; l <= MaxNetLayers; ++l) out.WriteI32(Size(l));
  for (int l = 1; l <= MaxNetLayers; ++l) out.WriteI32(Capacity(l));
  for (int l = 1; l <= MaxNetLayers; ++l) out.WriteI32(LayerLinksInUse(l));
  for (int l = 1; l <= std::min(layer_count_, MaxNetLayers); ++l) {
    const Layer& layer = Of(l);
    for (int32_t n = 0; n < layer.Size; ++n) {
      const size_t i = static_cast<size_t>(n);
      // A neuron takes 4 + 4 + 8 + 8 + 1 = 25 bytes before its slots, and NetFileNeuronBytes must
      // agree with that.
      out.WriteI32(layer.LinksInUse[i]);
      out.WriteI32(layer.Capacity);
      out.WriteF64(layer.Output[i]);
      out.WriteF64(layer.NetInput[i]);
      out.WriteU8(layer.Flag[i]);
      // Unused slots are written too, so the file's length follows from sizes and capacities
      // alone. Each slot takes 8 + 8 + 1 + 2 + 2 = 21 bytes, which must equal
      // sizeof(NeuralNetLink), the figure the loader reckons with.
      for (int32_t k = 0; k < layer.Capacity; ++k) {
        const size_t at = layer.At(n, k);
        out.WriteF64(layer.Weight[at]);
        out.WriteF64(layer.LastStep[at]);
        out.WriteU8(layer.Active[at]);
        out.WriteU16(layer.SourceLayer[at]);
        out.WriteU16(layer.SourceIndex[at]);
      }
    }
  }
  // The linear model's last steps are not saved; a loaded net starts with them at zero.
  for (double w : linear_weights_) out.WriteF64(w);
  return out.TakeBytes();
}

Outcome TNeuroNet::SaveToFile(const std::string& FileName, const TTrainingRegime& Regime) {
  if (Outcome written = foundation::WriteFileReplacing(FileName, SaveToBytes(Regime)); !written)
    return Outcome::Fail(NetFileNotWritten, written.message());
  return {};
}

Outcome TNeuroNet::LoadFromFile(const std::string& FileName, TTrainingRegime& Regime) {
  std::string bytes;
  if (!foundation::ReadWholeFile(FileName, bytes))
    return Outcome::Fail(NetFileUnreadable, "Cannot read the file " + FileName + ".");
  return LoadFromBytes(bytes, Regime);
}

// Stops after the header, so the true result says nothing about the regime, the neurons or the
// links. Header changes only on success.
bool ReadNetFileHeader(std::string_view Bytes, NeuralNetHeader& Header) {
  foundation::BinaryReader in(Bytes);
  std::string versionText;
  if (!in.ReadShortString(versionText, 150) || !VersionOf(versionText)) return false;
  NeuralNetHeader header;
  if (!ReadNeuralNetHeader(in, header)) return false;
  Header = header;
  return true;
}

Outcome TNeuroNet::LoadFromBytes(std::string_view Bytes, TTrainingRegime& Regime) {
  foundation::BinaryReader in(Bytes);
  std::string versionText;
  if (!in.ReadShortString(versionText, 150)) return Invalid();
  const std::optional<NetFileVersion> version = VersionOf(versionText);
  if (!version) return Invalid();
  NeuralNetHeader header;
  if (!ReadNeuralNetHeader(in, header) || !in.Skip(NetFileModelInfoBytes)) return Invalid();
  TTrainingRegime regime;
  regime.ErrorKind = Regime.ErrorKind;  // the older versions keep it
  // The smoothing scales the cycle periods of multiframe training.
  if (!regime.ReadFromStream(in, *version) || !std::isfinite(regime.Smoothing)) return Invalid();

  int32_t layerCount = 0, inputCount = 0;
  std::array<int32_t, MaxNetLayers> sizes{}, capacities{}, linksInUse{};
  if (!in.ReadI32(layerCount) || !in.ReadI32(inputCount) || !in.ReadArray(sizes) ||
      !in.ReadArray(capacities) || !in.ReadArray(linksInUse))
    return Invalid();
  // The input count is stored twice and both must agree. At least three layers means at least one
  // hidden layer.
  if (layerCount < 3 || layerCount > MaxNetLayers || inputCount != sizes[0]) return Invalid();
  // The bytes the neurons and the linear model call for, before anything is allocated.
  int64_t expected = static_cast<int64_t>(in.position());
  // With 25 bytes a neuron and 21 a slot, sizes 2, 2, 1 and capacities 1, 2, 2 need 92 + 134 + 67
  // bytes, and the linear model 2 * 1 * 8 = 16 more. The limits on size and capacity keep these
  // products well inside 64 bits.
  for (int l = 0; l < layerCount; ++l) {
    if (sizes[l] < 0 || sizes[l] > MaxLayerNeurons || capacities[l] < 0 ||
        capacities[l] > MaxLayerNeurons)
      return Invalid();
    expected += int64_t{sizes[l]} *
                (static_cast<int64_t>(NetFileNeuronBytes) + int64_t{capacities[l]} * int64_t{sizeof(NeuralNetLink)});
  }
  expected += int64_t{sizes[0]} * sizes[layerCount - 1] * 8;
  // A file that is longer is refused just like a shorter one, so a damaged size cannot lead to a
  // huge allocation.
  if (expected != static_cast<int64_t>(Bytes.size())) return Invalid();

  std::array<Layer, MaxNetLayers> layers;
  std::vector<double> linear;
  try {
    for (int l = 1; l <= layerCount; ++l) {
      Layer& layer = layers[static_cast<size_t>(l - 1)];
      layer.Allocate(sizes[l - 1], capacities[l - 1]);
      layer.LinksInUseSum = linksInUse[l - 1];
      for (int32_t n = 0; n < layer.Size; ++n) {
        const size_t i = static_cast<size_t>(n);
        int32_t used = 0, capacity = 0;
        // The results of these reads are not tested one by one: the length is already known to
        // fit, and in.ok() after the loops reports a failure.
        in.ReadI32(used);
        in.ReadI32(capacity);
        in.ReadF64(layer.Output[i]);
        in.ReadF64(layer.NetInput[i]);
        in.ReadU8(layer.Flag[i]);
        // The arrays have one capacity per layer, so a neuron that states another one would not
        // fit its slots.
        if (capacity != layer.Capacity || used < 0 || used > capacity) return Invalid();
        layer.LinksInUse[i] = used;
        for (int32_t k = 0; k < capacity; ++k) {
          const size_t at = layer.At(n, k);
          in.ReadF64(layer.Weight[at]);
          in.ReadF64(layer.LastStep[at]);
          in.ReadU8(layer.Active[at]);
          in.ReadU16(layer.SourceLayer[at]);
          in.ReadU16(layer.SourceIndex[at]);
          // A weight or step that is no number would make every forecast none.
          if (!std::isfinite(layer.Weight[at]) || !std::isfinite(layer.LastStep[at])) return Invalid();
          // The passes read every used active link's source neuron in the layer below.
          if (l >= 2 && k < used && layer.Active[at] != 0 &&
              (layer.SourceLayer[at] != l - 1 || layer.SourceIndex[at] >= sizes[l - 2]))
            return Invalid();
        }
      }
    }
    linear.resize(static_cast<size_t>(sizes[0]) * static_cast<size_t>(sizes[layerCount - 1]));
    for (double& w : linear)
      if (in.ReadF64(w) && !std::isfinite(w)) return Invalid();
  } catch (const std::bad_alloc&) {
    return Outcome::Fail(NetBuildNoMemory, "Out of memory !");
  }
  if (!in.ok() || !in.AtEnd()) return Invalid();

  Header = header;
  Regime.AssignStored(regime);
  layer_count_ = layerCount;
  layers_ = std::move(layers);
  // Must come before the move on the next line, which takes the contents of linear and with them
  // its size.
  linear_steps_.assign(linear.size(), 0.0);
  linear_weights_ = std::move(linear);
  // No input counts as present after loading, and the net has no inputs object until one is set
  // again.
  present_.assign(static_cast<size_t>(Size(1)), 0);
  inputs_ = nullptr;
  SizeScratch();
  return {};
}

}  // namespace neuralnet

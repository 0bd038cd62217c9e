#pragma once
// TNeuroNet: the forecasting net of a neural-net window. A feed-forward net of three or four
// layers (at most five are stored) whose neurons are joined by explicit links, and beside it a
// linear model with one weight per input and output, trained and saved with the net.
//
// Layer 1 holds the inputs, the last layer the outputs. Every neuron of a layer has room for the
// same number of links (the layer's capacity); a link carries its weight, its last change
// (momentum), an active flag and the layer and index of the neuron it comes from. An input
// neuron holds one link, its own weight, which no pass reads.
//
// The links of a layer are kept as columns (weights, steps, flags, sources), neuron by neuron,
// so that the passes run through contiguous memory; the builders' fully connected layers take a
// dense path. The net sizes everything to the layers it is built with: a small net allocates
// for its own size only, and a training step allocates nothing.
//
// The binary file of a net (*.nn3, "NN v7.0") is written by SaveToFile and read by LoadFromFile,
// which checks the whole file before anything of the net changes.
//
// The passes and training steps (Forward, TrainStep, LinearTrainStep, ...) are in
// neural_net_training.cpp, orb learning in orb_learning.cpp.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "foundation/bit_array.h"
#include "foundation/object_set.h"
#include "foundation/outcome.h"
#include "foundation/random_generator.h"
#include "foundation/short_text.h"
#include "neuralnet/nn_settings.h"
#include "neuralnet/training_regime.h"

namespace neuralnet {

class TInputsAbstract;
class TSimpleInputSSearch;

inline constexpr int MaxNetLayers = 5;
inline constexpr int32_t MaxLayerNeurons = 52000;  // also the most inputs

// Activation kinds of layers 2..5.
enum ActivationKind : uint8_t {
  ActivationSigmoid = 0,        // 1 / (1 + exp(-G s))
  ActivationLinear = 1,         // 0.25 s + 0.5
  ActivationSigmoidLinear = 2,  // the sigmoid below 0, the linear form from 0 on
};
// y of net input S by Kind with gain G; any other kind gives S itself.
double Activate(uint8_t Kind, double S, double G);

// Orb sub-optimisation drivers (header offset 18).
enum OrbDriverCode : uint8_t {
  OrbDriverNet = 0,     // "NN SubOptimization"
  OrbDriverLinear = 1,  // "Simple Linear SubOptimization"
  OrbDriverNone = 2,    // "No SubOptimization"
};

#pragma pack(push, 1)
struct NeuralNetLink {
  double Weight = 0;
  double LastStep = 0;    // the last weight change (momentum memory)
  uint8_t Active = 0;     // 1 for a link made by AddLink; inactive links take no part
  uint16_t SourceLayer = 0;  // 1-based
  uint16_t SourceIndex = 0;  // 0-based index in that layer

  friend bool operator==(const NeuralNetLink&, const NeuralNetLink&) = default;
};
#pragma pack(pop)
static_assert(sizeof(NeuralNetLink) == 21);

// The settings and descriptive data of a net, stored whole as 2,844 bytes. The engine reads only
// the first fields (up to OrbDriver); the others are filled by the save commands and shown by
// the net browser.
struct NeuralNetHeader {
  int32_t LayerCount = 3;  // to build: 3 "1 Hidden Layer", 4 "2 Hidden Layers"
  int32_t Hidden1 = 32;
  int32_t Hidden2 = 16;
  std::array<uint8_t, 4> Activation{ActivationSigmoid, ActivationLinear, ActivationSigmoid,
                                    ActivationSigmoid};  // layers 2, 3, 4, 5
  uint8_t TrainNet = 1;     // "Train Neural Net"
  uint8_t TrainLinear = 1;  // "Train Simple Linear Model"
  uint8_t OrbDriver = OrbDriverNet;
  int32_t LinkCount = 0;            // set when saving
  foundation::ShortText<255> OutputNames;  // each output's full name followed by "@"
  int32_t InputCount = 0;           // set when saving
  foundation::ShortText<30> Topology;      // set when saving ("120->32->1")
  foundation::ShortText<100> Author;       // "AutoSave" for automatic saves
  foundation::ShortText<100> Created;
  foundation::ShortText<1500> Memo;        // lines joined by CR
  foundation::ObjectSet Strategy{};        // 0 "Short", 1 "Medium", 2 "Long Term", 3 "All"
  int32_t RetrainSteps = 1000;
  double MinInterval = 1e10;  // days; 1e10 = not given
  double OptInterval = 1e10;
  double MaxInterval = 1e10;
  foundation::ShortText<255> PriceFile;
  double FirstTrainingT = 0;  // the first bar training may pick (T)
  double TrainingEndT = 0;    // the learning-bound cursor (T)

  friend bool operator==(const NeuralNetHeader&, const NeuralNetHeader&) = default;
};
inline constexpr size_t NeuralNetHeaderBytes = 2844;

void WriteNeuralNetHeader(foundation::BinaryWriter& Out, const NeuralNetHeader& Header);
bool ReadNeuralNetHeader(foundation::BinaryReader& In, NeuralNetHeader& Header);

// 0 both models (or none) on, 1 the net only, 2 the linear model only.
int ModelChoice(const NeuralNetHeader& Header);
// 0 both on, 1 the net only, 2 the linear model only; other values change nothing.
void SetModelChoice(NeuralNetHeader& Header, int Choice);
// The names of the members 0..3 of the set, joined by ";".
std::string StrategyText(const foundation::ObjectSet& Strategy);
// Interval (days) is below the minimum training interval or, without one, below 0.66 x the
// optimal interval.
bool IsTooShortForNet(const NeuralNetHeader& Header, double IntervalDays);
// The linear model's step moves the orbs: driver 0 with the net off, or driver 1 with the linear
// model on.
bool OrbsByLinearModel(const NeuralNetHeader& Header);

// Lo + (Hi - Lo) r, r uniform in [0, 1); a result of exactly 0 is drawn once more.
double RandomNonZero(foundation::RandomGenerator& Random, double Hi, double Lo);

// The orb-learning state of a net.
struct OrbLearningState {
  double OrbRate = 0;
  double OrbMomentum = 0;
  double StepSum = 0;
  int32_t StepCounter = 0;
  int64_t GlobalSteps = 0;  // the window counts one per training step
};

// The version texts of the net file.
inline constexpr const char* NetFileVersionText = "NN v7.0";
// The message of a file that is not a net file of a known version, or is damaged.
inline constexpr const char* InvalidNetFileMessage =
    "Invalid NN Format !\r\nWe recommend to train this neural net once again.";
enum NetFileFailure : int {
  NetFileUnreadable = 1,  // the file cannot be read
  NetFileInvalid = 2,     // InvalidNetFileMessage
  NetFileNotWritten = 3,
};
enum NetBuildFailure : int {
  NetBuildTooLarge = 1,   // a layer of more than MaxLayerNeurons
  NetBuildEmpty = 2,      // a layer without neurons
  NetBuildNoMemory = 3,
};

// The header of a net file of version 5, 6 or 7 from its first bytes (the version block and the
// header); false for another version or too few bytes.
bool ReadNetFileHeader(std::string_view Bytes, NeuralNetHeader& Header);

// The byte offsets of a net file of version 7.
inline constexpr size_t NetFileVersionBytes = 151;
inline constexpr size_t NetFileModelInfoBytes = 73;
inline constexpr size_t NetFileNeuronBytes = 25;  // a neuron's fields before its links

class TNeuroNet {
 public:
  // LayerCount, the input set (not owned) and the generator every draw comes from; the header
  // has its defaults, no neuron exists until a builder runs.
  TNeuroNet(int32_t LayerCount, TInputsAbstract* Inputs, foundation::RandomGenerator& Random);
  TNeuroNet(const TNeuroNet&) = delete;
  TNeuroNet& operator=(const TNeuroNet&) = delete;

  NeuralNetHeader Header;
  OrbLearningState Orbs;

  int32_t LayerCount() const { return layer_count_; }
  void SetLayerCount(int32_t N) { layer_count_ = N; }
  TInputsAbstract* Inputs() const { return inputs_; }
  void SetInputs(TInputsAbstract* Inputs) { inputs_ = Inputs; }
  foundation::RandomGenerator& Random() { return random_; }

  // ---- Structure (layers 1..5) ----
  int32_t Size(int Layer) const { return InLayers(Layer) ? layers_[Layer - 1].Size : 0; }
  int32_t Capacity(int Layer) const { return InLayers(Layer) ? layers_[Layer - 1].Capacity : 0; }
  // Used links summed over the layer, as CountLinks left them.
  int32_t LayerLinksInUse(int Layer) const {
    return InLayers(Layer) ? layers_[Layer - 1].LinksInUseSum : 0;
  }
  int32_t NeuronLinksInUse(int Layer, int32_t Index) const;
  NeuralNetLink Link(int Layer, int32_t Index, int32_t Slot) const;
  void SetLink(int Layer, int32_t Index, int32_t Slot, const NeuralNetLink& Link);
  double Output(int Layer, int32_t Index) const { return Of(Layer).Output[Index]; }
  double NetInput(int Layer, int32_t Index) const { return Of(Layer).NetInput[Index]; }
  uint8_t Flag(int Layer, int32_t Index) const { return Of(Layer).Flag[Index]; }
  void SetFlag(int Layer, int32_t Index, uint8_t Value) { Of(Layer).Flag[Index] = Value; }
  void SetOutput(int Layer, int32_t Index, double Value) { Of(Layer).Output[Index] = Value; }
  void SetNetInput(int Layer, int32_t Index, double Value) { Of(Layer).NetInput[Index] = Value; }
  // Input I has had a valid non-zero value at a bar given to MarkPresentInputs.
  bool Present(int32_t Input) const;

  // The linear model: Size(1) x Size(last layer) weights and steps (empty before a build).
  bool HasLinearModel() const { return !linear_weights_.empty(); }
  double LinearWeight(int32_t Input, int32_t Output) const { return linear_weights_[LinearAt(Input, Output)]; }
  double LinearStep(int32_t Input, int32_t Output) const { return linear_steps_[LinearAt(Input, Output)]; }
  void SetLinearWeight(int32_t Input, int32_t Output, double W) { linear_weights_[LinearAt(Input, Output)] = W; }
  void SetLinearStep(int32_t Input, int32_t Output, double S) { linear_steps_[LinearAt(Input, Output)] = S; }

  // ---- Building ----
  // A fresh, randomly initialised net of I inputs, H hidden neurons and O outputs (3 layers), or
  // with two hidden layers (4 layers): fully connected layer to layer, the linear model I x O.
  // A layer of no neuron or of more than MaxLayerNeurons is refused and the net stays as it
  // was; so is a net that does not fit in memory.
  foundation::Outcome Build3Layer(int32_t InputCount, int32_t Hidden, int32_t OutputCount);
  foundation::Outcome Build4Layer(int32_t InputCount, int32_t Hidden1, int32_t Hidden2,
                                  int32_t OutputCount);
  // For layers 1..LayerCount: that many neurons with room for that many links, none used.
  foundation::Outcome CreateLayers(std::span<const int32_t> Sizes,
                                   std::span<const int32_t> Capacities);
  // One link into (LayerB, IndexB) from (LayerA, IndexA), the pairs swapped when LayerA is the
  // higher layer; between two input neurons it sets the input's own weight. False when the
  // target neuron is full.
  bool AddLink(int LayerA, int32_t IndexA, double Weight, int32_t IndexB, int LayerB);
  // Frees every neuron and zeroes the sizes.
  void Clear();
  // Recomputes the per-layer sums of used links.
  void CountLinks();
  // 1 + the sum over layers 2..LayerCount of size x capacity.
  int64_t LinkCount() const;
  // The topology text: the sizes of the layers joined by "->", cut to 30 characters.
  std::string TopologyText() const;

  // ---- Files ----
  // Writes the net file (link count, input count and topology set in the header first).
  foundation::Outcome SaveToFile(const std::string& FileName, const TTrainingRegime& Regime);
  // Reads a net file of version 7, 6 or 5 into a new net and puts it in place of this one (its
  // header, neurons and linear model; the linear steps 0) and into Regime only when the whole
  // file is sound: a known version, 3 to 5 layers of at most MaxLayerNeurons neurons, every
  // neuron with the layer's capacity and no more used links, every active link from an existing
  // neuron of the layer below, every weight, step and linear weight and the regime's smoothing a
  // finite number, and exactly the bytes these call for. Otherwise the net and Regime
  // stay as they were. The loaded net has no input set until the caller attaches one.
  foundation::Outcome LoadFromFile(const std::string& FileName, TTrainingRegime& Regime);
  // The same from the bytes of a file.
  foundation::Outcome LoadFromBytes(std::string_view Bytes, TTrainingRegime& Regime);
  std::string SaveToBytes(const TTrainingRegime& Regime);

  // ---- Passes and training (neural_net_training.cpp) ----
  // Present[i] := 1 for every input whose value at (i, Bar, Lbc) is neither missing nor 0.
  void MarkPresentInputs(int32_t Bar, int32_t Lbc);
  // Raw := the values of inputs 0..Size(1) - 1 at (Bar, Lbc), missing where the input set has
  // none. MarkPresentFrom, ForwardFrom and LinearForwardFrom are MarkPresentInputs, Forward and
  // LinearForward on the values of one bar read once.
  void ReadInputs(int32_t Bar, int32_t Lbc, std::vector<double>& Raw) const;
  void MarkPresentFrom(std::span<const double> Raw);
  void ForwardFrom(std::span<const double> Raw, std::vector<double>& Values,
                   std::span<const double> Scale, bool Training, const NNTrainingSettings& Settings);
  void LinearForwardFrom(std::span<const double> Raw, std::vector<double>& Values,
                         std::span<const double> Scale);
  // The forecast of bars First..Last with the cursor at Lbc, as Forward (not training) and
  // LinearForward give it bar by bar: NN[k] (and Linear[k]) receive output k at each bar's
  // index; a null list or an empty span is left out. The bars are computed in rounds on several
  // threads (on the calling thread alone when the settings add noise), with exactly the values
  // of the passes; Between is asked after each round with the bars done and stops the forecast
  // by answering false (false then).
  bool ForecastBars(int32_t First, int32_t Last, int32_t Lbc, std::span<const double> Scale,
                    const NNTrainingSettings& Settings, std::span<std::vector<double>* const> NN,
                    std::span<std::vector<double>* const> Linear,
                    const std::function<bool(int32_t Done)>& Between);
  // The forward pass for a bar. Values gets the input values (with noise when the settings ask
  // for it), then its first entries the outputs (beyond +-100 as missing); it is made at least
  // as long as the inputs and the outputs. Scale holds one factor per input. Outside training an
  // input never marked present reads 0.
  void Forward(int32_t Bar, int32_t Lbc, std::vector<double>& Values, std::span<const double> Scale,
               bool Training, const NNTrainingSettings& Settings);
  // The pass with input InputIndex at 1 and every other at 0, no noise.
  void ForwardUnitInput(int32_t InputIndex, std::vector<double>& Values,
                        const NNTrainingSettings& Settings);
  // The linear model's outputs into Values (one per output).
  void LinearForward(int32_t Bar, int32_t Lbc, std::vector<double>& Values,
                     std::span<const double> Scale);
  // One back-propagation step on the values of the last Forward; nothing unless the net has 3
  // or 4 layers. Mask (may be none) excludes the inputs whose bit is set; Status (may be none)
  // gets the orb-learning line at a checkpoint.
  void TrainStep(const TTrainingRegime& Regime, int32_t Bar, const foundation::TCorvaBits* Mask,
                 std::string* Status, std::span<const double> Targets,
                 std::span<const double> Outputs, double Momentum, double Rate,
                 const NNTrainingSettings& Settings, const NNOrbOptions& OrbOptions);
  // One step of the linear model on the outputs of LinearForward; a missing target is skipped.
  void LinearTrainStep(const TTrainingRegime& Regime, int32_t Bar,
                       const foundation::TCorvaBits* Mask, std::string* Status,
                       std::span<const double> Targets, std::span<const double> Outputs,
                       int32_t Lbc, double Momentum, double Rate, const NNOrbOptions& OrbOptions);
  // Every linear weight and step that is not missing divided by 3.
  void LinearShrink();
  // Every used link and linear weight drawn anew, every step 0, the present flags cleared.
  void Randomize();

  // ---- Orb learning (orb_learning.cpp) ----
  // Rate 0.001, momentum 0.8, the counters cleared, every input element's last steps 0.
  void ResetOrbLearning();
  // One step on the orb and then on the shift of an input element at Bar with the caller's
  // terms A and B.
  void OrbOptimize(TSimpleInputSSearch& Element, int32_t Bar, std::string* Status, double A,
                   double B, const NNOrbOptions& Options);

  // Bytes the net's neurons, links and linear model take.
  int64_t MemoryBytes() const;

 private:
  struct Layer {
    int32_t Size = 0;
    int32_t Capacity = 0;
    int32_t LinksInUseSum = 0;
    // Per neuron.
    std::vector<int32_t> LinksInUse;
    std::vector<double> Output;
    std::vector<double> NetInput;
    std::vector<uint8_t> Flag;
    // Per link, neuron by neuron, Capacity slots each.
    std::vector<double> Weight;
    std::vector<double> LastStep;
    std::vector<uint8_t> Active;
    std::vector<uint16_t> SourceLayer;
    std::vector<uint16_t> SourceIndex;
    // Every neuron holds Capacity active links from neurons 0..Capacity-1 of the layer below,
    // in order: the passes take the dense path. Recomputed when a link is set from outside.
    bool Dense = false;
    bool DenseKnown = false;

    void Allocate(int32_t Size, int32_t Capacity);
    size_t At(int32_t Neuron, int32_t Slot) const {
      return static_cast<size_t>(Neuron) * static_cast<size_t>(Capacity) + static_cast<size_t>(Slot);
    }
  };
  friend struct NetPasses;
  friend struct ForecastPasses;

  bool InLayers(int L) const { return L >= 1 && L <= MaxNetLayers; }
  Layer& Of(int L) { return layers_[static_cast<size_t>(L - 1)]; }
  const Layer& Of(int L) const { return layers_[static_cast<size_t>(L - 1)]; }
  size_t LinearAt(int32_t Input, int32_t Output) const {
    return static_cast<size_t>(Input) * static_cast<size_t>(Size(layer_count_)) + static_cast<size_t>(Output);
  }
  bool IsDense(int L);
  // The scratch arrays of the passes sized to the layers.
  void SizeScratch();
  foundation::Outcome BuildLayers(std::span<const int32_t> Sizes);

  int32_t layer_count_ = 3;
  TInputsAbstract* inputs_ = nullptr;
  foundation::RandomGenerator& random_;
  std::array<Layer, MaxNetLayers> layers_;
  std::vector<uint8_t> present_;
  std::vector<double> linear_weights_;
  std::vector<double> linear_steps_;
  // Scratch of the passes: the error terms by layer (index = layer - 1), the input values, the
  // inputs excluded from a step, the inputs whose orbs may move at the step's bar.
  std::array<std::vector<double>, MaxNetLayers> errors_;
  std::vector<double> inputs_scratch_;
  std::vector<uint8_t> excluded_;
  std::vector<int32_t> orb_inputs_;
};

}  // namespace neuralnet

// The passes of TNeuroNet: the forward pass, back-propagation for nets of three and four layers,
// the linear model's pass and step, and the random (re)initialisation.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "foundation/dot_product.h"
#include "foundation/missing_value.h"
#include "foundation/parallel_pieces.h"
#include "neuralnet/net_inputs.h"
#include "neuralnet/neural_net.h"

namespace neuralnet {

using foundation::MissingValue;

namespace {

// The error term of target T and output O by error kind; false for a kind without one.
bool ErrorTerm(int32_t Kind, double T, double O, double& E) {
  switch (Kind) {
    case ErrorAbsolute: E = T - O; return true;
    // Both sides are squared distances from the middle 0.5. With T = 0.7 and O = 0.4 the term is
    // 0.04 - 0.01 = 0.03, and it is 0 when O lies as far from 0.5 as T, on either side.
    case ErrorInversions: E = (T - 0.5) * (T - 0.5) - (O - 0.5) * (O - 0.5); return true;
    default: return false;
  }
}

// The delta of an output neuron of output Y for the error term E, by its layer's kind, with
// the gain G (1 in nets of four layers).
double OutputDelta(uint8_t Kind, double Y, double E, double G) {
  switch (Kind) {
    case ActivationSigmoid: return G * Y * (1 - Y) * E;
    case ActivationLinear: return 0.25 * G * E;
    // The side of the kink is read from Y, not from the net input: with a positive gain Y is below
    // 0.5 exactly when the net input is below 0. With G = 1 and E = 0.1, Y = 0.4 gives 0.024 and Y
    // = 0.6 gives 0.025.
    case ActivationSigmoidLinear: return Y < 0.5 ? G * Y * (1 - Y) * E : 0.25 * G * E;
    default: return E;  // the identity
  }
}

// The derivative factor of a hidden neuron of output Y.
double HiddenFactor(uint8_t Kind, double Y) {
  switch (Kind) {
    case ActivationSigmoid: return Y * (1 - Y);
    case ActivationLinear: return 0.25;
    // The two slopes meet at Y = 0.5, where Y (1 - Y) is also 0.25, so the factor has no jump
    // there.
    case ActivationSigmoidLinear: return Y < 0.5 ? Y * (1 - Y) : 0.25;
    default: return 1;  // the identity
  }
}

}  // namespace

// The links of one neuron from every input: step := rateE x + m step, weight += step. Two
// links at a time in the vector registers, stored when both come out finite; a link whose step
// or weight would fault keeps both.
using Double2 = double __attribute__((vector_size(16)));

inline Double2 Load2(const double* P) {
  // memcpy puts no alignment demand on P, which matters because a neuron's row of links can start
  // at any multiple of 8 bytes.
  Double2 v;
  std::memcpy(&v, P, sizeof v);
  return v;
}
inline void Store2(double* P, Double2 V) { std::memcpy(P, &V, sizeof V); }

// The three arrays must not overlap: __restrict lets the compiler keep loaded values across the
// stores.
void UpdateDense(double* __restrict W, double* __restrict Step, const double* __restrict X,
                 int32_t N, double RateE, double Momentum) {
  const Double2 rate = {RateE, RateE}, momentum = {Momentum, Momentum}, zero = {0, 0};
  // Testing the moved weight is enough: an infinite or NaN step cannot give a finite sum, so a
  // finite weight also proves the step finite.
  auto commit = [&](int32_t k, Double2 s, Double2 moved) {
    // x - x is 0 for a finite x and NaN for an infinity or NaN.
    const auto finite = (moved - moved) == zero;
    if (finite[0] && finite[1]) {
      Store2(Step + k, s);
      Store2(W + k, moved);
      return;
    }
    // At least one of the pair failed. The other one is still stored, so a bad link does not hold
    // back its neighbour.
    for (int j = 0; j < 2; ++j)
      if (finite[j]) {
        Step[k + j] = s[j];
        W[k + j] = moved[j];
      }
  };
  int32_t k = 0;
  // Four links a round as two independent pairs. With N = 10 the rounds take links 0..3 and 4..7,
  // and the loop below takes 8 and 9.
  for (; k + 4 <= N; k += 4) {
    const Double2 s0 = rate * Load2(X + k) + momentum * Load2(Step + k);
    const Double2 s1 = rate * Load2(X + k + 2) + momentum * Load2(Step + k + 2);
    const Double2 m0 = Load2(W + k) + s0, m1 = Load2(W + k + 2) + s1;
    commit(k, s0, m0);
    commit(k + 2, s1, m1);
  }
  for (; k < N; ++k) {
    const double s = RateE * X[k] + Momentum * Step[k];
    const double moved = W[k] + s;
    // Step and weight are written together or not at all, so the momentum memory belongs to a
    // change that was really made.
    if (!std::isfinite(moved)) continue;
    Step[k] = s;
    W[k] = moved;
  }
}

// The same with the excluded inputs left as they are.
void UpdateDenseMasked(double* W, double* Step, const double* X, const uint8_t* Excluded,
                       int32_t N, double RateE, double Momentum) {
  for (int32_t i = 0; i < N; ++i) {
    // The step of an excluded input is kept too, neither decayed nor cleared, so its momentum
    // carries on from there once the input is no longer excluded.
    if (Excluded[i]) continue;
    const double s = RateE * X[i] + Momentum * Step[i];
    const double moved = W[i] + s;
    if (!std::isfinite(moved)) continue;
    Step[i] = s;
    W[i] = moved;
  }
}

// The passes' access to the layers.
struct NetPasses {
  using Layer = TNeuroNet::Layer;

  static uint8_t KindOf(const TNeuroNet& Net, int L) {
    // Activation starts with layer 2, hence L - 2. A layer number outside 2..5 falls back to 0,
    // the sigmoid, instead of reading past the array.
    return L >= 2 && L <= MaxNetLayers ? Net.Header.Activation[static_cast<size_t>(L - 2)] : 0;
  }

  // Net inputs and outputs of layers 2..LayerCount from the outputs of layer 1.
  static void Propagate(TNeuroNet& Net, double Gain) {
    // Layers go upward because each reads outputs computed just before. The caller must have
    // filled the outputs of layer 1.
    for (int l = 2; l <= Net.layer_count_; ++l) {
      Layer& layer = Net.Of(l);
      const uint8_t kind = KindOf(Net, l);
      // In a dense layer slot k comes from neuron k below, so a neuron's weights line up with the
      // outputs below and the sum is one dot product.
      if (Net.IsDense(l)) {
        const double* below = Net.Of(l - 1).Output.data();
        for (int32_t n = 0; n < layer.Size; ++n) {
          const double s = foundation::Dot(layer.Weight.data() + layer.At(n, 0), below, layer.Capacity);
          layer.NetInput[static_cast<size_t>(n)] = s;
          layer.Output[static_cast<size_t>(n)] = Activate(kind, s, Gain);
        }
        continue;
      }
      for (int32_t n = 0; n < layer.Size; ++n) {
        double s = 0;
        for (int32_t k = 0; k < layer.LinksInUse[static_cast<size_t>(n)]; ++k) {
          const size_t at = layer.At(n, k);
          if (!layer.Active[at]) continue;
          // The source layer is taken from the link itself. A neuron without active links keeps s
          // = 0, which the sigmoid turns into 0.5.
          s += layer.Weight[at] * Net.Of(layer.SourceLayer[at]).Output[layer.SourceIndex[at]];
        }
        layer.NetInput[static_cast<size_t>(n)] = s;
        layer.Output[static_cast<size_t>(n)] = Activate(kind, s, Gain);
      }
    }
  }

  // The outputs of the last layer into Values, beyond +-100 as missing.
  static void TakeOutputs(const TNeuroNet& Net, std::vector<double>& Values) {
    const Layer& out = Net.Of(Net.layer_count_);
    for (int32_t k = 0; k < out.Size; ++k) {
      const double y = out.Output[static_cast<size_t>(k)];
      // This overwrites the front of Values, where the callers had put the inputs, and needs room
      // for out.Size entries. The layer keeps the unclipped y.
      Values[static_cast<size_t>(k)] = std::fabs(y) > 100 ? MissingValue : y;
    }
  }

  // Links of layer L move by (1 + m) lr E[target] H(source): the stored step is first replaced
  // by lr E H, then taken with momentum.
  static void UpdateUpperLinks(TNeuroNet& Net, int L, double Rate, double Momentum) {
    Layer& layer = Net.Of(L);
    const std::vector<double>& e = Net.errors_[static_cast<size_t>(L - 1)];
    const bool dense = Net.IsDense(L);
    const double* below = Net.Of(L - 1).Output.data();
    for (int32_t n = 0; n < layer.Size; ++n) {
      const double d = e[static_cast<size_t>(n)];
      if (dense) {
        double* __restrict w = layer.Weight.data() + layer.At(n, 0);
        double* __restrict step = layer.LastStep.data() + layer.At(n, 0);
        for (int32_t k = 0; k < layer.Capacity; ++k) {
          const double g = Rate * d * below[k];
          // The previous step is not read here. With Rate 0.1, d 0.2, below 0.5 and Momentum 0.8,
          // g is 0.01 and the weight moves by 0.018.
          step[k] = g + Momentum * g;
          w[k] += step[k];
        }
        continue;
      }
      for (int32_t k = 0; k < layer.LinksInUse[static_cast<size_t>(n)]; ++k) {
        const size_t at = layer.At(n, k);
        if (!layer.Active[at]) continue;
        // The source index is looked up in layer L - 1 without consulting SourceLayer, so links
        // into this layer must come from the layer directly below.
        const double g = Rate * d * below[layer.SourceIndex[at]];
        layer.LastStep[at] = g + Momentum * g;
        layer.Weight[at] += layer.LastStep[at];
      }
    }
  }

  // The links from the inputs into layer 2, with real momentum, the excluded inputs skipped, and
  // the orb learning of each link's input when it runs. A link whose step would fault keeps its
  // weight and step.
  static void UpdateInputLinks(TNeuroNet& Net, int32_t Bar, std::string* Status, double Rate,
                               double Momentum, bool OrbLearning, const NNOrbOptions& Orbs) {
    Layer& layer = Net.Of(2);
    const std::vector<double>& e = Net.errors_[1];
    // These are the inputs as the last forward pass used them, scaled and with any noise. Layer 1
    // is the place to read them, since the caller's Values were partly overwritten by the outputs.
    const double* x = Net.Of(1).Output.data();
    const uint8_t* excluded = Net.excluded_.data();
    // One scan up front spares the usual case a test per input and lets it take the vector loop.
    // MarkExcluded must have run for this step.
    const bool anyExcluded = std::find(Net.excluded_.begin(), Net.excluded_.end(), 1) != Net.excluded_.end();
    const bool dense = Net.IsDense(2);
    auto orb = [&](int32_t i, double E) {
      // A net can be without an input set, for example just after loading, and a set can have no
      // element for an input. The links are still trained then.
      if (!Net.inputs_) return;
      if (TSimpleInputSSearch* element = Net.inputs_->Element(i))
        Net.OrbOptimize(*element, Bar, Status, E * x[i], 1, Orbs);
    };
    for (int32_t h = 0; h < layer.Size; ++h) {
      const double E = e[static_cast<size_t>(h)];
      const double rateE = Rate * E;
      if (dense) {
        double* w = layer.Weight.data() + layer.At(h, 0);
        double* step = layer.LastStep.data() + layer.At(h, 0);
        if (anyExcluded)
          UpdateDenseMasked(w, step, x, excluded, layer.Capacity, rateE, Momentum);
        else
          UpdateDense(w, step, x, layer.Capacity, rateE, Momentum);
        // The orbs follow once the whole row has moved. An input's orb gets one call per hidden
        // neuron, each with that neuron's E; x is not read again, so a moved orb does not affect
        // the rest of this step.
        if (OrbLearning)
          for (int32_t i : Net.orb_inputs_)
            if (!excluded[i]) orb(i, E);
        continue;
      }
      for (int32_t k = 0; k < layer.LinksInUse[static_cast<size_t>(h)]; ++k) {
        const size_t at = layer.At(h, k);
        if (!layer.Active[at]) continue;
        const int32_t i = layer.SourceIndex[at];
        if (excluded[i]) continue;
        const double s = rateE * x[i] + Momentum * layer.LastStep[at];
        const double moved = layer.Weight[at] + s;
        // A link that would fault is left as it was, and its input's orb gets no call for this
        // neuron.
        if (!std::isfinite(moved)) continue;
        layer.LastStep[at] = s;
        layer.Weight[at] = moved;
        // The binary search relies on orb_inputs_ being ascending, as CollectOrbInputs leaves it.
        if (OrbLearning && std::binary_search(Net.orb_inputs_.begin(), Net.orb_inputs_.end(), i))
          orb(i, E);
      }
    }
  }

  // The error terms E[h] of layer L (2..LayerCount - 1) from those of layer L + 1.
  static void HiddenErrors(TNeuroNet& Net, int L) {
    Layer& above = Net.Of(L + 1);
    const Layer& layer = Net.Of(L);
    // errors_ is indexed by layer - 1, so index L holds the terms of layer L + 1. They must be
    // final before this call.
    const std::vector<double>& d = Net.errors_[static_cast<size_t>(L)];
    std::vector<double>& e = Net.errors_[static_cast<size_t>(L - 1)];
    // The terms are summed up below, so what the previous step left has to go first.
    std::fill(e.begin(), e.end(), 0.0);
    const uint8_t kind = KindOf(Net, L);
    const bool dense = Net.IsDense(L + 1);
    for (int32_t n = 0; n < above.Size; ++n) {
      const double dn = d[static_cast<size_t>(n)];
      if (dense) {
        const double* w = above.Weight.data() + above.At(n, 0);
        for (int32_t h = 0; h < above.Capacity; ++h) e[static_cast<size_t>(h)] += dn * w[h];
        continue;
      }
      for (int32_t k = 0; k < above.LinksInUse[static_cast<size_t>(n)]; ++k) {
        const size_t at = above.At(n, k);
        if (above.Active[at]) e[above.SourceIndex[at]] += dn * above.Weight[at];
      }
    }
    // The slope is applied once the sum is complete. Terms 0.02 and -0.01 above over weights 0.5
    // and 0.3 sum to 0.007; with a sigmoid output of 0.4 the error term becomes 0.007 x 0.24 =
    // 0.00168.
    for (int32_t h = 0; h < layer.Size; ++h)
      e[static_cast<size_t>(h)] *= HiddenFactor(kind, layer.Output[static_cast<size_t>(h)]);
  }

  // The inputs whose orbs can move at Bar: a learnable element with an orb and a hit there.
  static void CollectOrbInputs(TNeuroNet& Net, int32_t Bar) {
    Net.orb_inputs_.clear();
    if (!Net.inputs_) return;
    // The input set and layer 1 may differ in size; only indices valid in both are visited.
    const int32_t n = std::min(Net.inputs_->Count(), Net.Size(1));
    for (int32_t i = 0; i < n; ++i) {
      const TSimpleInputSSearch* element = Net.inputs_->Element(i);
      // The null test must come first. The indices are appended in ascending order, which the
      // search in UpdateInputLinks needs.
      if (element && element->OrbLearnable && element->Item.OrbProp != MissingValue &&
          element->HitAt(Bar))
        Net.orb_inputs_.push_back(i);
    }
  }

  static void MarkExcluded(TNeuroNet& Net, const foundation::TCorvaBits* Mask) {
    if (!Mask) {
      // Without a mask the flags still have to be cleared, or the exclusions of an earlier step
      // would stay in force.
      std::fill(Net.excluded_.begin(), Net.excluded_.end(), 0);
      return;
    }
    for (size_t i = 0; i < Net.excluded_.size(); ++i)
      Net.excluded_[i] = Mask->GetBit(static_cast<int32_t>(i)) ? 1 : 0;
  }
};

void TNeuroNet::ReadInputs(int32_t Bar, int32_t Lbc, std::vector<double>& Raw) const {
  const int32_t I = Size(1);
  Raw.resize(static_cast<size_t>(I));
  // With 120 net inputs and a set of 100, inputs 100..119 become missing; without a set they all
  // do.
  const int32_t count = inputs_ ? std::min(inputs_->Count(), I) : 0;
  for (int32_t i = 0; i < count; ++i) Raw[static_cast<size_t>(i)] = inputs_->Value(i, Bar, Lbc);
  // resize keeps what a reused Raw held before, so the tail must be overwritten.
  std::fill(Raw.begin() + count, Raw.end(), MissingValue);
}

void TNeuroNet::MarkPresentInputs(int32_t Bar, int32_t Lbc) {
  if (!inputs_) return;
  ReadInputs(Bar, Lbc, inputs_scratch_);
  MarkPresentFrom(inputs_scratch_);
}

void TNeuroNet::MarkPresentFrom(std::span<const double> Raw) {
  const size_t n = std::min(Raw.size(), present_.size());
  // Flags are only raised here, so marking bar after bar collects every input seen so far.
  // Randomize clears them.
  for (size_t i = 0; i < n; ++i)
    if (Raw[i] != MissingValue && Raw[i] != 0) present_[i] = 1;
}

void TNeuroNet::Forward(int32_t Bar, int32_t Lbc, std::vector<double>& Values,
                        std::span<const double> Scale, bool Training,
                        const NNTrainingSettings& Settings) {
  ReadInputs(Bar, Lbc, inputs_scratch_);
  ForwardFrom(inputs_scratch_, Values, Scale, Training, Settings);
}

namespace {

// Input I as the net takes it: a missing value is 0 whatever its scale.
inline double Scaled(std::span<const double> Raw, std::span<const double> Scale, size_t I) {
  const double v = Raw[I];
  // The marker is tested before scaling, because a scaled marker would no longer compare equal and
  // would enter the net as a huge number. Inputs beyond the end of Scale get the factor 1.
  return v == MissingValue ? 0 : v * (I < Scale.size() ? Scale[I] : 1.0);
}

}  // namespace

void TNeuroNet::ForwardFrom(std::span<const double> Raw, std::vector<double>& Values,
                            std::span<const double> Scale, bool Training,
                            const NNTrainingSettings& Settings) {
  const int32_t I = Size(1), O = Size(layer_count_);
  // Values grows but is not shrunk, so its length does not tell the number of outputs; only the
  // first O entries are outputs afterwards.
  if (Values.size() < static_cast<size_t>(std::max(I, O))) Values.resize(static_cast<size_t>(std::max(I, O)));
  const double jitter = Settings.NNInputJitter;
  for (int32_t i = 0; i < I; ++i) {
    const size_t at = static_cast<size_t>(i);
    double x = at < Raw.size() ? Scaled(Raw, Scale, at) : 0;
    if (jitter != 0) {
      // One draw is made per input while noise is on, even for an input set to 0 afterwards, so
      // the generator advances equally whatever the data.
      const double r = random_.Unit();
      // With jitter 0.1 and r = 0.75, an input of 0 becomes 0.075 and an input of 2 becomes 2 -
      // 0.25 x 0.2 = 1.95.
      x = x == 0 ? r * jitter : x + (0.5 - r) * 2 * jitter;
    }
    Values[at] = x;
  }
  // This has to follow the noise, which would otherwise give a value to inputs the net has not
  // seen in training.
  if (!Training)
    for (int32_t i = 0; i < I; ++i)
      if (!present_[static_cast<size_t>(i)]) Values[static_cast<size_t>(i)] = 0;
  // Layer 1 needs its own copy before TakeOutputs writes over Values, and TrainStep reads it
  // later.
  std::copy_n(Values.begin(), I, Of(1).Output.begin());
  NetPasses::Propagate(*this, Settings.NNSigmoidGain);
  NetPasses::TakeOutputs(*this, Values);
}

void TNeuroNet::ForwardUnitInput(int32_t InputIndex, std::vector<double>& Values,
                                 const NNTrainingSettings& Settings) {
  const int32_t I = Size(1), O = Size(layer_count_);
  if (Values.size() < static_cast<size_t>(std::max(I, O))) Values.resize(static_cast<size_t>(std::max(I, O)));
  // Scale and the present flags play no part. An InputIndex outside the inputs gives a pass with
  // every input at 0. The pass replaces the stored outputs, so a training step needs a new Forward
  // after it.
  for (int32_t i = 0; i < I; ++i) Values[static_cast<size_t>(i)] = i == InputIndex ? 1.0 : 0.0;
  std::copy_n(Values.begin(), I, Of(1).Output.begin());
  NetPasses::Propagate(*this, Settings.NNSigmoidGain);
  NetPasses::TakeOutputs(*this, Values);
}

void TNeuroNet::LinearForward(int32_t Bar, int32_t Lbc, std::vector<double>& Values,
                              std::span<const double> Scale) {
  if (!inputs_ || !HasLinearModel()) {
    Values.assign(static_cast<size_t>(Size(layer_count_)), 0.0);
    return;
  }
  ReadInputs(Bar, Lbc, inputs_scratch_);
  LinearForwardFrom(inputs_scratch_, Values, Scale);
}

void TNeuroNet::LinearForwardFrom(std::span<const double> Raw, std::vector<double>& Values,
                                  std::span<const double> Scale) {
  const int32_t I = Size(1), O = Size(layer_count_);
  // Unlike ForwardFrom, this sets the length to exactly one entry per output, and the early return
  // below leaves zeros.
  Values.assign(static_cast<size_t>(O), 0.0);
  if (!inputs_ || !HasLinearModel()) return;
  const int32_t count = std::min({inputs_->Count(), I, static_cast<int32_t>(Raw.size())});
  for (int32_t i = 0; i < count; ++i) {
    const double v = Raw[static_cast<size_t>(i)];
    if (v == MissingValue) continue;
    const double x = v * (static_cast<size_t>(i) < Scale.size() ? Scale[static_cast<size_t>(i)] : 1.0);
    for (int32_t k = 0; k < O; ++k) {
      const size_t at = LinearAt(i, k);
      const double p = x * linear_weights_[at];
      // An overflow, such as 1e200 x 1e200, resets the weight and its step and adds nothing to the
      // sum. The pass can therefore change the model, which is why the threaded forecast has its
      // own read-only version.
      if (!std::isfinite(p)) {
        linear_weights_[at] = 0;
        linear_steps_[at] = 0;
        continue;
      }
      Values[static_cast<size_t>(k)] += p;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The forecast of many bars

namespace {

// What one thread computes a bar's forecast in.
struct ForecastScratch {
  std::vector<double> raw;
  std::array<std::vector<double>, MaxNetLayers> out;  // the outputs of layers 1..5
  std::vector<double> linear;
};

}  // namespace

struct ForecastPasses {
  // The pass of Forward (not training, no noise) on the values of one bar, into S.out; the
  // net's own arrays are only read.
  static void Predict(const TNeuroNet& Net, std::span<const double> Scale, double Gain, ForecastScratch& S) {
    const int32_t I = Net.Size(1);
    std::vector<double>& x = S.out[0];
    x.resize(static_cast<size_t>(I));
    for (int32_t i = 0; i < I; ++i) {
      const size_t at = static_cast<size_t>(i);
      // Forward reaches the same values by scaling first and zeroing afterwards. Keep the two in
      // step, since forecasts must not depend on which one ran.
      x[at] = Net.present_[at] ? Scaled(S.raw, Scale, at) : 0;
    }
    for (int l = 2; l <= Net.layer_count_; ++l) {
      const TNeuroNet::Layer& layer = Net.Of(l);
      const uint8_t kind = NetPasses::KindOf(Net, l);
      std::vector<double>& cur = S.out[static_cast<size_t>(l - 1)];
      cur.resize(static_cast<size_t>(layer.Size));
      const double* below = S.out[static_cast<size_t>(l - 2)].data();
      for (int32_t n = 0; n < layer.Size; ++n) {
        double sum = 0;
        // Dense is read directly because IsDense may update the layer. ForecastBars must have
        // brought the flag up to date before the threads start.
        if (layer.Dense) {
          sum = foundation::Dot(layer.Weight.data() + layer.At(n, 0), below, layer.Capacity);
        } else {
          for (int32_t k = 0; k < layer.LinksInUse[static_cast<size_t>(n)]; ++k) {
            const size_t at = layer.At(n, k);
            if (!layer.Active[at]) continue;
            // SourceLayer is 1-based while out[0] holds layer 1.
            sum += layer.Weight[at] * S.out[static_cast<size_t>(layer.SourceLayer[at] - 1)][layer.SourceIndex[at]];
          }
        }
        cur[static_cast<size_t>(n)] = Activate(kind, sum, Gain);
      }
    }
  }

  // LinearForward's sums on the values of one bar; false when a product is not finite (the
  // pass would then change the weights).
  static bool Linear(const TNeuroNet& Net, std::span<const double> Scale, ForecastScratch& S) {
    const int32_t O = Net.Size(Net.layer_count_);
    S.linear.assign(static_cast<size_t>(O), 0.0);
    // The input set is used without a test, so the caller must make sure there is one.
    const int32_t count = std::min({Net.inputs_->Count(), Net.Size(1), static_cast<int32_t>(S.raw.size())});
    for (int32_t i = 0; i < count; ++i) {
      const double v = S.raw[static_cast<size_t>(i)];
      if (v == MissingValue) continue;
      const double x = v * (static_cast<size_t>(i) < Scale.size() ? Scale[static_cast<size_t>(i)] : 1.0);
      for (int32_t k = 0; k < O; ++k) {
        const double p = x * Net.linear_weights_[Net.LinearAt(i, k)];
        // The sums are incomplete at this point and must not be stored.
        if (!std::isfinite(p)) return false;
        S.linear[static_cast<size_t>(k)] += p;
      }
    }
    return true;
  }
};

bool TNeuroNet::ForecastBars(int32_t First, int32_t Last, int32_t Lbc, std::span<const double> Scale,
                             const NNTrainingSettings& Settings, std::span<std::vector<double>* const> NN,
                             std::span<std::vector<double>* const> Linear,
                             const std::function<bool(int32_t Done)>& Between) {
  const int32_t O = Size(layer_count_);
  const bool net = !NN.empty();
  const bool linear = !Linear.empty() && inputs_ && HasLinearModel();
  auto store = [](std::span<std::vector<double>* const> Lists, int32_t Bar, const double* V, int32_t N) {
    for (int32_t k = 0; k < N && static_cast<size_t>(k) < Lists.size(); ++k) {
      std::vector<double>* line = Lists[static_cast<size_t>(k)];
      // A null list or a bar outside the list is passed over, so callers may ask for some outputs
      // only.
      if (line && Bar >= 0 && static_cast<size_t>(Bar) < line->size()) (*line)[static_cast<size_t>(Bar)] = V[k];
    }
  };
  std::vector<double> values, linearValues;
  // The passes bar by bar, as the serial forecast runs them.
  auto serialBar = [&](int32_t Bar, bool Net, bool Lin) {
    if (Net) {
      Forward(Bar, Lbc, values, Scale, false, Settings);
      store(NN, Bar, values.data(), O);
    }
    if (Lin) {
      LinearForward(Bar, Lbc, linearValues, Scale);
      store(Linear, Bar, linearValues.data(), O);
    }
  };
  // Settles the dense flags on this thread, so that the workers only read them.
  for (int l = 2; l <= layer_count_; ++l) IsDense(l);
  // Noise draws come from one shared generator, and their order decides the values, so a forecast
  // with noise stays serial.
  const bool parallel = Settings.NNInputJitter == 0 && inputs_;
  // A rough cost per bar, dominated by the links into layer 2: 120 inputs and 32 hidden neurons
  // give 120 x 32 + 120 = 3,960.
  const int64_t work = int64_t{Size(1)} * std::max(Size(2), 1) + Size(1);
  constexpr int32_t Round = 256;
  // Bars 0..599 run as 0..255, 256..511 and 512..599. An empty range runs no round and returns
  // true.
  for (int32_t first = First; first <= Last; first += Round) {
    const int32_t last = std::min(Last, first + Round - 1);
    const int32_t n = last - first + 1;
    if (!parallel) {
      for (int32_t bar = first; bar <= last; ++bar) serialBar(bar, net, linear);
    } else {
      // Atomic because several workers may set it. It is fresh for each round, so a fault repeats
      // only the linear bars of its own round.
      std::atomic<bool> linearFault{false};
      foundation::ForPieces(n, int64_t{n} * work, [&](int64_t A, int64_t B) {
        // Each piece has its own scratch, and pieces write to different bars of the lists, so no
        // lock is needed.
        ForecastScratch s;
        for (int64_t q = A; q < B; ++q) {
          const int32_t bar = first + static_cast<int32_t>(q);
          // The input set's Value is called from several threads at once here and has to allow
          // that.
          ReadInputs(bar, Lbc, s.raw);
          if (net) {
            ForecastPasses::Predict(*this, Scale, Settings.NNSigmoidGain, s);
            const std::vector<double>& y = s.out[static_cast<size_t>(layer_count_ - 1)];
            std::vector<double> out(y.size());
            // The same limit as in TakeOutputs, which cannot be used because it reads the net's
            // shared outputs.
            for (size_t k = 0; k < y.size(); ++k) out[k] = std::fabs(y[k]) > 100 ? MissingValue : y[k];
            store(NN, bar, out.data(), O);
          }
          if (linear) {
            if (ForecastPasses::Linear(*this, Scale, s)) store(Linear, bar, s.linear.data(), O);
            else linearFault = true;
          }
        }
      });
      // A product that is not finite makes the pass zero its weight: the round's linear
      // forecast is the pass's own, bar by bar.
      if (linearFault)
        for (int32_t bar = first; bar <= last; ++bar) serialBar(bar, false, true);
    }
    // The count runs from First over the finished rounds. Bars already stored stay in the lists
    // when the answer is false.
    if (Between && !Between(last - First + 1)) return false;
  }
  return true;
}

void TNeuroNet::TrainStep(const TTrainingRegime& Regime, int32_t Bar,
                          const foundation::TCorvaBits* Mask, std::string* Status,
                          std::span<const double> Targets, std::span<const double> Outputs,
                          double Momentum, double Rate, const NNTrainingSettings& Settings,
                          const NNOrbOptions& OrbOptions) {
  if (layer_count_ != 3 && layer_count_ != 4) return;
  const int L = layer_count_;
  // Output deltas: a missing target, or an output already missing, has no error.
  std::vector<double>& d = errors_[static_cast<size_t>(L - 1)];
  // Outputs skipped below keep the delta 0 from here.
  std::fill(d.begin(), d.end(), 0.0);
  const double gain = L == 3 ? Settings.NNSigmoidGain : 1.0;
  const uint8_t kind = NetPasses::KindOf(*this, L);
  const int32_t O = Size(L);
  for (int32_t k = 0; k < O; ++k) {
    const size_t i = static_cast<size_t>(k);
    if (i >= Targets.size() || i >= Outputs.size()) break;
    const double T = Targets[i], Y = Outputs[i];
    double e = 0;
    // With a delta of 0 the links into this output get a step of 0 and stay put. The links from
    // the inputs can still move, by the momentum of their last step.
    if (T == MissingValue || Y == MissingValue || !ErrorTerm(Regime.ErrorKind, T, Y, e)) continue;
    d[i] = OutputDelta(kind, Y, e, gain);
  }
  // All error terms are computed before any weight changes, because HiddenErrors reads the weights
  // of the layer above. With four layers the order is errors 3, 2, then links into 4, 3 and
  // finally 2.
  for (int l = L - 1; l >= 2; --l) NetPasses::HiddenErrors(*this, l);
  for (int l = L; l >= 3; --l) NetPasses::UpdateUpperLinks(*this, l, Rate, Momentum);
  NetPasses::MarkExcluded(*this, Mask);
  // The net and the linear model do not both move the orbs: LinearTrainStep tests the opposite
  // condition.
  const bool orbs = Header.OrbDriver != OrbDriverNone && !OrbsByLinearModel(Header);
  if (orbs) NetPasses::CollectOrbInputs(*this, Bar);
  // When orbs is false, orb_inputs_ may still hold an earlier bar's list, so both conditions are
  // needed.
  NetPasses::UpdateInputLinks(*this, Bar, Status, Rate, Momentum, orbs && !orb_inputs_.empty(),
                              OrbOptions);
}

void TNeuroNet::LinearTrainStep(const TTrainingRegime&, int32_t Bar,
                                const foundation::TCorvaBits* Mask, std::string* Status,
                                std::span<const double> Targets, std::span<const double> Outputs,
                                int32_t Lbc, double Momentum, double Rate,
                                const NNOrbOptions& OrbOptions) {
  if (!inputs_ || !HasLinearModel()) return;
  const int32_t I = std::min(Size(1), inputs_->Count()), O = Size(layer_count_);
  const bool orbs = Header.OrbDriver != OrbDriverNone && OrbsByLinearModel(Header);
  for (int32_t k = 0; k < O; ++k) {
    const size_t ki = static_cast<size_t>(k);
    if (ki >= Targets.size() || ki >= Outputs.size()) break;
    // A missing target has nothing to learn from.
    if (Targets[ki] == MissingValue) continue;
    const double diff = Targets[ki] - Outputs[ki];
    // A difference beyond the missing marker, infinite or NaN, would spoil every weight of this
    // output, so the output is passed over.
    if (std::fabs(diff) > MissingValue || !std::isfinite(diff)) continue;
    for (int32_t i = 0; i < I; ++i) {
      if (Mask && Mask->GetBit(i)) continue;
      const double x = inputs_->Value(i, Bar, Lbc);
      if (x == MissingValue) continue;
      const size_t at = LinearAt(i, k);
      const double g = Rate * diff * x;
      const double w = linear_weights_[at] + g + Momentum * linear_steps_[at];
      // Unlike a link of the net, which keeps its old values, a faulting linear weight starts
      // again from 0, and its input's orb is not moved for this output.
      if (!std::isfinite(w) || !std::isfinite(g)) {
        linear_weights_[at] = 0;
        linear_steps_[at] = 0;
        continue;
      }
      linear_weights_[at] = w;
      // Only the new part is kept, without the momentum share. With g = 0.05, a last step of 0.04
      // and Momentum 0.5, the weight moves by 0.07 but 0.05 is remembered.
      linear_steps_[at] = g;
      if (orbs)
        if (TSimpleInputSSearch* element = inputs_->Element(i))
          OrbOptimize(*element, Bar, Status, diff, -w, OrbOptions);
    }
  }
}

void TNeuroNet::LinearShrink() {
  // The missing marker is skipped because a third of it would pass for an ordinary number. A
  // weight of 0.06 becomes 0.02.
  for (double& w : linear_weights_)
    if (w != MissingValue) w /= 3;
  for (double& s : linear_steps_)
    if (s != MissingValue) s /= 3;
}

void TNeuroNet::Randomize() {
  // Until inputs are marked present again, a Forward outside training sees 0 for every input.
  std::fill(present_.begin(), present_.end(), 0);
  // SetLayerCount takes any number, so the loop is held to the layers that are stored.
  for (int l = 1; l <= std::min(layer_count_, MaxNetLayers); ++l) {
    Layer& layer = Of(l);
    for (int32_t n = 0; n < layer.Size; ++n)
      for (int32_t k = 0; k < layer.LinksInUse[static_cast<size_t>(n)] && k < layer.Capacity; ++k) {
        double w = RandomNonZero(random_, 0.1, -0.1);
        // RandomNonZero already redraws once; a few more tries make a weight of 0 very unlikely,
        // and the limit keeps the loop finite.
        for (int again = 0; again < 3 && w == 0; ++again) w = RandomNonZero(random_, 0.1, -0.1);
        const size_t at = layer.At(n, k);
        // Active flags and sources are left alone, so the structure and the dense flag remain
        // valid.
        layer.Weight[at] = w;
        layer.LastStep[at] = 0;
      }
  }
  const int32_t I = Size(1);
  // Dividing by the input count keeps the starting output small: with 100 inputs each weight is
  // within 0.0005 of 0, so inputs of size 1 sum to at most 0.05. Without inputs there are no
  // linear weights and nothing is divided.
  for (double& w : linear_weights_) w = RandomNonZero(random_, 0.05, -0.05) / I;
  std::fill(linear_steps_.begin(), linear_steps_.end(), 0.0);
}

}  // namespace neuralnet

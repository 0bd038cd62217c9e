// Neural-net files (*.nn3): any bytes either load as a sound net (every link from a neuron below,
// every weight, step and the regime's smoothing a finite number) or are refused without a change
// to the net they were loaded into; a net that loads is written, and what it writes loads and
// writes back the same bytes. The net browser's reading of the header alone gives the header of
// every file that loads.

#include <cmath>
#include <string>

#include "foundation/random_generator.h"
#include "fuzz_support.h"
#include "neuralnet/neural_net.h"

using fuzz_support::Check;

namespace {

// The stored bytes of a header (its reals compared as stored, a NaN included).
std::string HeaderBytes(const neuralnet::NeuralNetHeader& Header) {
  foundation::BinaryWriter out;
  neuralnet::WriteNeuralNetHeader(out, Header);
  return out.TakeBytes();
}

}  // namespace
using neuralnet::TNeuroNet;
using neuralnet::TTrainingRegime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 60000) return 0;
  foundation::RandomGenerator random(1);
  TNeuroNet net(3, nullptr, random);
  Check(net.Build3Layer(2, 2, 1).ok(), "a small net cannot be built");
  TTrainingRegime regime;
  const std::string before = net.SaveToBytes(regime);
  neuralnet::NeuralNetHeader header;
  const bool headed = neuralnet::ReadNetFileHeader(fuzz_support::AsText(data, size), header);
  if (!net.LoadFromBytes(fuzz_support::AsText(data, size), regime)) {
    Check(net.SaveToBytes(regime) == before, "a refused file changed the net");
    return 0;
  }
  for (int l = 2; l <= net.LayerCount(); ++l)
    for (int32_t n = 0; n < net.Size(l); ++n)
      for (int32_t k = 0; k < net.NeuronLinksInUse(l, n); ++k) {
        const neuralnet::NeuralNetLink link = net.Link(l, n, k);
        Check(!link.Active || (link.SourceLayer == l - 1 && link.SourceIndex < net.Size(l - 1)),
              "a loaded link comes from no neuron of the layer below");
      }
  for (int l = 1; l <= net.LayerCount(); ++l)
    for (int32_t n = 0; n < net.Size(l); ++n)
      for (int32_t k = 0; k < net.Capacity(l); ++k) {
        const neuralnet::NeuralNetLink link = net.Link(l, n, k);
        Check(std::isfinite(link.Weight) && std::isfinite(link.LastStep), "a loaded weight or step is no number");
      }
  for (int32_t i = 0; i < net.Size(1); ++i)
    for (int32_t o = 0; o < net.Size(net.LayerCount()); ++o)
      Check(std::isfinite(net.LinearWeight(i, o)), "a loaded linear weight is no number");
  Check(std::isfinite(regime.Smoothing), "a loaded smoothing is no number");
  Check(headed && HeaderBytes(header) == HeaderBytes(net.Header), "the browser reads another header than the net's");
  const std::string written = net.SaveToBytes(regime);
  TNeuroNet again(3, nullptr, random);
  TTrainingRegime regimeAgain;
  Check(again.LoadFromBytes(written, regimeAgain).ok(), "a written net does not load");
  Check(again.SaveToBytes(regimeAgain) == written, "a written net loads as another");
  Check(neuralnet::ReadNetFileHeader(written, header) && HeaderBytes(header) == HeaderBytes(again.Header),
        "the browser reads another header than the written net's");
  return 0;
}

/*
 * Collects references to the contexts reachable from the composite one, which must outlive this
 * object, and sends both loading and saving of the orb options to one file.
 */
#include "neuralnet/neuralnet_context.h"

namespace neuralnet {

NeuralNetContext::NeuralNetContext(composite::CompositeContext& Composite)
    : foundation(Composite.foundation),
      astro(Composite.astro),
      chartdata(Composite.chartdata),
      prices(Composite.prices),
      events(Composite.events),
      models(Composite.models),
      strategies(Composite.strategies),
      spectrum(Composite.spectrum),
      composite(Composite),
      request_channel(Composite.spectrum.nn_channel) {}

namespace {

// The path is resolved at each call, so a changed orbs_file counts from the next load or save.
std::string OrbsFileOf(const NeuralNetContext& Context) {
  return Context.orbs_file.empty() ? NNAdvancedOptionsFile() : Context.orbs_file;
}

}  // namespace

void LoadNeuralNetSettings(NeuralNetContext& Context) { LoadNNAdvancedOptions(Context.orbs, OrbsFileOf(Context)); }

foundation::Outcome SaveOrbOptions(const NeuralNetContext& Context) {
  return SaveNNAdvancedOptions(Context.orbs, OrbsFileOf(Context));
}

}  // namespace neuralnet

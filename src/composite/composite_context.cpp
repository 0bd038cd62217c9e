/*
 * Builds the composite context as a set of references taken from the spectrum context and the
 * strategy table, which must both outlive it, and passes a named settings file to the loader held
 * in load_into_window.
 */
#include "composite/composite_context.h"

namespace composite {

CompositeContext::CompositeContext(spectrum::SpectrumContext& Spectrum, strategies::StrategiesContext& Strategies)
    : foundation(Spectrum.foundation),
      astro(Spectrum.astro),
      chartdata(Spectrum.chartdata),
      prices(Spectrum.prices),
      events(Spectrum.events),
      models(Spectrum.models),
      spectrum(Spectrum),
      strategies(Strategies) {}

foundation::Outcome LoadCompositeIni(CompositeContext& Context, std::string_view Argument) {
  const foundation::Result<std::string> file = ScriptComponentFile(Argument);
  if (!file) return file.outcome();
  if (Context.load_into_window) Context.load_into_window(*file);
  return foundation::Outcome::Ok();
}

}  // namespace composite

/*
 * Binds the spectrum state to contexts the models context already refers to, which must outlive
 * it.
 */
#include "spectrum/spectrum_context.h"

namespace spectrum {

SpectrumContext::SpectrumContext(models::ModelsContext& Models)
    : foundation(Models.foundation),
      astro(Models.astro),
      chartdata(Models.chartdata),
      prices(Models.prices),
      events(Models.events),
      models(Models) {}

}  // namespace spectrum

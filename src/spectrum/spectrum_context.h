#pragma once
// The spectrum analysis' part of the program's state: the analyzer's option that the options
// window sets, and the run-time objects that outlive its windows (the cycle box, which callers
// read after the analyzer closed; the channel of the neural-net request and the sender that
// hands the request to the main window). It reaches the event-model, event, price, chart-data,
// astro and foundation contexts.

#include <cstdint>
#include <functional>

#include "models/models_context.h"
#include "spectrum/committee.h"
#include "spectrum/cycle_box.h"
#include "strategies/nn_request.h"

namespace spectrum {

struct SpectrumContext {
  explicit SpectrumContext(models::ModelsContext& Models);
  SpectrumContext(const SpectrumContext&) = delete;
  SpectrumContext& operator=(const SpectrumContext&) = delete;

  foundation::FoundationContext& foundation;
  astro::AstroContext& astro;
  chartdata::ChartDataContext& chartdata;
  prices::PricesContext& prices;
  events::EventsContext& events;
  models::ModelsContext& models;

  // ---- Settings ----
  // Shade the period axis below the critical period (1, the initial value) or not (0).
  int32_t ShadeCriticalRegion = 1;

  // ---- Run-time objects ----
  // The cycle box the analyzer fills: its lines and its events model.
  CycleBoxState cycle_box;
  // The side values of the neural-net request, filled just before it is sent and read by its
  // receiver.
  strategies::NNRequestChannel nn_channel;
  // The spectrum committee's spectra and its marked intervals (CommitteeIntervals), which the
  // committee window shows and the analyzer feeds.
  SpectrumCommittee committee;
  // Sends the neural-net request to the main window; empty while there is none (the windows
  // then write the request to the program's log).
  std::function<void(const strategies::NNRequestMessage&)> send_nn_request;
};

}  // namespace spectrum

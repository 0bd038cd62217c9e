#pragma once
// The neural-net forecasting's part of the program's state: the training rates every net of the
// run learns with (NNTrainingSettings), the orb-learning options of QVNN_Advanced_Opt1.ini
// (NNOrbOptions; read at start-up, written back each time a window edits them), and the channel
// of the neural-net request, whose side values the senders below (the spectrum and composite
// windows, the main window's fast solutions) park before they send it. It reaches the composite
// context and through it every context below.

#include <string>

#include "composite/composite_context.h"
#include "foundation/outcome.h"
#include "neuralnet/auto_break.h"
#include "neuralnet/back_testing_run.h"
#include "neuralnet/back_testing_scenario.h"
#include "neuralnet/nn_settings.h"
#include "strategies/nn_request.h"

namespace neuralnet {

struct NeuralNetContext {
  explicit NeuralNetContext(composite::CompositeContext& Composite);
  NeuralNetContext(const NeuralNetContext&) = delete;
  NeuralNetContext& operator=(const NeuralNetContext&) = delete;

  foundation::FoundationContext& foundation;
  astro::AstroContext& astro;
  chartdata::ChartDataContext& chartdata;
  prices::PricesContext& prices;
  events::EventsContext& events;
  models::ModelsContext& models;
  strategies::StrategiesContext& strategies;
  spectrum::SpectrumContext& spectrum;
  composite::CompositeContext& composite;

  // ---- Settings ----
  // The rates of back-propagation, the linear model, the input noise and the sigmoid gain; the
  // options window edits them for the run (they are not stored).
  NNTrainingSettings training;
  // The orb-learning options and the file they are read from and written to (empty: the
  // program folder's QVNN_Advanced_Opt1.ini).
  NNOrbOptions orbs;
  std::string orbs_file;
  // The back-testing report's name and pictures ("Back Testing Options"; not stored).
  BTReportSettings bt_report;
  // The scenario the main window's back-testing commands work on: a scenario file chosen to run
  // is read into it, which keeps its Preview and CreatePictures switches.
  TBack_Testing_Info bt_scenario;
  // "Recalculate after" of the Auto Break Inspector (not stored).
  AutoBreakSettings auto_break;

  // ---- Run-time objects ----
  // The side values of the neural-net request (the spectrum context's channel, which the
  // senders fill).
  strategies::NNRequestChannel& request_channel;
};

// Reads the orb-learning options from the context's file (a missing file or key keeps the value).
void LoadNeuralNetSettings(NeuralNetContext& Context);
// Writes the orb-learning options to the context's file; called when a window changed them.
foundation::Outcome SaveOrbOptions(const NeuralNetContext& Context);

}  // namespace neuralnet

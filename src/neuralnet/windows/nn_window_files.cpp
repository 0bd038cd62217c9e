// The files and the commands of steps 1 and 2 of the neural-net window: saving and opening a
// whole net as three files, reading and saving its outputs and criteria, the outputs master, and
// the operations through which other code sets outputs and criteria.

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/predictor_form.h"
#include "models/find_dynamic.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_outputs_master.h"
#include "neuralnet/windows/nn_read_window.h"
#include "neuralnet/windows/nn_save_window.h"
#include "neuralnet/windows/nn_window.h"
#include "platform/message_loop.h"
#include "platform/path_resolver.h"
#include "platform/prompts.h"
#include "prices/price_series.h"

namespace neuralnet {

using foundation::MissingValue;

namespace {

// Name with its last extension replaced by Extension (".nn1"), or Extension appended.
std::string WithExtension(const std::string& Name, const std::string& Extension) {
  // QFileInfo's suffix is only what follows the last dot, and the extra 1 removes the dot itself:
  // "a/net.nn1" with ".hyp" becomes "a/net.hyp", while "net.v2" with ".nn1" becomes "net.nn1". A
  // name without a dot keeps its full length and gets Extension appended.
  const QFileInfo info(QString::fromStdString(Name));
  const QString base = info.suffix().isEmpty() ? info.filePath()
                                               : info.filePath().left(info.filePath().size() - info.suffix().size() - 1);
  return (base + QString::fromStdString(Extension)).toStdString();
}

// An empty extension just strips the suffix, which gives the bare name that SaveNetFiles and
// OpenNetFiles work from: "x.nn1" becomes "x".
std::string BaseOf(const std::string& Nn1File) { return WithExtension(Nn1File, ""); }

std::string NetFolder() { return foundation::ProgramFolder(foundation::NeuralNetFolder); }
std::string LibFolder() { return foundation::ProgramFolder(foundation::LibFolder); }

// mkpath also creates missing parent folders and leaves an existing folder as it is, so callers
// can run it before each dialog or save.
void MakeFolder(const std::string& Folder) { QDir().mkpath(QString::fromStdString(Folder)); }

// The static object lives until the program ends, so the returned reference stays valid for a
// caller without glyph settings of its own.
const foundation::GlyphSettings& DefaultGlyphs() {
  static const foundation::GlyphSettings glyphs{};
  return glyphs;
}

// The price file a net was trained on, as its header names it: the series' path (which holds
// the file's name), or its bare name when it has no path.
std::string PriceFileOf(const prices::TTime_Set& Prices) {
  // A path ending in a separator is a folder and needs the name added: "data/" with "dax.txt"
  // gives "data/dax.txt", while "data/dax.txt" is returned as it stands. Both kinds of slash
  // count.
  if (Prices.FilePath.empty()) return Prices.FileName;
  const char last = Prices.FilePath.back();
  return last == '/' || last == '\\' ? Prices.FilePath + Prices.FileName : Prices.FilePath;
}

std::string CreatedNow() {
  return foundation::CutToChars(QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss").toStdString(), 100);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The whole net

void TTQV_NN_Window::SaveNet() {
  // Nothing is saved while training runs or before the events are ready. Once NetFileName is set,
  // the dialogs are skipped and the net goes back to that file.
  if (!ws_ || !ws_->EventsReady || training_) return;
  std::string target = NetFileName;
  if (target.empty()) {
    MakeFolder(NetFolder());
    const std::optional<std::string> chosen =
        platform::SaveFileName("Save Neural Net", NetFolder(), "Neural Net (*.nn1)");
    if (!chosen || chosen->empty()) return;
    const double first = ws_->TimeAxis.Get(ws_->FirstBar);
    // The span from the first bar to the LBC, in days, seeds the suggested intervals: 100 days
    // gives a minimum of 66, an optimum of 100 and a maximum of 150. If either end is missing the
    // span is 0, and so are all three.
    const double days = Lbc() != MissingValue && first != MissingValue ? (Lbc() - first) / foundation::OneDay : 0;
    NNSaveFacts facts;
    facts.Created = QTime::currentTime().toString("hh:mm:ss").toStdString();
    facts.OptimalInterval = days;
    facts.MinInterval = 0.66 * days;
    facts.MaxInterval = 1.5 * days;
    // The header is written only after this dialog is accepted, so cancelling here or in the file
    // dialog leaves the net's facts unchanged.
    const std::optional<NNSaveFacts> edited = EditNetSaveFacts(this, facts);
    if (!edited) return;
    NeuralNetHeader& h = ws_->Net->Header;
    h.Author = foundation::CutToChars(edited->Author, 100);
    h.Created = foundation::CutToChars(edited->Created, 100);
    h.Strategy = edited->Strategy;
    h.RetrainSteps = edited->RetrainSteps;
    h.Memo = foundation::CutToChars(edited->Memo, 1500);
    h.MinInterval = edited->MinIntervalValue();
    h.OptInterval = edited->OptimalInterval;
    h.MaxInterval = edited->MaxIntervalValue();
    target = WithExtension(*chosen, ".nn1");
  }
  // The base goes on without its extension, because a net is stored as several files that share
  // one name.
  SaveNetTo(BaseOf(target));
}

void TTQV_NN_Window::SaveNetTo(const std::string& Base) {
  NeuralNetHeader& h = ws_->Net->Header;
  const prices::TTime_Set& prices = links_.Model->Prices();
  // The price file and the training range are taken afresh on every save, so a net saved again
  // under its old name describes the current data and LBC and not those of its first save.
  h.PriceFile = foundation::CutToChars(PriceFileOf(prices), 255);
  h.FirstTrainingT = ws_->TimeAxis.Get(ws_->FirstBar);
  h.TrainingEndT = Lbc();
  // The status text is put back whether or not the save succeeds; a failure is told in a message
  // box instead.
  const std::string kept = foundation::CutToChars(Status(2), 70);
  SetStatus(2, "Saving NN : " + Base + ".nn1");
  const foundation::Outcome saved = ws_->SaveNetFiles(Base);
  SetStatus(2, kept);
  if (!saved) platform::MessageBox(saved.message(), "");
  RefreshInputList();
}

void TTQV_NN_Window::AutoSaveNet() {
  // Borrowed by reference, so the assignments below change the live net's header until the copy is
  // put back.
  NeuralNetHeader& h = ws_->Net->Header;
  // The autosave's facts are its file's only: the header the user's own save writes comes back.
  const NeuralNetHeader kept_header = h;
  h.Author = "AutoSave";
  h.Created = CreatedNow();
  h.Strategy = {};
  h.RetrainSteps = 10000;
  h.Memo = "";
  h.MinInterval = h.OptInterval = h.MaxInterval = 0;
  MakeFolder(NetFolder());
  // The base name is fixed, so every autosave goes to the same files.
  const std::string base = NetFolder() + "AutoSave";
  const prices::TTime_Set& prices = links_.Model->Prices();
  h.PriceFile = foundation::CutToChars(PriceFileOf(prices), 255);
  h.FirstTrainingT = ws_->TimeAxis.Get(ws_->FirstBar);
  h.TrainingEndT = Lbc();
  const std::string kept = Status(2);
  SetStatus(2, "Saving NN : " + base);
  const foundation::Outcome saved = ws_->SaveNetFiles(base);
  // This has to follow SaveNetFiles, which writes the temporary facts, and it runs before the
  // outcome is tested, so a failed autosave restores the header too.
  h = kept_header;
  // A failed autosave is said in the status line; the training goes on.
  if (saved) {
    SetStatus(2, kept);
  } else {
    SetStatus(2, "AutoSave failed: " + saved.message());
    panel1_->setText(QString::fromStdString("AutoSave failed: " + saved.message()));
  }
  // Handles the pending window events, so the new status text can be painted before control
  // returns to the caller.
  platform::ProcessMessages();
}

void TTQV_NN_Window::OpenNet() {
  if (!ws_ || training_) return;
  const double first = ws_->TimeAxis.Get(0);
  // Days from the first entry of the time axis to the LBC, or 0 when either is missing; the dialog
  // receives it as the span of the current data.
  const double span = first != MissingValue && Lbc() != MissingValue ? (Lbc() - first) / foundation::OneDay : 0;
  const std::optional<NNReadChoice> choice = ShowReadNNDialog(this, links_.TimeToText, span);
  if (!choice || choice->File.empty()) return;
  OpenNetFile(choice->File, choice->AsTemplate);
}

void TTQV_NN_Window::OpenNetFile(const std::string& Nn1File, bool AsTemplate) {
  const std::string kept = foundation::CutToChars(Status(2), 70);
  SetStatus(2, OpenedNetStepsText);
  panel1_->setText(OpenedNetStepsText);
  // On failure the old status comes back and the method returns before it touches the controls or
  // NetFileName.
  const foundation::Outcome opened = ws_->OpenNetFiles(BaseOf(Nn1File), CurrentInputSettings());
  if (!opened) {
    SetStatus(2, kept);
    panel1_->clear();
    platform::MessageBox(opened.message(), "");
    return;
  }
  RefreshOutputList();
  // The index is looked up again from the LBC's time, before the run below starts.
  ws_->LbcIndex = ws_->LbcIndexOf(Lbc());
  group_box2_->show();
  combo_box1_->setCurrentIndex(ModelChoice(ws_->Net->Header));
  if (AsTemplate) spin_edit2_->setValue(0);
  check_box_show_nn_->setChecked(ws_->Net->Header.TrainNet != 0);
  check_box_show_bb_->setChecked(ws_->Net->Header.TrainLinear != 0);
  // The net counts as trained; the short run computes its inputs.
  ws_->StepsSinceBuild = 3000;
  // ws_ is tested again after this run, before anything else uses it.
  SpeedButton1Click(true);
  if (!ws_) return;
  CalculateFullForecast();
  if (ws_->Net->Header.TrainNet == 0) check_box_show_bb_->setChecked(true);
  // A negative FrameColor means that no colour is imposed. Otherwise the first output takes it in
  // place of the one read from the file.
  if (!ws_->Outputs.empty() && FrameColor >= 0) ws_->Outputs[0]->NNColor = FrameColor;
  SetStatus(2, kept);
  panel1_->setText(QString::fromStdString("Opened " + QFileInfo(QString::fromStdString(Nn1File)).fileName().toStdString() +
                                          " after 10 training steps"));
  // Set only after a successful open. From here on SaveNet writes to this name without asking.
  NetFileName = Nn1File;
  FillStopCheckList();
  ShowTopology();
  ShowSizeInfo();
  RefreshInputList(true);
  RepaintChart();
  RepaintViews();
}

// ---------------------------------------------------------------------------------------------
// Outputs

void TTQV_NN_Window::SpeedButton13Click() {
  MakeFolder(LibFolder());  // the dialog lists the library folder
  const std::optional<std::string> name = platform::OpenFileName("Read NN Price Events", LibFolder(), "NN Outputs (*.nn_out)");
  if (!name || name->empty()) return;
  if (const foundation::Outcome o = ReadOutputsFile(*name, links_.Model->Prices(), ws_->TimeAxis, ws_->Outputs); !o) {
    platform::MessageBox(o.message(), "");
    return;
  }
  if (!ws_->Outputs.empty() && FrameColor >= 0) ws_->Outputs[0]->NNColor = FrameColor;
  OutputsChanged();
}

void TTQV_NN_Window::SpeedButton14Click() {
  MakeFolder(LibFolder());  // the dialog lists the library folder
  const std::optional<std::string> name = platform::SaveFileName("Save NN Price Events", LibFolder(), "NN Outputs (*.nn_out)");
  if (!name || name->empty()) return;
  // The extension is forced, so "events.txt" is saved as "events.nn_out", and the closing message
  // shows the name really used.
  const std::string file = WithExtension(*name, ".nn_out");
  if (const foundation::Outcome o = WriteOutputsFile(file, ws_->Outputs); !o) {
    platform::MessageBox(o.message(), "");
    return;
  }
  platform::MessageBox("File " + file + " has been created!", "");
}

void TTQV_NN_Window::SpeedButton3Click() {
  // The command also refuses when its button is disabled or hidden, whichever way the handler was
  // called.
  if (!speed_button3_->isEnabled() || !speed_button3_->isVisible() || !ws_) return;
  OutputsMasterContext context;
  // The context only points to the prices and the time axis; it lives no longer than this call.
  context.Prices = &links_.Model->Prices();
  context.Times = &ws_->TimeAxis;
  context.ViewFrom = links_.Model->StartTime;
  context.ViewTo = links_.Model->EndTime;
  context.Zigzag = links_.Zigzag;
  context.TimeToText = links_.TimeToText;
  const std::optional<OutputEventDefinition> d = EditOutputDefinition(this, context, ws_->OutputCount());
  if (!d) return;
  ws_->Outputs.push_back(std::make_unique<TStockEventStruct>(links_.Model->Prices(), *d, ws_->TimeAxis));
  // A size of 1 means the new output is the first one, and only the first takes the frame's
  // colour.
  if (ws_->Outputs.size() == 1 && FrameColor >= 0) ws_->Outputs[0]->NNColor = FrameColor;
  OutputsChanged();
}

void TTQV_NN_Window::SpeedButton4Click() {
  const int row = check_list_box1_->currentRow();
  // The list row is used directly as the index into Outputs, so both must keep the same order.
  // With no row selected currentRow is -1 and nothing is removed.
  if (row < 0 || row >= ws_->OutputCount()) return;
  ws_->Outputs.erase(ws_->Outputs.begin() + row);
  OutputsChanged();
}

void TTQV_NN_Window::SpeedButton5Click() {
  ClearOutputs();
  OutputsChanged();
}

void TTQV_NN_Window::SetOutput(const OutputEventDefinition& Definition) {
  // The test is >= 0 because 0 is a valid colour, black; only a negative FrameColor falls back to
  // the definition's own line colour.
  SetSingleOutput(Definition, links_.Model->Prices(), ws_->TimeAxis, FrameColor >= 0 ? FrameColor : Definition.NN_Line_Color,
                  ws_->Outputs);
  // Cleared before the rebuild, since the events belonged to the former output; SaveNet refuses
  // for as long as this is false.
  ws_->EventsReady = false;
  RefreshOutputList();
  RebuildNet();
  ShowTopology();
}

void TTQV_NN_Window::ApplyOutputColors() {
  if (ws_->Outputs.empty()) return;
  const int32_t colour = foundation::QColorToBgr(shape1_->BrushColor());
  ws_->Outputs[0]->NNColor = colour;
  // The linear colour follows only when the linear line is shown alone. In every other case the
  // chosen colour belongs to the net's line.
  if (!check_box_show_nn_->isChecked() && check_box_show_bb_->isChecked()) ws_->Outputs[0]->LinColor = colour;
  RefreshOutputList();
  RepaintChart();
  RepaintViews();
}

void TTQV_NN_Window::ShowOutputColor() {
  if (ws_->Outputs.empty()) return;
  const TStockEventStruct& out = *ws_->Outputs[0];
  // The same rule as in ApplyOutputColors, read the other way, so the colour box shows the field
  // that a new choice would change.
  const int32_t colour = !check_box_show_nn_->isChecked() && check_box_show_bb_->isChecked() ? out.LinColor : out.NNColor;
  shape1_->SetBrushColor(foundation::BgrToQColor(colour));
  if (host_) host_->OnMessage(foundation::MsgProjectionColor, 0, colour);
}

// ---------------------------------------------------------------------------------------------
// Criteria

void TTQV_NN_Window::SpeedButton15Click() {
  MakeFolder(LibFolder());  // the dialog lists the library folder
  const std::optional<std::string> name = platform::OpenFileName("Read NN Criteria", LibFolder(), "NN Inputs (*.hyp)");
  if (!name || name->empty()) return;
  // The file is read into a list of its own, so a failed load leaves the present criteria
  // untouched.
  models::TEvList read;
  if (const foundation::Result<int32_t> r = read.LoadFromFile(*name, ""); !r) {
    platform::MessageBox(r.outcome().message(), "");
    return;
  }
  const InputSettings settings = CurrentInputSettings();
  ws_->Criteria.Assign(read);
  // The orbs are set before NewInputs, so the inputs are made from criteria that already carry
  // them.
  ws_->Criteria.SetDefaultOrbs(1, settings.Events, settings.OrbFigure.OrbFigureExpCoef);
  ws_->NewInputs(settings);
  CriteriaChanged();
}

void TTQV_NN_Window::SpeedButton16Click() {
  MakeFolder(LibFolder());  // the dialog lists the library folder
  const std::optional<std::string> name = platform::SaveFileName("Save NN Criteria", LibFolder(), "NN Inputs (*.hyp)");
  if (!name || name->empty()) return;
  const std::string file = WithExtension(*name, ".hyp");
  if (const foundation::Outcome o = ws_->Criteria.SaveToFile(file, ""); !o) {
    platform::MessageBox(o.message(), "");
    return;
  }
  platform::MessageBox("File " + file + " has been created!", "");
}

void TTQV_NN_Window::TakeCriteriaFromGlobalList() {
  if (links_.ModelClipboard) TakeCriteria(*links_.ModelClipboard);
}

void TTQV_NN_Window::TakeCriteria(const models::TEvList& Model) {
  // The outcome is kept and reported last: the controls and lists are refreshed even when the
  // reset fails, and the message box appears over an up-to-date window.
  const foundation::Outcome o =
      ws_->ResetCriteria(Model, CurrentInputSettings(), links_.Glyphs ? *links_.Glyphs : DefaultGlyphs());
  check_box_show_nn_->setChecked(true);
  check_box_show_bb_->setChecked(true);
  // The net no longer matches the file it came from, so the next SaveNet asks for a name.
  NetFileName.clear();
  group_box2_->show();
  combo_box1_->setCurrentIndex(ModelChoice(ws_->Net->Header));
  FillStopCheckList();
  RefreshInputList(true);
  ShowTopology();
  ShowSizeInfo();
  if (!o) platform::MessageBox(o.message(), "");
}

void TTQV_NN_Window::SetHiddenUnits(int32_t Count) {
  // The count is stored in the header first, because the rebuild works on the net that holds it.
  ws_->Net->Header.Hidden1 = Count;
  RebuildNet();
}

// ---------------------------------------------------------------------------------------------
// The cursor

void TTQV_NN_Window::ShiftLbc(int32_t Bars) {
  foundation::TPredictorProfile* profile = links_.Profile;
  const prices::TTime_Set& prices = links_.Model->Prices();
  if (!profile || prices.Count() == 0 || profile->TrainingEnd() == MissingValue) return;
  // Bars are numbered from 1, so the last one is Bar(Count()); the check for an empty series above
  // must come first.
  const double first = prices.Bar(1).Time, last = prices.Bar(prices.Count()).Time;
  const double t = profile->TrainingEnd();
  if (Bars > 0 && t >= last) return;
  // Bars is negative here, so the sum is the target time. With the LBC two ticks after the first
  // bar, -2 lands on that bar and is allowed, while -3 falls before it and is refused.
  if (Bars < 0 && t + Bars * prices.Tick < first) return;
  // The profile must be moved first, as LbcMoved reads the new time from it.
  profile->ShiftTrainingEnd(Bars);
  LbcMoved();
}

void TTQV_NN_Window::LbcMoved() {
  const foundation::TPredictorProfile* profile = links_.Profile;
  if (!profile || Closing) return;
  // A missing training end skips only the status text; the other windows are still told.
  if (links_.TimeToText && profile->TrainingEnd() != MissingValue)
    SetStatus(1, "LBC: " + links_.TimeToText(profile->TrainingEnd()));
  // The same event goes out under two message codes, so that forms listening to either one learn
  // of the move.
  foundation::BroadcastToForms(foundation::MsgChartChanged, foundation::LearningIntervalMoved, 0);
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::LearningIntervalMoved, 0);
  RepaintChart();
}

}  // namespace neuralnet

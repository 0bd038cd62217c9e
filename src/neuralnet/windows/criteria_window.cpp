/*
 * Builds the dialog and runs its commands against the window's own Criteria list. An adding
 * command runs a modal master or chooser first, hands the result to a function that puts events
 * into Criteria, and ends in Added(), which ensures the static-cycle event and refills the list
 * box. RefreshCommands() derives the enabled buttons and the count from Criteria and the current
 * row; it runs after every refill, on row changes and from a 500 ms timer. EditCriteria() copies
 * the caller's list in before the dialog runs and copies it back on OK, so Cancel leaves the
 * caller's list as it was.
 */
#include "neuralnet/windows/criteria_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/input_masters.h"
#include "neuralnet/windows/input_masters_windows.h"
#include "neuralnet/windows/standard_library_window.h"
#include "platform/clipboard.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/price_series.h"

namespace neuralnet {

using foundation::MakeControl;

namespace {

// An empty hint makes the caption double as the tooltip. The expanding width lets the buttons of
// one row share its space evenly.
QToolButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint = {}) {
  auto* b = MakeControl<QToolButton>(parent, name, text);
  b->setToolTip(hint.isEmpty() ? text : hint);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return b;
}

// The items were created with another parent; setParent moves them into the box, which then owns
// them. Their order in the braces is their order on screen.
QGroupBox* Group(QWidget* parent, const char* name, const QString& title, std::initializer_list<QWidget*> items) {
  auto* g = MakeControl<QGroupBox>(parent, name);
  g->setTitle(title);
  auto* v = new QVBoxLayout(g);
  v->setContentsMargins(4, 4, 4, 4);
  for (QWidget* w : items) {
    w->setParent(g);
    v->addWidget(w);
  }
  return g;
}

// A master shown modally beside the pointer with the font of Font's window; true on OK.
bool ShowMaster(QDialog& Master, const QWidget* Font) {
  // Callers pass either the window itself or its window(); for a top-level dialog these are the
  // same widget, so the masters get the same font either way.
  if (Font) Master.setFont(Font->font());
  foundation::PlaceNearCursor(&Master, true, true);
  return Master.exec() == QDialog::Accepted;
}

std::string LibFolder() { return foundation::ProgramFolder(foundation::LibFolder); }

}  // namespace

// Links is copied, but the objects its pointers name are not, so they have to outlive the window.
// Criteria is still empty here, which is why the list box is filled in showEvent and not at the
// end of the constructor.
TTQV_NN_Inputs::TTQV_NN_Inputs(const CriteriaWindowLinks& Links, QWidget* parent) : TAjustXYForm(parent), links_(Links) {
  setObjectName("TQV_NN_Inputs");
  setWindowTitle("Мастер критерий для нейросети");
  auto* outer = new QHBoxLayout(this);

  // The inputs with their commands.
  auto* inputs = MakeControl<QGroupBox>(this, "GroupBox1");
  inputs->setTitle("События нейросети");
  auto* iv = new QVBoxLayout(inputs);
  auto* row = new QHBoxLayout;
  auto* open = Button(inputs, "SpeedButton1", "Открыть", "Open");
  save_ = Button(inputs, "SpeedButton2", "Сохранить", "Save");
  delete_ = Button(inputs, "SpeedButton3", "Удалить", "Delete");
  delete_all_ = Button(inputs, "SpeedButton4", "Удалить все", "Delete All");
  auto* from_clip = Button(inputs, "BitBtn3", "Из буфф. зоны", "from Events Clipboard");
  auto* to_clip = Button(inputs, "SpeedButtonClip", "cl->", "Copy the events to the clipboard as text");
  for (QWidget* w : {open, save_, delete_, delete_all_, from_clip, to_clip}) row->addWidget(w);
  iv->addLayout(row);
  list_ = MakeControl<QListWidget>(inputs, "ListBox1");
  list_->setMinimumSize(380, 360);
  iv->addWidget(list_, 1);
  panel4_ = MakeControl<QLabel>(inputs, "Panel4");
  iv->addWidget(panel4_);
  outer->addWidget(inputs, 3);

  // The categories.
  auto* cats = MakeControl<QGroupBox>(this, "GroupBox2");
  cats->setTitle("Категории событий нейросети");
  auto* cv = new QVBoxLayout(cats);
  auto* library = Button(cats, "SpeedButton5", "Библиотека стандартных моделей", "Standard Models Library");
  auto* autoregression = Button(cats, "SpeedButton9", "Авторегрессия", "Autoregression");
  auto* bar = Button(cats, "SpeedButton10", "Пропорции ценового бара", "Price Bar Proportions");
  auto* structure = Button(cats, "SpeedButton17", "Структура ценового бара", "Price Bar Structure");
  structure->setEnabled(false);
  auto* spectrum = Button(cats, "SpeedButton13", "Извлечь циклы из Спектрума", "Extract Cycles from Spectrum");
  spectrum->setEnabled(false);
  spectrum->setToolTip("Extract Cycles from Spectrum: not available yet");
  auto* seasonal = Button(cats, "SpeedButton14", "Сезонные циклы", "Seasonal Cycles");
  auto* divisors = Button(cats, "BitBtn5", "Fractal Dynamic", "Fractal Dynamic");
  auto* wavelets = Button(cats, "BitBtn6", "Regular Wavelet", "Regular Wavelet");
  auto* astro_cycles = Button(cats, "SpeedButton7", "Астрономические циклы", "Astronomical Cycles");
  auto* astrology = Button(cats, "SpeedButton6", "Астрология", "Astrology");
  auto* fundamentals = Button(cats, "BitBtn4", "Фундаментальные факторы", "Fundamentals");
  fundamentals->setEnabled(false);
  cv->addWidget(Group(cats, "GroupBox3", "Библиотека моделей", {library}));
  cv->addWidget(Group(cats, "GroupBox4", "События цены (Fuzzy Logic + Нейросеть) ", {autoregression, bar, structure}));
  cv->addWidget(Group(cats, "GroupBox5", "Циклы", {spectrum, seasonal, divisors, wavelets, astro_cycles}));
  cv->addWidget(Group(cats, "GroupBox6", "Астрология", {astrology}));
  cv->addWidget(Group(cats, "GroupBox7", "Фундаментальные факторы", {fundamentals}));
  cv->addStretch(1);
  auto* buttons = new QHBoxLayout;
  auto* ok = MakeControl<QPushButton>(cats, "BitBtn1", "OK");
  auto* cancel = MakeControl<QPushButton>(cats, "BitBtn2", "Отмена");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  cv->addLayout(buttons);
  outer->addWidget(cats, 2);

  // Both buttons lead to Generator(), which needs this callback. It tests the callback again,
  // because it is public and can be called without the buttons.
  if (!links_.ChooseCriteria) {
    for (QToolButton* b : {astro_cycles, astrology}) b->setEnabled(false);
  }

  auto* save_menu = new QMenu(this);
  save_menu->addAction("Save as Events File (*.hyp)", this, [this] { SaveModel(false); });
  save_menu->addAction("Save as PROTECTED Events File (*.hpp)", this, [this] { SaveModel(true); });
  // popup() returns at once, so saving starts later from the chosen action: false writes a plain
  // .HYP file, true a protected .HPP file.
  connect(save_, &QToolButton::clicked, this, [this, save_menu] { save_menu->popup(QCursor::pos()); });
  connect(open, &QToolButton::clicked, this, [this] { OpenModel(); });
  connect(delete_, &QToolButton::clicked, this, [this] { DeleteSelected(); });
  connect(delete_all_, &QToolButton::clicked, this, [this] { DeleteAll(); });
  connect(from_clip, &QToolButton::clicked, this, [this] { FromClipboard(); });
  connect(to_clip, &QToolButton::clicked, this, [this] { ToClipboard(); });
  connect(library, &QToolButton::clicked, this, [this] { StandardLibrary(); });
  connect(autoregression, &QToolButton::clicked, this, [this] { AutoRegression(); });
  connect(bar, &QToolButton::clicked, this, [this] { PriceBar(); });
  connect(divisors, &QToolButton::clicked, this, [this] { Divisors(); });
  connect(wavelets, &QToolButton::clicked, this, [this] { Wavelets(); });
  connect(seasonal, &QToolButton::clicked, this, [this] { Seasonal(); });
  connect(astro_cycles, &QToolButton::clicked, this, [this] { Generator(true); });
  connect(astrology, &QToolButton::clicked, this, [this] { Generator(false); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Connected only after the buttons and the count label exist, since RefreshCommands() uses them
  // without a null check. The same holds for the timer below.
  connect(list_, &QListWidget::currentRowChanged, this, [this] { RefreshCommands(); });

  // Criteria is public and may change without a call to RefreshList(). The timer brings the
  // buttons and the count up to date within half a second, but it doesn't refill the list box.
  timer1_ = new QTimer(this);
  timer1_->setInterval(500);
  connect(timer1_, &QTimer::timeout, this, [this] { RefreshCommands(); });
  timer1_->start();
}

// The criteria are assigned between construction and exec(), so the first show is the earliest
// moment the list can be filled. A later show refills it again.
void TTQV_NN_Inputs::showEvent(QShowEvent* e) {
  RefreshList();
  TAjustXYForm::showEvent(e);
}

// DeleteSelected() uses the row number as the index in Criteria, so the lines have to stay one per
// event and in the same order. Clearing the box drops the current row; a caller that wants a
// selection must set it afterwards.
void TTQV_NN_Inputs::RefreshList() {
  std::vector<std::string> lines;
  Criteria.ListTexts(lines, links_.EventTexts());
  list_->clear();
  for (const std::string& l : lines) list_->addItem(QString::fromStdString(l));
  RefreshCommands();
}

void TTQV_NN_Inputs::RefreshCommands() {
  const bool any = Criteria.Count() > 0;
  delete_->setEnabled(list_->currentRow() >= 0);
  delete_all_->setEnabled(any);
  // A protected model can't be saved from here, in either format, and neither can an empty list.
  // DeleteAll() and OpenModel() reset the flag.
  save_->setEnabled(any && !Criteria.ProtectedModel);
  panel4_->setText(QString::number(Criteria.Count()));
}

// The event is ensured before the refill so that it shows up in the list and in the count. Glyphs
// is dereferenced without a test, which is why the links call it required.
void TTQV_NN_Inputs::Added() {
  Criteria.EnsureStaticCycleEvent(*links_.Glyphs);
  RefreshList();
}

void TTQV_NN_Inputs::OpenModel() {
  const std::optional<std::string> file = platform::OpenFileName("Open", LibFolder(), "Events File|*.HYP");
  // Cancelling the file dialog returns before Clear(), so the present list survives. Once a file
  // is chosen the old list is gone, even when reading then fails.
  if (!file) return;
  Criteria.Clear();
  // Reset before the load, so the former list's flag can't linger and a flag set while loading
  // would not be overwritten.
  Criteria.ProtectedModel = false;
  if (const auto read = Criteria.LoadFromFile(*file, ""); !read) platform::MessageBox(read.outcome().message());
  Added();
}

void TTQV_NN_Inputs::SaveModel(bool Protected) {
  const std::optional<std::string> file = platform::SaveFileName(
      "Save", LibFolder(), Protected ? "Protected Events File|*.HPP" : "Events File|*.HYP");
  if (!file) return;
  std::string header;
  platform::InputQuery("Type Model Header", "Header", header);
  Criteria.Header = header;
  // SaveToFile gets the wanted format through the model's own flag, so the flag is switched for
  // the write and put back whether or not it succeeded. Without the restore, saving a protected
  // copy would leave the edited list protected and RefreshCommands() would disable Save.
  const bool was = Criteria.ProtectedModel;
  Criteria.ProtectedModel = Protected;
  const foundation::Outcome o = Criteria.SaveToFile(foundation::WithExtension(*file, Protected ? ".HPP" : ".HYP"), "");
  Criteria.ProtectedModel = was;
  if (!o) platform::MessageBox(o.message());
}

void TTQV_NN_Inputs::DeleteSelected() {
  const int row = list_->currentRow();
  if (row < 0) return;
  Criteria.Delete(row);
  Added();
  // The refill dropped the selection, so the same row is chosen again, or the last one when the
  // end was deleted. With 5 events, deleting row 4 leaves 4 lines and selects min(4, 3) = 3;
  // deleting row 1 selects row 1 again. The count is read after Added(), as that may have put an
  // event in.
  if (list_->count() > 0) list_->setCurrentRow(std::min(row, list_->count() - 1));
}

// This calls RefreshList() and not Added(), so no static-cycle event is put back and the list
// stays empty.
void TTQV_NN_Inputs::DeleteAll() {
  Criteria.Clear();
  Criteria.ProtectedModel = false;
  RefreshList();
}

// The clipboard model takes the place of the present list instead of being added to it. The
// protection flag is copied in a separate step, as EditCriteria() does too.
void TTQV_NN_Inputs::FromClipboard() {
  if (!links_.ModelClipboard) return;
  Criteria.Assign(*links_.ModelClipboard);
  Criteria.ProtectedModel = links_.ModelClipboard->ProtectedModel;
  Added();
}

void TTQV_NN_Inputs::ToClipboard() {
  platform::ProcessMessages();
  // When the text can't be made, the system clipboard keeps its former content and no message
  // appears.
  if (const auto text = Criteria.SaveToText("")) platform::SetClipboardText(*text);
  platform::ProcessMessages();
}

void TTQV_NN_Inputs::StandardLibrary() {
  if (RunStandardLibrary(this, Criteria)) Added();
}

// The other masters follow this pattern: the dialog lives on the stack, Cancel returns before
// Criteria is touched, and Value() reads the controls after exec() while they still exist. The 2
// limits the lag spin box to 1 and 2.
void TTQV_NN_Inputs::AutoRegression() {
  TSS_S50_AddPrice3_QV master(2, this);
  if (!ShowMaster(master, this)) return;
  BuildAutoRegressionEvents(master.Value(), &Criteria);
  Added();
}

void TTQV_NN_Inputs::PriceBar() {
  TSS_S50_AddPrice1_QV master(this);
  if (!ShowMaster(master, window())) return;
  BuildPriceBarEvents(master.Value(), &Criteria);
  Added();
}

void TTQV_NN_Inputs::Divisors() {
  // The recommendation is half the longest segment in whole bars: 1001 bars give 500. Without
  // prices it reads 0. The dialog shows the text only while intraday counting is chosen.
  const int32_t bars = links_.Prices ? links_.Prices->MaxBarsInSegment : 0;
  TSS_S50_AddPrice10_QV master(QString("Recommend %1").arg(bars / 2), this);
  if (!ShowMaster(master, this)) return;
  BuildDivisorEvents(master.Value(), &Criteria);
  Added();
}

void TTQV_NN_Inputs::Wavelets() {
  // The factor turns Tick into days, so a Tick of 1/36525 makes a bar one day long. Without prices
  // a bar counts as one day, and the dialog's minimum in ticks is then a minimum in days.
  const double bar_days = links_.Prices ? links_.Prices->Tick * 36525.0 : 1.0;
  TSS_S50_InteractCycles master(links_.Committee, bar_days, this);
  if (!ShowMaster(master, window())) return;
  BuildWaveletEvents(master.Periods(), master.Value(), &Criteria);
  Added();
}

void TTQV_NN_Inputs::Seasonal() {
  TQV_NN_Inputs_Sesonal master(this);
  if (!ShowMaster(master, this)) return;
  // The template is asked for only after OK, so it reflects the state of its source at that
  // moment. Without one, a default calendar record is built from the glyph settings.
  const events::EventRecord calendar = links_.CalendarTemplate ? links_.CalendarTemplate()
                                                               : events::DefaultEventRecord(events::KindCalendar, *links_.Glyphs);
  BuildSeasonalEvents(master.Value(), calendar, &Criteria);
  Added();
}

void TTQV_NN_Inputs::Generator(bool CyclePagesOnly) {
  if (!links_.ChooseCriteria) return;
  // The chooser fills a separate list, so a cancelled run can't leave half its events in Criteria.
  // On success they are appended one by one and the present events stay.
  models::TEvList generated;
  if (!links_.ChooseCriteria(this, generated, CyclePagesOnly)) return;
  for (const models::ModelEventItem& item : generated.Items()) AppendMasterEvent(Criteria, item.Event);
  Added();
}

bool EditCriteria(QWidget* Parent, const CriteriaWindowLinks& Links, models::TEvList& Criteria) {
  TTQV_NN_Inputs window(Links, Parent);
  if (Parent) window.setFont(Parent->font());
  foundation::PlaceNearCursor(&window, true, true);
  // Has to come before exec(), because showing the window fills the list box from this copy.
  window.Criteria.Assign(Criteria);
  window.Criteria.ProtectedModel = Criteria.ProtectedModel;
  if (window.exec() != QDialog::Accepted) return false;
  Criteria.Assign(window.Criteria);
  Criteria.ProtectedModel = window.Criteria.ProtectedModel;
  return true;
}

}  // namespace neuralnet

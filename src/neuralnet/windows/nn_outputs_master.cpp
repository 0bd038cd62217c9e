/*
 * Lets the user define one output event of a neural net and try it on the loaded prices before
 * accepting it. Each of the three pages (price change in percent, turning points, price index) has
 * a Try method that fills the shared definition, computes a result from it and repaints the
 * preview. A result is either a list of event bars or a curve, and which form is expected depends
 * on the page and the turning-point button. OK is enabled only while the last result has the
 * expected form and contains something usable, so a definition must be tried before it can be
 * accepted.
 */
#include "neuralnet/windows/nn_outputs_master.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "foundation/break_key.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/show_failure.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "platform/path_resolver.h"
#include "prices/price_series.h"
#include "prices/windows/index_selector_frame.h"
#include "prices/windows/number_input.h"
#include "prices/work_column.h"

namespace neuralnet {

using foundation::MakeControl;
using foundation::MissingValue;

namespace {

// The message code the index frame broadcasts on a change.
constexpr int IndexFrameCode = 0x577;

// The position in the table is the id of the turning-point button. Long ends with an open bracket
// that TryTurningPoints() closes: a threshold text of 5.00 gives "TOP point (5.00%)".
struct TurningKind {
  int32_t Kind;
  const char* Long;
  const char* Short;
};
// By the button down: tops, bottoms, absolute trend changes, trend changes, detrended zigzag.
constexpr TurningKind TurningKinds[] = {
    {2, "TOP point (", "Trend->TOP "},
    {3, "BOTTOM point (", "Trend->BOTTOM "},
    {10, "Abs Trend changes (", "Abs Trend Changes "},
    {11, "Trend changes (", "Trend Changes "},
    {12, "Detr Zigzag (", "Detr Zigzag "},
};

// A curve's result is usable once it reaches exactly 1 or -1 at some bar.
bool CurveReachesOne(const astro::TDArray& Curve) {
  // The comparison is exact, so a curve that peaks at 0.99 is refused. An empty curve runs no step
  // and is refused too.
  for (int32_t i = Curve.Lo(); i <= Curve.Hi(); ++i)
    if (const double v = Curve.GetValue(i); v == 1 || v == -1) return true;
  return false;
}

}  // namespace

// The kinds 0 to 11 without the big changes; the constructor hands this set to the index frame.
foundation::ObjectSet OutputIndexKinds() {
  foundation::ObjectSet kinds;
  for (int k = 0; k <= 11; ++k)
    if (k != prices::IndexKindBigChanges) kinds.Include(k);
  return kinds;
}

// SaveDefaults() and LoadDefaults() both take the path from here, so they cannot drift apart.
std::string OutputsMasterSettingsFile() { return foundation::ProgramFolder(foundation::IniFolder) + "NN_Outputs_Def.ini"; }

// Builds the pages, the preview and the buttons first and connects the signals last. The page is
// switched to the index page before the preview and OK exist, so a page-change handler connected
// earlier would reach for missing widgets. Saved defaults are not read here but when the window is
// shown.
TDSS_50Add_New::TDSS_50Add_New(const OutputsMasterContext& Context, int32_t OutputIndex, QWidget* parent)
    : TAjustXYForm(parent), context_(Context), output_index_(OutputIndex) {
  setObjectName("DSS_50Add_New");
  setWindowTitle("Мастер событий цены (Индикаторы)");
  auto* layout = new QVBoxLayout(this);
  pages_ = MakeControl<QTabWidget>(this, "PageControl1");

  auto* upDown = MakeControl<QWidget>(pages_, "TabSheet1");
  auto* ug = new QGridLayout(upDown);
  up_down_ = MakeControl<QComboBox>(upDown, "ComboBox1");
  up_down_->addItems({"Вверх", "Вниз"});
  percent_ = new prices::NumberInput("NumInp1", 0, 100, 4, 3, upDown);
  compare_ = MakeControl<QComboBox>(upDown, "ComboBox3");
  compare_->addItems({"Close с предыдущим Close", "Open и Close"});
  points_ = MakeControl<QLabel>(upDown, "StaticText1");
  auto* tryUpDown = MakeControl<QPushButton>(upDown, "BitBtn1", "Выполнить!");
  // The page's own button stays hidden but connected; the visible button below the preview runs
  // the method of whichever page is open. The other two pages do the same.
  tryUpDown->hide();
  ug->addWidget(new QLabel("Изм. цены", upDown), 0, 0);
  ug->addWidget(up_down_, 0, 1);
  ug->addWidget(new QLabel("на", upDown), 0, 2);
  ug->addWidget(percent_, 0, 3);
  ug->addWidget(new QLabel("%", upDown), 0, 4);
  ug->addWidget(new QLabel("Сравнить", upDown), 1, 0);
  ug->addWidget(compare_, 1, 1, 1, 4);
  ug->addWidget(points_, 2, 0, 1, 5);
  ug->setRowStretch(3, 1);
  pages_->addTab(upDown, "Вверх/Вниз в%");

  auto* turning = MakeControl<QWidget>(pages_, "TabSheet2");
  auto* tv = new QVBoxLayout(turning);
  auto* kindsBox = new QGroupBox("Виды поворотных точек", turning);
  auto* kb = new QHBoxLayout(kindsBox);
  tp_kinds_ = new QButtonGroup(this);
  tp_kinds_->setExclusive(true);
  const char* names[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"};
  const char* hints[] = {"TOP", "BOTTOM", "Abs Trend Changes", "Trend Changes", "Detr Zigzag"};
  for (int i = 0; i < 5; ++i) {
    auto* b = MakeControl<QToolButton>(kindsBox, names[i], hints[i]);
    b->setCheckable(true);
    // The id i must match the row in TurningKinds and the button numbers tested in IsCurveKind().
    tp_kinds_->addButton(b, i);
    kb->addWidget(b);
  }
  tp_kinds_->button(4)->setChecked(true);
  tv->addWidget(kindsBox);
  auto* tryTurning = MakeControl<QPushButton>(turning, "BitBtn4", "Выполнить!");
  tryTurning->hide();
  tv->addStretch(1);
  pages_->addTab(turning, "Поворотн. точки");

  auto* indices = MakeControl<QWidget>(pages_, "TabSheet3");
  auto* iv = new QVBoxLayout(indices);
  index_frame_ = new prices::TFrame_Stock_Index(indices);
  index_frame_->setObjectName("Frame_Stock_Index1");
  // Without a price series the frame gets an empty zigzag editor in place of one bound to the
  // context.
  index_frame_->Setup(IndexFrameCode, this,
                      context_.Zigzag.Series ? prices::FilteredWaveEditor(context_.Zigzag) : prices::ZigzagEditor{},
                      OutputIndexKinds());
  iv->addWidget(index_frame_);
  auto* tryIndex = MakeControl<QPushButton>(indices, "BitBtn5", "Выполнить!");
  tryIndex->hide();
  pages_->addTab(indices, "Цен. индексы");
  pages_->setCurrentIndex(2);
  layout->addWidget(pages_);

  auto* dates = MakeControl<QGroupBox>(this, "GroupBox1", "Даты");
  auto* dv = new QVBoxLayout(dates);
  preview_ = MakeControl<NNPaintBox>(dates, "PaintBox1");
  preview_->setMinimumHeight(120);
  preview_->Paint = [this](QPainter& p, const QRect& r) { PaintPreview(p, r); };
  // Turns the pointer's pixel into a time: 0 is ViewFrom and the last pixel ViewTo, so in a
  // preview 401 pixels wide X = 100 lies a quarter into the view. The lower limit of 1 keeps the
  // pixel range from being empty.
  preview_->MouseMove = [this](int X, int, Qt::MouseButtons) {
    if (!context_.SetStatusText || !context_.TimeToText) return;
    const double t = foundation::LinearInterp(context_.ViewFrom, context_.ViewTo, 0, std::max(preview_->width() - 1, 1), X);
    context_.SetStatusText(context_.TimeToText(t));
  };
  dv->addWidget(preview_);
  layout->addWidget(dates, 1);

  auto* row = new QHBoxLayout;
  try_ = MakeControl<QPushButton>(this, "BitBtn6", "Выполнить!");
  default_ = MakeControl<QPushButton>(this, "BitBtn7", "");
  default_->setToolTip("Default");
  ok_ = MakeControl<QPushButton>(this, "BitBtn2", "OK");
  cancel_ = MakeControl<QPushButton>(this, "BitBtn3", "Отмена");
  row->addWidget(try_);
  row->addWidget(default_);
  row->addStretch(1);
  row->addWidget(ok_);
  row->addWidget(cancel_);
  layout->addLayout(row);
  SetCancelButton(cancel_);
  ok_->setEnabled(false);

  connect(try_, &QPushButton::clicked, this, [this] { TryActivePage(); });
  connect(tryUpDown, &QPushButton::clicked, this, [this] { TryUpDown(); });
  connect(tryTurning, &QPushButton::clicked, this, [this] { TryTurningPoints(); });
  connect(tryIndex, &QPushButton::clicked, this, [this] { TryIndex(); });
  connect(default_, &QPushButton::clicked, this, [this] { SaveDefaults(); });
  // Checks the result again at the click, so acceptance depends on the present state and not on
  // when the button was last enabled.
  connect(ok_, &QPushButton::clicked, this, [this] {
    RefreshOk();
    if (ok_->isEnabled()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  // The page decides which form of result is expected. After a price-change try, a switch to the
  // index page turns OK off, because that page needs a curve.
  connect(pages_, &QTabWidget::currentChanged, this, [this] {
    preview_->Invalidate();
    RefreshOk();
  });
  connect(tp_kinds_, &QButtonGroup::idClicked, this, [this] { RefreshOk(); });
  timer1_ = new QTimer(this);
  timer1_->setInterval(1500);
  connect(timer1_, &QTimer::timeout, this, [this] { RefreshOk(); });
  timer1_->start();
  resize(520, 440);
  CompleteCreation();
}

TDSS_50Add_New::~TDSS_50Add_New() = default;

// Loading sets the controls only; definition_ and result_ stay as they are until something is
// tried.
void TDSS_50Add_New::showEvent(QShowEvent* e) {
  TAjustXYForm::showEvent(e);
  LoadDefaults();
  RefreshOk();
}

// Raises the program-wide break flag and still passes the key on, so the base window's key
// handling goes on working. Keys without text, such as Shift, have no first character to test.
void TDSS_50Add_New::keyPressEvent(QKeyEvent* e) {
  const QString text = e->text();
  if (!text.isEmpty() && foundation::IsBreakKey(text.at(0).unicode())) foundation::BreakKeyFlag = 1;
  TAjustXYForm::keyPressEvent(e);
}

// Without a settings file the constructor's values stand. Each control's current value serves as
// the fallback for its key, and the index definition is read over the one the frame holds now. The
// turning-point button is not among the saved settings.
void TDSS_50Add_New::LoadDefaults() {
  const std::string file = OutputsMasterSettingsFile();
  if (!QFileInfo::exists(QString::fromStdString(platform::ResolvePath(file)))) return;
  const foundation::TSpecIniFile ini(file);
  prices::IndexDefinition d = prices::DefaultIndexDefinition();
  index_frame_->GetDefinition(d);
  prices::ReadIndexDefinition(ini, "Stand_Index", d);
  index_frame_->SetDefinition(d);
  // Clamped because the file can hold any number: a stored 7 selects the second item and a -1 the
  // first, so the box never ends up without a selection.
  up_down_->setCurrentIndex(std::clamp(ini.ReadInteger("Controls", "ComboBox1", up_down_->currentIndex()), 0, 1));
  compare_->setCurrentIndex(std::clamp(ini.ReadInteger("Controls", "ComboBox3", compare_->currentIndex()), 0, 1));
  double p = percent_->Value();
  ini.ReadReal("Controls", "NumInp1", p, percent_->Value());
  percent_->SetValue(p);
  // Restored last, since a page change runs the handler that repaints the preview and tests OK
  // again.
  pages_->setCurrentIndex(std::clamp(ini.ReadInteger("NoteBook", "PageIndex", pages_->currentIndex()), 0, 2));
}

// Stores what the controls show, whether or not it has been tried. Sections and keys must stay the
// same as in LoadDefaults(), or a value silently falls back to the control's own.
void TDSS_50Add_New::SaveDefaults() {
  foundation::TSpecIniFile ini(OutputsMasterSettingsFile());
  prices::IndexDefinition d = prices::DefaultIndexDefinition();
  index_frame_->GetDefinition(d);
  prices::WriteIndexDefinition(ini, "Stand_Index", d);
  ini.WriteInteger("Controls", "ComboBox1", up_down_->currentIndex());
  ini.WriteInteger("Controls", "ComboBox3", compare_->currentIndex());
  ini.WriteReal("Controls", "NumInp1", percent_->Value());
  ini.WriteInteger("NoteBook", "PageIndex", pages_->currentIndex());
  foundation::ShowFailure(ini.UpdateFile());
}

// The definition must be complete before this call. Without prices or times no result is ever
// made, so OK stays off. The old result is released only after the new one has been built.
void TDSS_50Add_New::Compute() {
  if (!context_.Prices || !context_.Times) return;
  result_ = std::make_unique<TStockEventStruct>(*context_.Prices, definition_, *context_.Times);
}

// Gives 0 both without a result and for a curve result, which has no event bars.
int32_t TDSS_50Add_New::EventBarCount() const {
  return result_ && result_->EventBars() ? result_->EventBars()->Count() : 0;
}

void TDSS_50Add_New::TryActivePage() {
  switch (pages_->currentIndex()) {
    case 0: TryUpDown(); break;
    case 1: TryTurningPoints(); break;
    default: TryIndex(); break;
  }
}

// The direction is kept in the combo index and in Kind (1 up, 0 down), not in the sign of the
// change. The bar count is written to the label after computing, even when it is 0.
void TDSS_50Add_New::TryUpDown() {
  OutputEventDefinition& d = definition_;
  d.OutKind = OutputPriceChange;
  d.BSS = BSSSettings{};
  const double p = percent_->Value();
  // The field holds percent, the definition a fraction: 3 becomes 0.03.
  d.CriticalChange = std::fabs(p) / 100;
  d.ComboBox1ItemIndex = up_down_->currentIndex();
  d.ComboBox3ItemIndex = compare_->currentIndex();
  const std::string text = foundation::FormatFixed(p, 0, 2);
  const bool up = d.ComboBox1ItemIndex == 0;
  d.FullName = foundation::CutToChars((up ? "Price goes up " : "Price goes down ") + text + " %", 100);
  d.ShortName = foundation::CutToChars((up ? "Up " : "Down ") + text + " %", 100);
  d.Kind = kind_code_ = up ? 1 : 0;
  Compute();
  points_->setText(QString::number(EventBarCount()) + " points");
  preview_->Invalidate();
  RefreshOk();
}

// Asks for the zigzag settings in a dialog of their own and computes only if that is confirmed. On
// cancel the earlier definition and result stay, though the point label is cleared. Without a
// price series or a program definition nothing happens at all.
void TDSS_50Add_New::TryTurningPoints() {
  prices::IndexDefinition* program = context_.Zigzag.ZigzagDefinition;
  if (!context_.Zigzag.Series || !program) return;
  // The dialog shows the detrended wave; the program's definition gets its own flag back.
  const int32_t kept = program->ZzSubKind;
  prices::IndexDefinition shown = *program;
  shown.ZzSubKind = 1;
  program->ZzSubKind = 1;
  // The work column has room for 500000 values, or for the number of price bars if that is larger.
  prices::TTempArray column(std::max(500000, context_.Prices ? context_.Prices->Count() : 0));
  const std::optional<prices::IndexDefinition> chosen =
      prices::ShowZigzagDialog(font(), shown, context_.Zigzag, &column, this);
  // Put back before the answer is looked at, so the program's definition regains its flag on OK
  // and on cancel alike.
  program->ZzSubKind = kept;
  if (chosen) {
    OutputEventDefinition& d = definition_;
    d.OutKind = OutputTurningPoints;
    d.BSS = BSSSettings{};
    d.Index = *chosen;
    d.SpeedButton1Down = tp_kinds_->button(0)->isChecked();
    d.SpeedButton2Down = tp_kinds_->button(1)->isChecked();
    d.SpeedButton3Down = tp_kinds_->button(2)->isChecked();
    d.SpeedButton4Down = tp_kinds_->button(3)->isChecked();
    d.SpeedButton5Down = tp_kinds_->button(4)->isChecked();
    // The dialog ran with the detrended flag on for all buttons; only the fifth one keeps it in
    // the stored definition.
    d.Index.ZzSubKind = d.SpeedButton5Down ? 1 : 0;
    // checkedId() is -1 when no button is down; the first table row is used then.
    const int down = std::max(tp_kinds_->checkedId(), 0);
    const std::string z = foundation::FormatFixed(chosen->ZzCriticalChange, 0, 2);
    d.FullName = foundation::CutToChars(TurningKinds[down].Long + z + "%)", 100);
    d.ShortName = foundation::CutToChars(TurningKinds[down].Short + z + "%", 100);
    d.Kind = kind_code_ = TurningKinds[down].Kind;
    Compute();
  }
  points_->clear();
  preview_->Invalidate();
  RefreshOk();
}

// The frame's definition is fetched first, because both names are built from it. Each is cut to
// 100 characters, as on the other pages.
void TDSS_50Add_New::TryIndex() {
  OutputEventDefinition& d = definition_;
  kind_code_ = IndexCurveKind;
  d.OutKind = OutputIndexCurve;
  d.BSS = BSSSettings{};
  index_frame_->GetDefinition(d.Index);
  d.Kind = IndexCurveKind;
  std::string name, shortName;
  prices::IndexDefinitionName(d.Index, name);
  prices::IndexDefinitionShortName(d.Index, shortName);
  d.FullName = foundation::CutToChars(name, 100);
  d.ShortName = foundation::CutToChars(shortName, 100);
  Compute();
  preview_->Invalidate();
  RefreshOk();
}

// Answers from the controls as they stand, not from the last result. Price changes and the first
// three turning-point buttons give event bars; the last two buttons and the index page give
// curves.
bool TDSS_50Add_New::IsCurveKind() const {
  const int page = pages_->currentIndex();
  if (page == 2) return true;
  return page == 1 && (tp_kinds_->button(3)->isChecked() || tp_kinds_->button(4)->isChecked());
}

// The form is tested before the content: for a curve kind the values are looked at only if the
// result has no event bars. Called from the handlers and every 1.5 seconds by the timer.
void TDSS_50Add_New::RefreshOk() {
  bool usable = false;
  if (result_) {
    if (IsCurveKind())
      usable = !result_->EventBars() && CurveReachesOne(result_->Curve());
    else
      usable = EventBarCount() > 0;
  }
  ok_->setEnabled(usable);
}

// The colours for the output's index go into the returned copy; definition_ keeps its own.
OutputEventDefinition TDSS_50Add_New::Value() const {
  OutputEventDefinition d = definition_;
  SetOutputColours(d, output_index_);
  return d;
}

void TDSS_50Add_New::PaintPreview(QPainter& Canvas, const QRect& Client) {
  Canvas.fillRect(Client, Qt::white);
  // Written as a negated comparison so that a NaN limit is turned away along with an empty or
  // reversed view.
  if (!context_.Prices || !context_.Times || !(context_.ViewTo > context_.ViewFrom)) return;
  const foundation::ScreenRect r{Client.left(), Client.top(), Client.right(), Client.bottom()};
  auto xOf = [&](double t) { return foundation::ValueToPixel(r.Left, r.Right, context_.ViewFrom, context_.ViewTo, t); };
  if (!IsCurveKind()) {
    if (result_ && result_->EventBars()) {
      Canvas.setPen(QPen(Qt::red, 1));
      // Event bars are stored as bar indices and need the time column to get a place on the axis.
      // The price is drawn after the lines and so lies over them; in the curve view the curve
      // comes last and lies on top.
      for (int32_t b : result_->EventBars()->Values()) {
        const int32_t x = xOf(context_.Times->Get(b));
        if (x > r.Left && x < r.Right) Canvas.drawLine(x, r.Top, x, r.Bottom);
      }
    }
    context_.Prices->DrawPrice(Canvas, r, 0, context_.ViewFrom, context_.ViewTo);
    return;
  }
  const int32_t h = r.Bottom - r.Top;
  // Leaves 15 percent free above and below: with a height of 200 the band runs from 30 to 170.
  const foundation::ScreenRect band{r.Left, r.Top + h * 15 / 100, r.Right, r.Top + h * 85 / 100};
  Canvas.fillRect(QRect(QPoint(band.Left, band.Top), QPoint(band.Right, band.Bottom)), QColor(255, 243, 233));
  context_.Prices->DrawPrice(Canvas, r, 0, context_.ViewFrom, context_.ViewTo);
  if (!result_ || result_->EventBars()) return;
  const astro::TDArray& curve = result_->Curve();
  Canvas.setPen(QPen(Qt::red, 2));
  // The scale goes a little past 1 and -1 so that the peaks stay inside: in a band 140 high they
  // lie about 6 pixels from its edge. A missing value is drawn at the zero line.
  auto yOf = [&](double v) { return foundation::ValueToPixel(band.Bottom, band.Top, -1.1, 1.1, v == MissingValue ? 0 : v); };
  // Stops one short of the end because each segment also reads bar i + 1. A segment is skipped if
  // both ends are missing, and dropped whole, not clipped, if either end lies outside the view.
  for (int32_t i = curve.Lo(); i < curve.Hi(); ++i) {
    const double a = curve.GetValue(i), b = curve.GetValue(i + 1);
    if (a == MissingValue && b == MissingValue) continue;
    const int32_t xa = xOf(context_.Times->Get(i)), xb = xOf(context_.Times->Get(i + 1));
    if (xa < r.Left || xa > r.Right || xb < r.Left || xb > r.Right) continue;
    Canvas.drawLine(xa, yOf(a), xb, yOf(b));
  }
}

// The definition is copied out while the dialog still exists. An empty result means the user
// backed out, and the caller keeps what it had.
std::optional<OutputEventDefinition> EditOutputDefinition(QWidget* parent, const OutputsMasterContext& Context,
                                                          int32_t OutputIndex) {
  TDSS_50Add_New dialog(Context, OutputIndex, parent);
  if (parent) dialog.setFont(parent->font());
  foundation::PlaceNearCursor(&dialog, true, true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Value();
}

}  // namespace neuralnet

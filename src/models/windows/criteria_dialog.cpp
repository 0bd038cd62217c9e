#include "models/windows/criteria_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "foundation/progress.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "events/planet_status_filter.h"
#include "foundation/program_files.h"
#include "models/angle_grid_preview.h"
#include "models/composite_terms.h"
#include "models/windows/harmonics_dialog.h"
#include "models/windows/planet_status_dialog.h"
#include "models/windows/iter_orb_step_dialog.h"
#include "models/windows/model_profile_window.h"
#include "models/windows/object_set_chooser.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "models/criteria_list.h"
#include "models/events_model_list.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"

namespace models {

// What a page's control holds when events are added: a combo box's item, a check box's state,
// a spin box's value or an edit's packed degrees as a number; a check list's checked lines.
struct CriteriaControlValue {
  double Number = 0;
  ObjectSet Lines;
};

// One line of a page as the page shows it: what it holds, its control's name (the objectName),
// its caption, and what the kind of line needs.
struct CriteriaPageRow {
  enum Kind : uint8_t { Set, Harmonics, Choice, Flag, Count, Degrees, Lines, Note, Group };
  // What a planet-set chooser offers: the objects of the line's natal/transit selector (none:
  // transit), always the transit objects, those that can be retrograde, or the planets 1..9.
  enum class Offer : uint8_t { ByChart, Transit, Retrograde, Phases };
  Kind kind = Note;
  const char* name = "";
  // The caption (a Flag's text); a caption "LabelN" is a label of that name whose text the
  // window sets when it is shown.
  const char* label = "";
  std::vector<const char*> items = {};  // Choice, Lines: the items (UTF-8)
  int value = 0;                        // Choice: the first item; Flag: checked; Count, Degrees
  int low = 0, high = 0;                // Count: the range; Degrees: at most
  ObjectSet checked = {};               // Lines: the lines checked first
  // Set: the kind of set and the remembered set (Harmonics: the remembered harmonics); a planet
  // set's natal/transit selector (made beside it by the first line naming it) and what its
  // chooser offers; the filter button and the quick "None"/"All" buttons beside it.
  int setKind = foundation::SetOfObjects;
  std::function<ObjectSet&(CriteriaChoices&)> set = {};
  const char* chart = "";
  Offer offer = Offer::ByChart;
  const char* filterName = "";
  std::function<events::PlanetStatusFilter&(CriteriaChoices&)> filter = {};
  const char* noneName = "";
  const char* allName = "";  // also Lines: a button below that checks every line
  const char* markerName = "";  // Degrees: the extended region's marker beside the orb
  std::vector<CriteriaPageRow> inner = {};  // Group: its flags
  // The field of the choices the line's control is read into when events are added (a Set: its
  // natal/transit selector); none: the line is not read.
  std::function<void(CriteriaChoices&, const CriteriaControlValue&)> into = {};
};

namespace {

using Row = CriteriaPageRow;
using Offer = CriteriaPageRow::Offer;

// The line read into the field of a page's choices: a number into a number, a state or item 1
// of two into a yes/no, checked lines into a set.
template <class Page, class T>
Row To(Page CriteriaChoices::*page, T Page::*field, Row r) {
  r.into = [page, field](CriteriaChoices& c, const CriteriaControlValue& v) {
    T& f = (c.*page).*field;
    if constexpr (std::is_same_v<T, ObjectSet>) f = v.Lines;
    else if constexpr (std::is_same_v<T, bool>) f = v.Number != 0;
    else f = static_cast<T>(v.Number);
  };
  return r;
}

template <class Page>
std::function<ObjectSet&(CriteriaChoices&)> Member(Page CriteriaChoices::*page, ObjectSet Page::*set) {
  return [page, set](CriteriaChoices& c) -> ObjectSet& { return (c.*page).*set; };
}
template <class Page>
std::function<events::PlanetStatusFilter&(CriteriaChoices&)> Status(
    Page CriteriaChoices::*page, events::PlanetStatusFilter Page::*filter) {
  return [page, filter](CriteriaChoices& c) -> events::PlanetStatusFilter& { return (c.*page).*filter; };
}
Row SetOf(int kind, const char* label, const char* name, std::function<ObjectSet&(CriteriaChoices&)> set) {
  Row r{.kind = Row::Set, .name = name, .label = label};
  r.setKind = kind;
  r.set = std::move(set);
  return r;
}
Row Planets(const char* label, const char* name, const char* chart,
            std::function<ObjectSet&(CriteriaChoices&)> set) {
  Row r = SetOf(foundation::SetOfObjects, label, name, std::move(set));
  r.chart = chart;
  return r;
}
Row Offering(Offer offer, Row r) {
  r.offer = offer;
  return r;
}
Row WithFilter(const char* name, std::function<events::PlanetStatusFilter&(CriteriaChoices&)> filter, Row r) {
  r.filterName = name;
  r.filter = std::move(filter);
  return r;
}
Row Quick(const char* none, const char* all, Row r) {
  r.noneName = none;
  r.allName = all;
  return r;
}
Row WithAll(const char* all, Row r) {
  r.allName = all;
  return r;
}
Row Marked(const char* marker, Row r) {
  r.markerName = marker;
  return r;
}
Row Harmonics(const char* label, const char* name, std::function<ObjectSet&(CriteriaChoices&)> set) {
  Row r{.kind = Row::Harmonics, .name = name, .label = label};
  r.set = std::move(set);
  return r;
}
Row Choice(const char* label, const char* name, std::vector<const char*> items, int value = 0) {
  return {.kind = Row::Choice, .name = name, .label = label, .items = std::move(items), .value = value};
}
Row Flag(const char* name, const char* text, bool checked) {
  return {.kind = Row::Flag, .name = name, .label = text, .value = checked};
}
Row Count(const char* label, const char* name, int low, int high, int value) {
  return {.kind = Row::Count, .name = name, .label = label, .value = value, .low = low, .high = high};
}
Row Degrees(const char* label, const char* name, int most, int value) {
  return {.kind = Row::Degrees, .name = name, .label = label, .value = value, .high = most};
}
Row Lines(const char* label, const char* name, std::vector<const char*> items, ObjectSet checked) {
  return {.kind = Row::Lines, .name = name, .label = label, .items = std::move(items), .checked = checked};
}
Row Note(const char* name) { return {.kind = Row::Note, .name = name}; }
Row Group(const char* name, std::vector<Row> flags) {
  Row r{.kind = Row::Group, .name = name};
  r.inner = std::move(flags);
  return r;
}

QStringList Texts(const std::vector<const char*>& items) {
  QStringList l;
  for (const char* i : items) l << QString::fromUtf8(i);
  return l;
}

struct PageInfo {
  const char* Caption;
  int Tag;
};
constexpr PageInfo Pages[] = {
    {"Aspects", 2},          {"Middle Points", 3},         {"Position", 0},
    {"Patterns", 0},         {"Coordinates", 4},           {"Retrogrates", 1},
    {"Angle Between (FAM)", 8}, {"Pl. Picture Aspects", 16}, {"Back/Front", 11},
    {"Move Towards/From", 13}, {"Planetary Phases", 7},     {"Stellium", 23},
    {"Zodiacal Aspects", 27}, {"Angle Between (Value)", 31}, {"Days of Week", 14},
    {"Planetary Hours", 32}, {"Reserved", -1},            {"Reserved", -1},
    {"Reserved", -1},        {"Reserved", -1},             {"Reserved", -1},
    {"Options", 1000},
};
constexpr int MiddlePage = 1, PositionPage = 2, PatternsPage = 3, CoordinatesPage = 4,
              PicturePage = 7, FrontBackPage = 8, TowardsPage = 9, PhasesPage = 10,
              StelliumPage = 11, ZodiacalPage = 12, FunctionPage = 13;
constexpr int AspectsPage = 0, AnglePage = 6, RetroPage = 5, DaysPage = 14, HoursPage = 15;

QComboBox* ChartSelector(QWidget* parent, const char* name, bool natal) {
  auto* c = foundation::MakeControl<QComboBox>(parent, name);
  c->addItems({"Natal", "Transit"});
  c->setCurrentIndex(natal ? 0 : 1);
  return c;
}

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, int index) {
  auto* c = foundation::MakeControl<QComboBox>(parent, name);
  c->addItems(items);
  c->setCurrentIndex(index);
  return c;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text, bool checked) {
  auto* c = foundation::MakeControl<QCheckBox>(parent, name, QString::fromUtf8(text));
  c->setChecked(checked);
  return c;
}

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value) {
  auto* c = foundation::MakeControl<QSpinBox>(parent, name);
  c->setRange(low, high);
  c->setValue(value);
  return c;
}

QListWidget* CheckList(QWidget* parent, const char* name, const QStringList& lines,
                       const foundation::ObjectSet& checked) {
  auto* l = foundation::MakeControl<QListWidget>(parent, name);
  for (const QString& line : lines) {
    auto* item = new QListWidgetItem(line, l);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked.Contains(l->count() - 1) ? Qt::Checked : Qt::Unchecked);
  }
  return l;
}

foundation::ObjectSet CheckedLines(const QListWidget* l) {
  foundation::ObjectSet s;
  for (int i = 0; l && i < l->count(); ++i)
    if (l->item(i)->checkState() == Qt::Checked) s.Include(i);
  return s;
}

// What Control (one of the described lines' controls) holds now.
CriteriaControlValue ValueOf(const QWidget* control) {
  CriteriaControlValue v;
  if (const auto* c = qobject_cast<const QComboBox*>(control)) v.Number = c->currentIndex();
  else if (const auto* c = qobject_cast<const QCheckBox*>(control)) v.Number = c->isChecked();
  else if (const auto* c = qobject_cast<const QSpinBox*>(control)) v.Number = c->value();
  else if (const auto* c = qobject_cast<const foundation::THEditMask*>(control)) v.Number = foundation::EditPackedValue(c);
  else v.Lines = CheckedLines(qobject_cast<const QListWidget*>(control));
  return v;
}

// A set button with its natal/transit selector (and its planet-status filter) beside it.
QHBoxLayout* SetWithChart(QComboBox* chart, QPushButton* set, QPushButton* filter = nullptr) {
  auto* row = new QHBoxLayout;
  row->addWidget(set, 1);
  row->addWidget(chart);
  if (filter) row->addWidget(filter, 1);
  return row;
}

// A label whose text the window sets when it is shown.
QLabel* Label(QWidget* parent, const char* name) {
  return foundation::MakeControl<QLabel>(parent, name);
}

// The texts the window puts in place of its design texts when it is shown.
struct ShownText {
  const char* Name;
  const char* Text;
};
constexpr ShownText ShownTexts[] = {
    {"Label13", "Планеты образуют аспект"},
    {"Label15", "к"},
    {"Label16", "Угол в"},
    {"Label29", "Угол в"},
    {"Label7", "Угол в"},
    {"Label3", "Направление"},
    {"Label26", "Одна из планет образует аспект к средней точке двух других плает"},
    {"Label23", "+"},
    {"Label25", "Orb="},
    {"Label58", "Orb="},
    {"Label5", "Одна из планет входит в Знак либо в Дом"},
    {"Label4", "или"},
    {"Label61", "Исп."},
    {"Label6", "Мера"},
    {"Label8", "В"},
    {"Label57", "Планеты образуют Фигуру:"},
    {"GroupBox1", "Фигура"},
    {"Figure_Kind_CheckBox1", "Большой трин"},
    {"Figure_Kind_CheckBox2", "Большой крест"},
    {"BitBtn1", "Добавить"},
    {"BitBtn2", "Очистить"},
    {"BitBtn3", "OK"},
    {"Label1", "Список факторов"},
    {"SpeedButton8", "Учитываем скорость планет"},
    {"BitBtn4", ""},
};
// The first items of the selectors that the window relabels; later items keep their texts.
struct ShownItems {
  const char* Name;
  std::initializer_list<const char*> Items;
};
const ShownItems ShownItemTexts[] = {
    {"Asp_ComboBox_PosMera",
     {"Гео Долгота", "Пр. Восхожд.", "Гелио Долгота", "Гео Широта", "Склонение", "Гелио широта"}},
    {"Asp_ComboBox_ContMera", {"Аспект в орбе", "Аспект кульминирует"}},
    {"Med_ComboBox_ContMera", {"Аспект в орбе", "Аспект кульминирует"}},
    {"Asp_ComboBox_LeftRight", {"Все", "Впереди", "Позади"}},
    {"Med_ComboBox_Pos_Mera", {"Гео Долгота", "Пр. Восхожд.", "Гелио Долгота"}},
    {"Pos_ComboBox_HouseNatTr", {"Natal Дома", "Transit Дома"}},
    {"Pos_ComboBox1", {"Гео", "Гелио"}},
    {"Pos_ComboBox3", {"Положение", "Вхождение"}},
};

// The angle grid's preview: the strength of nine neighbouring intervals above, their sum where
// it is weak below.
class AnglePreviewBox final : public QWidget {
 public:
  AnglePreviewBox(QWidget* parent, std::function<AngleGridPreview()> Compute)
      : QWidget(parent), compute_(std::move(Compute)) {
    setObjectName("PaintBox1");
    setMinimumSize(300, 90);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const AngleGridPreview p = compute_();
    const double w = width(), h = height();
    const double left = 0.02 * w, right = 0.98 * w, top = 0.03 * h, base = 0.70 * h;
    const auto x = [&](int k) { return left + (right - left) * k / (AngleGridPreview::Points - 1); };
    painter.setPen(Qt::black);
    painter.drawLine(QPointF(left, base), QPointF(right, base));
    static const QColor Colours[] = {Qt::red, Qt::blue, QColor(0, 255, 0), QColor(0, 255, 255)};
    for (int i = 0; i < AngleGridPreview::Intervals; ++i) {
      painter.setPen(i < 4 ? Colours[i] : QColor(255, 0, 255));
      const auto& strength = p.Strength[static_cast<size_t>(i)];
      for (int k = 1; k < AngleGridPreview::Points; ++k) {
        const double a = strength[static_cast<size_t>(k - 1)], b = strength[static_cast<size_t>(k)];
        if (a == 0 && b == 0) continue;
        painter.drawLine(QPointF(x(k - 1), base - (base - top) * a),
                         QPointF(x(k), base - (base - top) * b));
      }
    }
    // Where the intervals leave the circle thinly covered, away from the ends.
    const double low = 0.71 * h;
    painter.setPen(Qt::gray);
    for (int k = 21; k < AngleGridPreview::Points - 21; ++k) {
      const double sum = p.Sum[static_cast<size_t>(k)];
      if (sum <= 0.4) painter.drawLine(QPointF(x(k), h), QPointF(x(k), h - (h - low) * sum));
    }
  }

 private:
  std::function<AngleGridPreview()> compute_;
};

// The index of the pages: their captions in four columns, filled downwards.
class PageIndexList final : public QListWidget {
 public:
  static constexpr int Columns = 4;
  explicit PageIndexList(QWidget* parent) : QListWidget(parent) {
    setObjectName("ListBox2");
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // Room for all lines in the columns once they are filled.
  void Fill(const QStringList& Captions) {
    addItems(Captions);
    const int rows = (count() + Columns - 1) / Columns;
    setFixedHeight(rows * LineHeight() + 2 * frameWidth() + 2);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QListWidget::resizeEvent(event);
    setGridSize(QSize(viewport()->width() / Columns, LineHeight()));
  }

 private:
  int LineHeight() const { return fontMetrics().height() + 4; }
};

// The "Num of Copies" panel around Spin (1..20), shown in copies mode only.
QWidget* CopiesPanel(QWidget* parent, const char* name, QSpinBox* spin, bool visible) {
  spin->setRange(1, 20);
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  auto* row = new QHBoxLayout(panel);
  row->addWidget(new QLabel("Num of Copies", panel));
  row->addWidget(spin);
  panel->setVisible(visible);
  return panel;
}

}  // namespace

const std::vector<int>& TWWEv_Iter::PageTags() {
  static const std::vector<int> tags = [] {
    std::vector<int> t;
    for (const PageInfo& p : Pages) t.push_back(p.Tag);
    return t;
  }();
  return tags;
}

TWWEv_Iter::TWWEv_Iter(const ChooseCriteriaOptions& Options, const CriteriaChoices& Choices,
                       QWidget* parent)
    : TAjustXYForm(parent), options_(Options), choices_(Choices) {
  setObjectName("WWEv_Iter");
  setWindowTitle("Choices of Criteria");
  orbSteps_ = LoadIterOrbStepTable(IterOrbStepFile());
  pages_ = foundation::MakeControl<QTabWidget>(this, "PageControl1");
  std::vector<QWidget*> sheets;
  for (const PageInfo& p : Pages) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(sheets.size() + 1));
    sheets.push_back(sheet);
    pages_->addTab(sheet, p.Caption);
  }
  pageReaders_.resize(sheets.size());
  const bool natal = Options.NatalOnly;

  // Angle grid.
  {
    QWidget* s = sheets[AnglePage];
    const AngleGridCriteria& remembered = choices_.AngleGrid;
    angleChart1_ = ChartSelector(s, "Angl_Rasw1_ComboBox", natal);
    angleChart2_ = ChartSelector(s, "Angl_Rasw2_ComboBox", natal);
    angleLines_ = CheckList(s, "CheckListBox2",
                            {QString::fromUtf8("Эклиптика"), QString::fromUtf8("Пр Восхождение"),
                             QString::fromUtf8("Гелио"), QString::fromUtf8("Фазы")},
                            remembered.CoordinateLines);
    angleStep_ = Combo(s, "ComboBox4",
                       {"10 min", "15 min", "30 min", "1 deg", "2 deg", "3 deg", "5 deg", "8 deg",
                        "10 deg", "12 deg", "15 deg", "20 deg", "30 deg", "45 deg", "60 deg",
                        "Manually"},
                       remembered.StepItem);
    angleOrb_ = foundation::MakeControl<QComboBox>(s, "ComboBox11");
    static constexpr const char* Factors[] = {"0.55", "0.6", "0.65", "0.7", "0.75", "0.8", "0.9",
                                              "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.75",
                                              "2.0", "3.0", "4.0"};
    angleOrb_->addItem("0.5   Step  (non overlapped intrevals)");
    for (const char* f : Factors)
      angleOrb_->addItem(QString("%1  Step  (overlapped intrevals)").arg(f));
    angleOrb_->setCurrentIndex(remembered.OrbItem);
    anglePosition_ = Check(s, "CheckBox16", "Position", remembered.Position);
    angleAspects_ = Check(s, "CheckBox17", "Aspects between Planets", remembered.AspectsBetween);
    angleAngle_ = Check(s, "CheckBox7", "Angle", true);
    angleMiddle_ = Check(s, "CheckBox8", "Middle Points", false);
    angleApplSep_ = Combo(s, "ComboBox16", {"All", "Appl/Sep"}, 0);
    angleCopies_ = foundation::MakeControl<QSpinBox>(s, "SpinEdit7");
    QWidget* copiesPanel = CopiesPanel(s, "Panel8", angleCopies_, Options.ShowCopies);
    auto* step = foundation::MakeControl<QPushButton>(s, "BitBtn18", "Step");
    connect(step, &QPushButton::clicked, this, [this] {
      if (auto t = EditIterOrbSteps(this, orbSteps_, *options_.Glyphs)) orbSteps_ = *t;
    });
    auto* preview = new AnglePreviewBox(s, [this] {
      double step = 1, orb = 0.5;
      AngleStepAndOrb(angleStep_->currentIndex(), angleOrb_->currentIndex(), orbSteps_, 0, 0,
                      false, step, orb);
      return ComputeAngleGridPreview(
          step, orb, options_.OrbFigure ? *options_.OrbFigure : chartdata::OrbFigureRecord{});
    });
    connect(angleStep_, &QComboBox::currentIndexChanged, this, [this, preview] {
      preview->update();
      Timer1Timer();
    });
    connect(angleOrb_, &QComboBox::currentIndexChanged, preview, [preview] { preview->update(); });
    // The composite-terms import and the clipboard button stay hidden, as the window makes them.
    auto* comp = foundation::MakeControl<QPushButton>(s, "BitBtn20", "Comp");
    connect(comp, &QPushButton::clicked, this, [this] { CompositeTerms(); });
    comp->hide();
    foundation::MakeControl<QPushButton>(s, "BitBtn21", "from Clipboard")->hide();
    auto* form = new QFormLayout(s);
    form->addRow("First planets", SetWithChart(angleChart1_, SetButton(s, "Angl_Planet1_BitBtn", choices_.AngleGrid.First, 0, 100, angleChart1_)));
    form->addRow("Second planets", SetWithChart(angleChart2_, SetButton(s, "Angl_Planet2_BitBtn", choices_.AngleGrid.Second, 0, 200, angleChart2_)));
    form->addRow("Manual table", step);
    form->addRow("Coordinates", angleLines_);
    form->addRow("Step", angleStep_);
    auto* orbRow = new QHBoxLayout;
    orbRow->addWidget(angleOrb_, 1);
    orbRow->addWidget(Marker(s, "Shape4"));
    form->addRow("Orb", orbRow);
    form->addRow(anglePosition_);
    form->addRow(angleAspects_);
    form->addRow(angleAngle_);
    form->addRow(angleMiddle_);
    form->addRow("Motion", angleApplSep_);
    form->addRow(copiesPanel);
    form->addRow(preview);
  }
  // Aspects.
  {
    QWidget* s = sheets[AspectsPage];
    const AspectCriteria& remembered = choices_.Aspects;
    aspChart1_ = ChartSelector(s, "Asp_ComboBox_Rasw1", natal || remembered.FirstChart == 0);
    aspChart2_ = ChartSelector(s, "Asp_ComboBox_Rasw2", natal || remembered.SecondChart == 0);
    aspCoordinate_ = Combo(s, "Asp_ComboBox_PosMera", {"Geo Longitude", "Right Ascension", "Helio Longitude", "Geo Latitude", "Declination", "Helio Latitude", "Phase", "Mundane"}, remembered.CoordinateItem);
    aspExactness_ = Combo(s, "Asp_ComboBox_ContMera", {"Aspect in Orb", "Aspect Culminates"}, remembered.ExactnessItem);
    aspFrontBack_ = Combo(s, "Asp_ComboBox_LeftRight", {"All", "Front", "Back"}, remembered.FrontBackItem);
    aspOrb_ = foundation::MakeMaskEdit(s, "Asp_HEditMask_Orb", foundation::THEditMaskType::L180, 80);
    aspOrb_->SetValue(remembered.OrbDms);
    // "Manually" takes the orb from the orb/step table, which the button "Orb" edits.
    aspOrbMode_ = Combo(s, "ComboBox14", {"Orb=", "Manually"}, 0);
    aspOrbTable_ = foundation::MakeControl<QPushButton>(s, "OrbButton", "Orb");
    aspOrbTable_->hide();
    connect(aspOrbTable_, &QPushButton::clicked, this, [this] {
      if (auto t = EditIterOrbSteps(this, orbSteps_, *options_.Glyphs)) orbSteps_ = *t;
    });
    connect(aspOrbMode_, &QComboBox::currentIndexChanged, this, [this] { Timer1Timer(); });
    aspVelocity_ = Check(s, "SpeedButton8", "Take into account planets velocity", false);
    aspCopies_ = foundation::MakeControl<QSpinBox>(s, "SpinEdit6");
    QWidget* copies = CopiesPanel(s, "Panel7", aspCopies_, Options.ShowCopies);
    auto* orbRow = new QHBoxLayout;
    orbRow->addWidget(aspOrbMode_);
    orbRow->addWidget(aspOrb_);
    orbRow->addWidget(aspOrbTable_);
    orbRow->addWidget(Marker(s, "Shape2"));
    orbRow->addStretch();
    auto* form = new QFormLayout(s);
    form->addRow(Label(s, "Label13"), SetWithChart(aspChart1_, SetButton(s, "Asp_BitBtn1", choices_.Aspects.First, 0, 100, aspChart1_), FilterButton(s, "BitBtn6", choices_.Aspects.FirstStatus)));
    form->addRow(Label(s, "Label15"), SetWithChart(aspChart2_, SetButton(s, "Asp_BitBtn3", choices_.Aspects.Second, 0, 100, aspChart2_), FilterButton(s, "BitBtn7", choices_.Aspects.SecondStatus)));
    form->addRow("Aspects", SetButton(s, "Asp_BitBtn2", choices_.Aspects.Aspects, 1));
    form->addRow(Label(s, "Label16"), aspCoordinate_);
    form->addRow("Exactness", aspExactness_);
    form->addRow(Label(s, "Label3"), aspFrontBack_);
    form->addRow(Label(s, "Label25"), orbRow);
    form->addRow(aspVelocity_);
    form->addRow(copies);
  }
  // The pages of one shape, each from its description; each line names the field it is read into.
  using C = CriteriaChoices;
  {
    using P = MotionCriteria;
    constexpr auto page = &C::Retrogrades;
    BuildPage(sheets[RetroPage], {
        To(page, &P::Chart, Offering(Offer::Retrograde, Planets("Planets", "BitBtn8", "ComboBox_Retr", Member(page, &P::Objects)))),
        To(page, &P::Retrograde, Flag("CheckBox14", "Retrograde", true)),
        To(page, &P::Direct, Flag("CheckBox15", "Direct", true))});
  }
  {
    using P = MiddlePointCriteria;
    constexpr auto page = &C::MiddlePoints;
    BuildPage(sheets[MiddlePage], {
        Note("Label26"),
        // The pair's two sets share the first selector.
        To(page, &P::PairChart, Planets("Pair", "Med_BitBtn_Planet1", "Med_ComboBox_Rasw1", Member(page, &P::First))),
        Planets("Label23", "Med_BitBtn_Planet2", "Med_ComboBox_Rasw1", Member(page, &P::Second)),
        To(page, &P::ThirdChart, Planets("Third", "Med_BitBtn_Planet3", "Med_ComboBox_Rasw2", Member(page, &P::Third))),
        SetOf(foundation::SetOfAspects, "Aspects", "Med_BitBtn_Asp", Member(page, &P::Aspects)),
        To(page, &P::CoordinateItem, Choice("Label29", "Med_ComboBox_Pos_Mera", {"Гео Долгота", "Пр. Восхожд.", "Гелио Долгота"})),
        To(page, &P::ExactnessItem, Choice("Exactness", "Med_ComboBox_ContMera", {"Аспект в орбе", "Аспект кульминирует"})),
        To(page, &P::OrbDms, Marked("Shape3", Degrees("Label25", "Med_HEditMask_Orb", 90, 4)))});
  }
  {
    using P = PositionCriteria;
    constexpr auto page = &C::Position;
    BuildPage(sheets[PositionPage], {
        Note("Label5"),
        To(page, &P::Chart, Planets("Planets", "Pos_BitBtn3", "Pos_ComboBox2", Member(page, &P::Objects))),
        // Quick choices beside the signs and houses: none, or all twelve.
        Quick("SpeedButton9", "SpeedButton10", SetOf(foundation::SetOfSigns, "Signs", "Pos_BitBtn4", Member(page, &P::Signs))),
        Note("Label4"),
        Quick("SpeedButton12", "SpeedButton11", SetOf(foundation::SetOfHouses, "Houses", "Pos_BitBtn5", Member(page, &P::Houses))),
        To(page, &P::CoordinateItem, Choice("Label6", "Pos_ComboBox1", {"Гео", "Гелио", "Siderial"})),
        To(page, &P::IngressItem, Choice("Label8", "Pos_ComboBox3", {"Положение", "Вхождение"})),
        To(page, &P::HouseChart, Choice("Label61", "Pos_ComboBox_HouseNatTr", {"Natal Дома", "Transit Дома"}))});
  }
  {
    using P = PatternCriteria;
    constexpr auto page = &C::Patterns;
    BuildPage(sheets[PatternsPage], {
        Note("Label57"),
        To(page, &P::FirstChart, Planets("First planets", "Figure_Planet1_BitBtn", "Figure_Rasw1_ComboBox", Member(page, &P::First))),
        To(page, &P::SecondChart, Planets("Second planets", "Figure_Planet2_BitBtn", "Figure_Rasw2_ComboBox", Member(page, &P::Second))),
        Group("GroupBox1", {To(page, &P::GrandTrine, Flag("Figure_Kind_CheckBox1", "Grand Trine", true)),
                            To(page, &P::GrandSquare, Flag("Figure_Kind_CheckBox2", "Grand Square", false))}),
        To(page, &P::OrbDms, Degrees("Orb=", "Figure_Orb_HEditMask", 15, 2))});
  }
  {
    using P = CoordinateCriteria;
    constexpr auto page = &C::Coordinates;
    BuildPage(sheets[CoordinatesPage], {
        To(page, &P::Chart, Offering(Offer::Transit, Planets("Planets", "Coord_Button", "ComboBox1", Member(page, &P::Objects)))),
        To(page, &P::CoordinateItem, Choice("Coordinate", "Coord_ComboBox", {"Geo", "Helio", "Phase"})),
        To(page, &P::StepItem, Choice("Step", "ComboBox3", {"10 min", "15 min", "30 min", "1 deg", "2 deg", "3 deg", "5 deg", "10 deg"}, 3)),
        To(page, &P::Presence, Flag("CheckBox1", "Presence", true))});
  }
  {
    using P = PictureAspectCriteria;
    constexpr auto page = &C::Pictures;
    BuildPage(sheets[PicturePage], {
        To(page, &P::PictureChart, Planets("Picture planets", "BitBtn_Pict_Obj1", "ComboBox_Pict_Kind1", Member(page, &P::Picture))),
        To(page, &P::AspectedChart, Planets("Aspected planets", "BitBtn_Pict_Obj2", "ComboBox_Pict_Kind2", Member(page, &P::Aspected))),
        SetOf(foundation::SetOfAspects, "Aspects", "BitBtn_Pict_Asp", Member(page, &P::Aspects)),
        To(page, &P::ExactnessItem, Choice("Exactness", "ComboBox_Pict_Cont", {"Аспект в орбе", "Аспект кульминирует"})),
        To(page, &P::CoordinateItem, Choice("Label7", "ComboBox2", {"Geo", "Right Ascension", "Helio", "Geo Latitude", "Declination"})),
        To(page, &P::Harmonic, Count("H=", "SpinEdit3", 1, 12, 1)),
        To(page, &P::OrbDms, Marked("Shape5", Degrees("Label58", "HEditMask_Pict_Orb", 20, 4))),
        To(page, &P::TwoTermPictures, Flag("CheckBox18", "Use 2 term pictures", true))});
  }
  {
    using P = FrontBackCriteria;
    constexpr auto page = &C::FrontBack;
    BuildPage(sheets[FrontBackPage], {
        To(page, &P::FirstChart, Planets("First planets", "LeftRight_BitBtn_Planet1", "LeftRight_ComboBox_Rasw1", Member(page, &P::First))),
        To(page, &P::SecondChart, Planets("Second planets", "LeftRight_BitBtn_Planet2", "LeftRight_ComboBox_Rasw2", Member(page, &P::Second))),
        To(page, &P::SideItem, Choice("Side", "LeftRight_ComboBox_LeftRight", {"Front Of", "Back To"}, 1)),
        To(page, &P::MaxAngleDms, Degrees("Max Angle", "LeftRight_HEditMask_Angle", 180, 175))});
  }
  {
    using P = TowardsFromCriteria;
    constexpr auto page = &C::TowardsFrom;
    BuildPage(sheets[TowardsPage], {
        To(page, &P::FirstChart, Planets("First planets", "ComeTo_BitBtn_Planet1", "ComeTo_ComboBox_Rasw1", Member(page, &P::First))),
        To(page, &P::SecondChart, Planets("Second planets", "ComeTo_BitBtn_Planet2", "ComeTo_ComboBox_Rasw2", Member(page, &P::Second))),
        To(page, &P::DirectionItem, Choice("Direction", "ComeTo_ComboBox_ComeTo", {"towards", "from", "both"})),
        To(page, &P::StepItem, Choice("Step", "ComboBox12", {"5 derees", "10 degrees", "15 degrees", "20 degrees", "30 degrees"}, 2)),
        To(page, &P::Coordinates, Lines("Coordinates", "CheckListBox4", {"Geo", "Helio", "Phase", "In Mundo"}, {0}))});
  }
  {
    using P = PhaseCriteria;
    constexpr auto page = &C::Phases;
    BuildPage(sheets[PhasesPage], {
        To(page, &P::Chart, Offering(Offer::Phases, Planets("Planets", "BitBtn9", "Phase_ComboBox_Rasw", Member(page, &P::Objects)))),
        To(page, &P::Subdivision, Flag("CheckBox3", "Subdivision", false))});
  }
  {
    using P = StelliumCriteria;
    constexpr auto page = &C::Stellium;
    stellium_ = BuildPage(sheets[StelliumPage], {
        To(page, &P::Chart, Planets("Planets", "BitBtn10", "ComboBox5", Member(page, &P::Objects))),
        Harmonics("Harmonics", "BitBtn11", Member(page, &P::Harmonics)),
        To(page, &P::MaxSector, Count("Maximum Sector", "SpinEdit1", 1, 170, 120)),
        To(page, &P::MinPlanets, Count("Minimum planets in stellium", "SpinEdit2", 2, 100, 5)),
        To(page, &P::Divisions, Count("Divide on", "SpinEdit4", 2, 150, 10)),
        To(page, &P::Anywhere, Choice("Stellium Position", "ComboBox7", {"Center of Gravity located ...", "Anywhere on Zodiac"})),
        To(page, &P::CentreStepItem, Choice("Step", "ComboBox17", {"1 deg", "2 deg", "3 deg", "4 deg", "5 deg", "10 deg"}, 2)),
        To(page, &P::Geo, Flag("CheckBox4", "Geo", true)),
        To(page, &P::Helio, Flag("CheckBox5", "Helio", false))});
  }
  connect(findChild<QComboBox*>("ComboBox7"), &QComboBox::currentIndexChanged, this, [this] { Timer1Timer(); });
  {
    using P = ZodiacalAspectCriteria;
    constexpr auto page = &C::Zodiacal;
    BuildPage(sheets[ZodiacalPage], {
        To(page, &P::FirstChart, WithFilter("BitBtn13", Status(page, &P::FirstStatus), Planets("First planets", "BitBtn12", "ComboBox6", Member(page, &P::First)))),
        To(page, &P::SecondChart, WithFilter("BitBtn15", Status(page, &P::SecondStatus), Planets("Second planets", "BitBtn14", "ComboBox8", Member(page, &P::Second)))),
        To(page, &P::KindItem, Choice("Kind", "ComboBox9", {"Zodiacal aspect", "House aspect", "Siderial aspect"})),
        To(page, &P::HousesItem, Choice("Houses", "ComboBox10", {"Natal Houses", "Transit Houses"})),
        To(page, &P::Distances, WithAll("SpeedButton16", Lines("Distances", "CheckListBox1", {"The same Sign", "Next Sign", "3 rd Sign", "4 th", "5 th", "6 th", "7 th", "8 th", "9 th", "10 th", "11 th", "12 th"}, {0})))});
  }
  {
    using P = AngleFunctionCriteria;
    constexpr auto page = &C::AngleFunctions;
    BuildPage(sheets[FunctionPage], {
        Planets("First objects", "BitBtn16", "", Member(page, &P::First)),
        Planets("Second objects", "BitBtn17", "", Member(page, &P::Second)),
        To(page, &P::Lines, Lines("Coordinates", "CheckListBox3", {"Geo", "Helio", "Declination", "Phase"}, {0, 2})),
        To(page, &P::Velocity, Choice("Quantity", "ComboBox13", {"Position", "Velocity"})),
        To(page, &P::MaxHarmonic, Count("Max Harmonic", "SpinEdit5", 1, 100, 1)),
        To(page, &P::Difference, Flag("CheckBox9", "Angle Difference", true)),
        To(page, &P::SinCos, Flag("CheckBox10", "Sin/Cos", false)),
        To(page, &P::Maximum, Flag("CheckBox19", "Maximum", false)),
        To(page, &P::Minimum, Flag("CheckBox20", "Minimum", false)),
        To(page, &P::Extremum, Flag("CheckBox21", "Extremum", false)),
        To(page, &P::Zero, Flag("CheckBox22", "=Zero", false))});
  }
  connect(findChild<QComboBox*>("ComboBox13"), &QComboBox::currentIndexChanged, this, [this] { Timer1Timer(); });
  BuildPage(sheets[DaysPage], {Flag("CheckBox11", "Days of Week", true),
                               Flag("CheckBox12", "Days of Month  (1..31)", false)});
  BuildPage(sheets[HoursPage], {Choice("Mode", "ComboBox15", {"Position", "Ingress"})});
  // Options.
  {
    QWidget* s = sheets.back();
    auto* group = new QGroupBox("Extended Orb Optimization", s);
    group->setObjectName("GroupBox2");
    extendedRegion_ = foundation::MakeControl<QSpinBox>(group, "SpinEdit8");
    extendedRegion_->setRange(0, 500);
    extendedRegion_->setSuffix(" %");
    connect(extendedRegion_, &QSpinBox::valueChanged, this, [this] { Timer1Timer(); });
    auto* form = new QFormLayout(group);
    form->addRow("Extended Region", extendedRegion_);
    group->setVisible(Options.ShowExtendedOrb);
    auto* col = new QVBoxLayout(s);
    col->addWidget(group);
    col->addStretch();
  }

  // The page index: a line selects its page, and the page shown selects its line.
  auto* index = new PageIndexList(this);
  pageIndex_ = index;
  {
    QStringList captions;
    for (const PageInfo& p : Pages) captions << p.Caption;
    index->Fill(captions);
  }
  pageIndex_->setCurrentRow(0);
  connect(pageIndex_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && pages_->isTabVisible(row)) pages_->setCurrentIndex(row);
  });
  connect(pages_, &QTabWidget::currentChanged, pageIndex_, [this](int page) { pageIndex_->setCurrentRow(page); });

  // The pages a caller names; the first of them is active, and the index is hidden.
  if (!Options.PageSet.IsEmpty()) {
    pageIndex_->hide();
    int first = -1;
    for (int i = 0; i < pages_->count(); ++i) {
      const int tag = Pages[i].Tag;
      const bool shown = tag >= 0 && tag <= 207 && Options.PageSet.Contains(tag);
      pages_->setTabVisible(i, shown);
      if (shown && first < 0) first = i;
    }
    if (first >= 0) pages_->setCurrentIndex(first);
  }
  if (choices_.ActivePage >= 0 && choices_.ActivePage < pages_->count() &&
      pages_->isTabVisible(choices_.ActivePage))
    pages_->setCurrentIndex(choices_.ActivePage);

  events_ = foundation::MakeControl<QListWidget>(this, "ListBox1");
  events_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  count_ = foundation::MakeControl<QLabel>(this, "Panel5");
  count_->setMinimumWidth(90);
  gauge_ = foundation::MakeControl<QProgressBar>(this, "Gauge1");
  gauge_->setRange(0, 100);
  gauge_->hide();
  auto* add = foundation::MakeControl<QPushButton>(this, "BitBtn1", "Add to List");
  auto* clear = foundation::MakeControl<QPushButton>(this, "BitBtn2", "Clear List");
  auto* del = foundation::MakeControl<QPushButton>(this, "BitBtn5", "Delete");
  break_ = foundation::MakeControl<QPushButton>(this, "BreakButton", "Break");
  break_->setEnabled(false);
  save_ = foundation::MakeControl<QPushButton>(this, "SpeedButton17", "Save Events List");
  copy_ = foundation::MakeControl<QPushButton>(this, "SpeedButton18", "Copy to Events Clipboard");
  copy_->setVisible(Options.Clipboard != nullptr);
  auto* profile = foundation::MakeControl<QPushButton>(this, "SpeedButton19", "Model Profile");
  connect(profile, &QPushButton::clicked, this, [this] {
    std::vector<events::EventRecord> shown;
    for (int32_t i = 0; i < options_.TargetList->Count(); ++i)
      shown.push_back(options_.TargetList->ItemRef(i).Event);
    ShowModelProfile(this, shown, *options_.Glyphs);
  });
  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn3", "BitBtn4");
  ok_ = buttons.ok;
  // Cancel shows no text once the window is shown; its picture says what it does.
  buttons.cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

  connect(add, &QPushButton::clicked, this, [this] { AddToList(); });
  connect(clear, &QPushButton::clicked, this, [this] {
    options_.TargetList->Clear();
    RefreshList();
  });
  connect(del, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(break_, &QPushButton::clicked, this, [this] { breakPressed_ = true; });
  connect(save_, &QPushButton::clicked, this, [this] { SaveList(); });
  connect(copy_, &QPushButton::clicked, this, [this] {
    if (options_.Clipboard) options_.TargetList->CopyToClipboard(*options_.Clipboard);
  });
  connect(this, &QDialog::finished, this, [this] {
    // The table outlives the window in its file; a failed write loses nothing the user asked for.
    (void)SaveIterOrbStepTable(IterOrbStepFile(), orbSteps_);
  });

  auto* listPanel = new QVBoxLayout;
  auto* listLabel = foundation::MakeControl<QLabel>(this, "Label1", "Events List");
  listPanel->addWidget(listLabel);
  listPanel->addWidget(events_, 1);
  listPanel->addWidget(gauge_);
  auto* listButtons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{count_, add, clear, del, break_, save_, copy_, profile})
    listButtons->addWidget(w);
  listButtons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pageIndex_);
  layout->addWidget(pages_, 1);
  layout->addLayout(listPanel, 1);
  layout->addLayout(listButtons);
  layout->addLayout(buttons.row);
  resize(780, 900);
  auto* timer = new QTimer(this);
  timer->setObjectName("Timer1");
  connect(timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
  timer->start(300);
  RefreshList();  // runs the timer's work once before the window is shown
  CompleteCreation();
}

QFormLayout* TWWEv_Iter::BuildPage(QWidget* Sheet, const std::vector<CriteriaPageRow>& Rows) {
  auto* form = new QFormLayout(Sheet);
  const auto caption = [Sheet](const Row& r) -> QWidget* {
    if (!*r.label) return nullptr;
    if (std::string_view(r.label).starts_with("Label")) return Label(Sheet, r.label);
    return new QLabel(QString::fromUtf8(r.label), Sheet);
  };
  const auto add = [form](QWidget* label, auto* field) {
    if (label) form->addRow(label, field);
    else form->addRow(field);
  };
  std::vector<PageReader>& readers = pageReaders_[static_cast<size_t>(pages_->indexOf(Sheet))];
  const auto read = [&readers](const Row& r, QWidget* control) {
    if (r.into)
      readers.push_back([control, into = r.into](CriteriaChoices& c) { into(c, ValueOf(control)); });
    return control;
  };
  for (const Row& r : Rows) {
    switch (r.kind) {
      case Row::Note: form->addRow(Label(Sheet, r.name)); break;
      case Row::Choice: add(caption(r), read(r, Combo(Sheet, r.name, Texts(r.items), r.value))); break;
      case Row::Flag: form->addRow(read(r, Check(Sheet, r.name, r.label, r.value != 0))); break;
      case Row::Count: add(caption(r), read(r, Spin(Sheet, r.name, r.low, r.high, r.value))); break;
      case Row::Degrees: {
        auto* edit = foundation::MakeMaskEdit(Sheet, r.name, foundation::THEditMaskType::L180, r.high);
        edit->SetValue(r.value);
        read(r, edit);
        if (!*r.markerName) {
          add(caption(r), edit);
          break;
        }
        auto* line = new QHBoxLayout;
        line->addWidget(edit);
        line->addWidget(Marker(Sheet, r.markerName));
        line->addStretch();
        add(caption(r), line);
        break;
      }
      case Row::Lines: {
        QListWidget* list = CheckList(Sheet, r.name, Texts(r.items), r.checked);
        add(caption(r), read(r, list));
        if (*r.allName) {
          auto* all = foundation::MakeControl<QPushButton>(Sheet, r.allName, "All");
          connect(all, &QPushButton::clicked, list, [list] {
            for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Checked);
          });
          form->addRow(all);
        }
        break;
      }
      case Row::Group: {
        auto* group = new QGroupBox(Sheet);
        group->setObjectName(r.name);
        auto* flags = new QVBoxLayout(group);
        for (const Row& f : r.inner) flags->addWidget(read(f, Check(group, f.name, f.label, f.value != 0)));
        form->addRow(group);
        break;
      }
      case Row::Harmonics: {
        auto* harmonics = foundation::MakeControl<QPushButton>(Sheet, r.name);
        ObjectSet& set = r.set(choices_);
        auto text = [harmonics, &set] {
          QStringList h;
          for (int i = 1; i <= 250; ++i)
            if (set.Contains(i)) h << QString::number(i);
          harmonics->setText("H : " + h.join(","));
        };
        captions_.push_back(text);
        text();
        connect(harmonics, &QPushButton::clicked, this, [this, text, &set] {
          if (auto h = PickHarmonics(this, 64, set)) set = *h, text();
        });
        add(caption(r), harmonics);
        break;
      }
      case Row::Set: {
        auto* line = new QHBoxLayout;
        QComboBox* chart = nullptr;
        if (*r.chart && !(chart = Sheet->findChild<QComboBox*>(r.chart))) {
          chart = ChartSelector(Sheet, r.chart, options_.NatalOnly);
          line->addWidget(chart);
        }
        if (chart) read(r, chart);
        ObjectSet& set = r.set(choices_);
        QPushButton* button = nullptr;
        switch (r.offer) {
          case Offer::ByChart: button = SetButton(Sheet, r.name, set, r.setKind, 100, chart); break;
          case Offer::Transit: button = SetButton(Sheet, r.name, set, r.setKind); break;
          case Offer::Phases:
            button = SetButton(Sheet, r.name, set, r.setKind, 100, nullptr,
                               [] { return ObjectSet::Range(1, 9); });
            break;
          case Offer::Retrograde:
            button = SetButton(Sheet, r.name, set, r.setKind, 100, nullptr, [this, chart] {
              ObjectSet able;
              for (int i = 0; i < 40; ++i)
                if (foundation::ObjectPeriodTable[static_cast<size_t>(i)].Flag == 1) able.Include(i);
              if (options_.RestrictObjects && chart && chart->currentIndex() == 0)
                able &= options_.NatalObjects;
              return able;
            });
            break;
        }
        line->insertWidget(0, button, 1);
        if (*r.filterName) line->addWidget(FilterButton(Sheet, r.filterName, r.filter(choices_)), 1);
        if (*r.noneName) {
          for (const auto& [name, text, to] : {std::tuple{r.noneName, "None", ObjectSet{}},
                                               std::tuple{r.allName, "All", ObjectSet::Range(1, 12)}}) {
            auto* quick = foundation::MakeControl<QPushButton>(Sheet, name, text);
            connect(quick, &QPushButton::clicked, this, [this, &set, to] {
              set = to;
              RefreshSetCaptions();
            });
            line->addWidget(quick);
          }
        }
        QWidget* label = caption(r);
        if (label) form->addRow(label, line);
        else form->addRow(line);
        break;
      }
    }
  }
  return form;
}

QPushButton* TWWEv_Iter::SetButton(QWidget* parent, const char* name, foundation::ObjectSet& Set,
                                   int Kind, int MaxCount, const QComboBox* Chart,
                                   AllowedSet Allowed) {
  auto* b = foundation::MakeControl<QPushButton>(parent, name);
  b->setFont(foundation::SymbolFont(font().pointSize()));
  auto caption = [this, b, &Set, Kind] {
    b->setText(QString::fromStdString(
        foundation::ObjectSetToText(Set, Kind, *options_.Glyphs, options_.MaxNumAspects)));
  };
  captions_.push_back(caption);
  caption();
  if (!Allowed) {
    if (Kind == foundation::SetOfObjects)
      Allowed = [this, Chart] { return AllowedObjects(!Chart || Chart->currentIndex() == 1); };
    else if (Kind == foundation::SetOfAspects)
      Allowed = [this] {
        return foundation::ObjectSet::Range(1, options_.MaxNumAspects) - foundation::ObjectSet{22, 23};
      };
    else
      Allowed = [] { return foundation::ObjectSet::Range(1, 12); };
  }
  connect(b, &QPushButton::clicked, this, [this, &Set, Kind, MaxCount, caption, Allowed] {
    if (!options_.Aspects) return;
    ObjectSetChoice choice;
    choice.Chosen = Set;
    choice.Kind = Kind;
    choice.MaxCount = MaxCount;
    choice.Allowed = Allowed();
    if (auto chosen = ChooseObjectSet(this, choice, {*options_.Glyphs, *options_.Aspects})) {
      Set = *chosen;
      caption();
    }
  });
  return b;
}

QPushButton* TWWEv_Iter::FilterButton(QWidget* parent, const char* name,
                                      events::PlanetStatusFilter& Filter) {
  auto* b = foundation::MakeControl<QPushButton>(parent, name);
  b->setFont(foundation::SymbolFont(font().pointSize()));
  b->setToolTip("Planet Status");  // an empty filter has no text
  auto caption = [this, b, &Filter] {
    b->setText(QString::fromStdString(events::PlanetStatusText(Filter, *options_.Glyphs)));
  };
  captions_.push_back(caption);
  caption();
  connect(b, &QPushButton::clicked, this, [this, &Filter, caption] {
    if (!options_.Aspects) return;
    const ObjectSetNames sets{*options_.Glyphs, *options_.Aspects};
    const SetChooser choose = [sets](QWidget* Parent, const ObjectSetChoice& Choice) {
      return ChooseObjectSet(Parent, Choice, sets);
    };
    if (EditPlanetStatus(this, Filter, *options_.Glyphs, choose)) caption();
  });
  return b;
}

void TWWEv_Iter::RefreshSetCaptions() {
  for (const auto& caption : captions_) caption();
}

foundation::ObjectSet TWWEv_Iter::AllowedObjects(bool Transit) const {
  if (!options_.RestrictObjects) return foundation::AllObjectsSet();
  if (!Transit) return options_.NatalObjects & foundation::AllObjectsSet();
  return foundation::ObjectSet::Range(0, 14) | foundation::ObjectSet::Range(18, 30) |
         foundation::ObjectSet::Range(32, 34) | foundation::ObjectSet{38, 39};
}

CriteriaChoices TWWEv_Iter::Choices() const {
  CriteriaChoices c = choices_;
  c.Aspects.FrontBackItem = aspFrontBack_->currentIndex();
  c.Aspects.ExactnessItem = aspExactness_->currentIndex();
  c.Aspects.CoordinateItem = aspCoordinate_->currentIndex();
  c.Aspects.OrbDms = foundation::EditPackedValue(aspOrb_);
  c.AngleGrid.CoordinateLines = CheckedLines(angleLines_);
  c.AngleGrid.StepItem = angleStep_->currentIndex();
  c.AngleGrid.OrbItem = angleOrb_->currentIndex();
  c.AngleGrid.Position = anglePosition_->isChecked();
  c.AngleGrid.AspectsBetween = angleAspects_->isChecked();
  c.ActivePage = pages_->currentIndex();
  return c;
}

void TWWEv_Iter::showEvent(QShowEvent* event) {
  for (const ShownText& t : ShownTexts) {
    QWidget* w = findChild<QWidget*>(t.Name);
    const QString text = QString::fromUtf8(t.Text);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(w)) group->setTitle(text);
  }
  for (const ShownItems& t : ShownItemTexts) {
    auto* combo = findChild<QComboBox*>(t.Name);
    int i = 0;
    for (const char* item : t.Items)
      if (combo && i < combo->count()) combo->setItemText(i++, QString::fromUtf8(item));
  }
  TAjustXYForm::showEvent(event);
}

void TWWEv_Iter::CompositeTerms() {
  const std::optional<std::string> name = platform::OpenFileName(
      "Composite Sum", foundation::ProgramFolder("Lib\\"), "Composite Sum|*.cms");
  if (!name) return;
  std::vector<events::EventRecord> made;
  const CompositeTermGrid grid{angleStep_->currentIndex(), angleOrb_->currentIndex(),
                               angleCopies_->value()};
  const CompositeTermsResult r = GenerateFromCompositeTerms(
      CompositeTermsFileFor(*name), grid, Context(), made);
  AppendGeneratedEvents(*options_.TargetList, made);
  if (r.Count != -1) platform::MessageBox(CompositeTermsMessage(r), "");
  RefreshList();
}

int TWWEv_Iter::Item(const char* Name) const {
  const auto* c = findChild<QComboBox*>(Name);
  return c ? c->currentIndex() : -1;
}
bool TWWEv_Iter::Checked(const char* Name) const {
  const auto* c = findChild<QCheckBox*>(Name);
  return c && c->isChecked();
}

CriteriaContext TWWEv_Iter::Context() {
  CriteriaContext c;
  c.Buffers = options_.Buffers;
  c.ExtendedRegion = extendedRegion_->value();
  c.CopiesMode = options_.ShowCopies;
  c.OrbSteps = orbSteps_;
  c.MaxNumAspects = options_.MaxNumAspects;
  c.Progress = this;
  return c;
}

void TWWEv_Iter::AddToList() {
  std::vector<events::EventRecord> made;
  // The generators' duplicate tests see the events already in the model.
  for (int32_t i = 0; i < options_.TargetList->Count(); ++i)
    made.push_back(options_.TargetList->ItemRef(i).Event);
  const size_t before = made.size();
  const CriteriaContext c = Context();
  breakPressed_ = false;
  break_->setEnabled(true);
  gauge_->setValue(0);
  gauge_->show();
  // The page's lines read into a copy of the choices with the remembered controls' values: the
  // window's own stay as they are.
  const int page = pages_->currentIndex();
  CriteriaChoices s = Choices();
  for (const PageReader& read : pageReaders_[static_cast<size_t>(page)]) read(s);
  switch (page) {
    case MiddlePage: GenerateMiddlePoints(s.MiddlePoints, c, made); break;
    case PositionPage: GeneratePositions(s.Position, c, made); break;
    case PatternsPage: GeneratePatterns(s.Patterns, c, made); break;
    case CoordinatesPage: GenerateCoordinateRanges(s.Coordinates, c, options_.Model, made); break;
    case PicturePage: GeneratePictureAspects(s.Pictures, c, made); break;
    case FrontBackPage: GenerateFrontBack(s.FrontBack, c, made); break;
    case TowardsPage: GenerateTowardsFrom(s.TowardsFrom, c, made); break;
    case PhasesPage: GeneratePhases(s.Phases, c, made); break;
    case StelliumPage: GenerateStellia(s.Stellium, c, made); break;
    case ZodiacalPage: GenerateZodiacalAspects(s.Zodiacal, c, made); break;
    case FunctionPage: GenerateAngleFunctions(s.AngleFunctions, c, made); break;
    case RetroPage: GenerateMotion(s.Retrogrades, c, made); break;
    case AspectsPage: {
      AspectCriteria& a = s.Aspects;
      a.FirstChart = aspChart1_->currentIndex();
      a.SecondChart = aspChart2_->currentIndex();
      a.ManualOrb = aspOrbMode_->currentIndex() == 1;
      a.WithVelocity = aspVelocity_->isChecked();
      a.Copies = aspCopies_->value();
      GenerateAspects(a, c, made);
      break;
    }
    case AnglePage: {
      AngleGridCriteria& g = s.AngleGrid;
      g.FirstChart = angleChart1_->currentIndex();
      g.SecondChart = angleChart2_->currentIndex();
      g.Angle = angleAngle_->isChecked();
      g.MiddlePoints = angleMiddle_->isChecked();
      g.ApplySeparate = angleApplSep_->currentIndex() == 1;
      g.Copies = angleCopies_->value();
      GenerateAngleGrid(g, c, made);
      break;
    }
    case DaysPage: GenerateCalendar({Checked("CheckBox11"), Checked("CheckBox12")}, c, made); break;
    case HoursPage: GeneratePlanetaryHours(Item("ComboBox15"), c, made); break;
    default: break;
  }
  gauge_->hide();
  break_->setEnabled(false);
  AppendGeneratedEvents(*options_.TargetList,
                        std::span<const events::EventRecord>(made).subspan(before));
  RefreshList();
}

bool TWWEv_Iter::Step(int64_t Done, int64_t Total) {
  const int64_t now = foundation::NowMs();
  if (now - lastStepMs_ >= 30) {
    lastStepMs_ = now;
    if (Total > 0) gauge_->setValue(static_cast<int>(100 * Done / Total));
    platform::ProcessMessages();
  }
  return !breakPressed_;
}

bool TWWEv_Iter::AllowBeyond(size_t Limit) {
  return platform::MessageBox("The list is about to hold more than " + std::to_string(Limit) +
                                  " events. Go on?",
                              "Choices of Criteria", platform::PromptButtons::YesNo,
                              platform::PromptIcon::Question) == platform::PromptAnswer::Yes;
}

void TWWEv_Iter::RefreshList() {
  std::vector<std::string> lines;
  options_.TargetList->ListTexts(lines, {*options_.Glyphs, options_.MaxNumAspects});
  events_->clear();
  for (const std::string& l : lines) events_->addItem(QString::fromStdString(l));
  Timer1Timer();
}

void TWWEv_Iter::Timer1Timer() {
  const bool any = options_.TargetList->Count() > 0;
  count_->setText(QStringLiteral("N=%1").arg(options_.TargetList->Count()));
  ok_->setEnabled(any);
  save_->setEnabled(any);
  copy_->setEnabled(any);
  findChild<QCheckBox*>("CheckBox1")->setEnabled(options_.Model != nullptr);
  findChild<QPushButton*>("BitBtn18")->setEnabled(angleStep_->currentIndex() == ManualStepItem);
  // "Manually" takes the aspects' orb from the table that the button "Orb" edits.
  const bool orbTyped = aspOrbMode_->currentIndex() == 0;
  aspOrb_->setVisible(orbTyped);
  aspOrbTable_->setVisible(!orbTyped);
  // The functions beyond the angle difference, and their harmonics, take positions only.
  auto* sinCos = findChild<QCheckBox*>("CheckBox10");
  sinCos->setEnabled(Item("ComboBox13") == 0);
  for (const char* name : {"CheckBox19", "CheckBox20", "CheckBox21", "CheckBox22", "SpinEdit5"})
    findChild<QWidget*>(name)->setEnabled(sinCos->isEnabled());
  const bool widened = options_.ShowExtendedOrb && extendedRegion_->value() != 0;
  for (QWidget* marker : markers_) marker->setVisible(widened);
  // The centre's step serves only the centre of gravity.
  stellium_->setRowVisible(findChild<QComboBox*>("ComboBox17"), Item("ComboBox7") == 0);
}

QWidget* TWWEv_Iter::Marker(QWidget* parent, const char* name) {
  auto* marker = foundation::MakeControl<QFrame>(parent, name);
  marker->setFixedSize(12, 12);
  marker->setStyleSheet("background: red; border: 1px solid black; border-radius: 6px;");
  marker->setToolTip("The orbs are widened by the extended region");
  marker->hide();
  markers_.push_back(marker);
  return marker;
}

void TWWEv_Iter::DeleteSelected() {
  std::vector<int32_t> rows;
  for (const QModelIndex& i : events_->selectionModel()->selectedRows()) rows.push_back(i.row());
  options_.TargetList->DeleteMany(rows);
  RefreshList();
}

void TWWEv_Iter::SaveList() {
  const std::optional<std::string> name =
      platform::SaveFileName("Save Events List", choices_.LastListFile, "Model Files|*.hyp");
  if (!name) return;
  if (!foundation::ShowFailure(SaveCriteriaList(*options_.TargetList, *name))) return;
  choices_.LastListFile = *name;
  RefreshList();
}

bool ChooseCriteriaDialog(QWidget* Parent, const ChooseCriteriaOptions& Options,
                          CriteriaChoices& Choices) {
  if (!Options.TargetList || !Options.Glyphs) return false;
  TWWEv_Iter window(Options, Choices, Parent);
  const bool ok = window.exec() == QDialog::Accepted;
  Choices = window.Choices();
  return ok;
}

}  // namespace models

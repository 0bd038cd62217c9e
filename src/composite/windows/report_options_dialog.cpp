/*
 * Gathers the options of a composite report and hands them over as one CompositeReportSettings.
 * The constructor fills the controls with defaults and connects them last; showing the dialog then
 * refreshes it and, unless Preloaded is set, reads the default file. The chosen filter drives the
 * rest: NeedsOfFilter turns it into requirements, and UpdateFilterState compares these with
 * CorrelationPossible and ZonesPossible to explain the filter or to block OK. Those two flags,
 * ReportInterval and ReportIntervalName therefore have to be set before the dialog is shown.
 */
#include "composite/windows/report_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "composite/windows/settings_controls.h"
#include "foundation/file_replace.h"
#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/window_builder.h"
#include "models/interval_kinds.h"
#include "models/windows/object_set_chooser.h"
#include "platform/prompts.h"
#include "prices/windows/number_input.h"

namespace composite {

using foundation::MakeControl;

namespace {

// Loading and saving share this section name, for the default file and components alike. With
// another name, the settings in existing files would no longer be found.
constexpr const char* Section = "OPTIONS";

QString Ru(const char* Text) { return QString::fromUtf8(Text); }

// The items of the interval choice: the letter and the zone bar.
class IntervalItemDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The item's text is not drawn by this delegate: the row alone selects the interval, so the rows
  // must stay in the order of the interval kinds.
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    models::DrawIntervalKindItem(*Painter, Option.rect, Index.row(),
                                 (Option.state & QStyle::State_Selected) != 0, 0xFFFFBD, 0xE1D1FF);
  }
};

// The pieces FilterDescription joins into a sentence. This one ends in a space because the
// interval's name follows it directly.
const char* const C = "Composite that produces the predictive curve which correlates POSITIVELY to price data on ";
const char* const P =
    "Composite that is useful for prediction as it provides similar composite diagrams on independent price data sets";
const char* const Z = "Composite that produces the Active Zones";
const char* const And = " AND AT THE SAME TIME ";
const char* const Or = " OR ";

}  // namespace

// Filter is the row of the filter list, 0 to 9. Row 0 needs nothing, row 4 active zones alone, row
// 6 correlation and active zones, and rows 7 and 9 all three. A new row has to be entered here, in
// the list and in FilterDescription together.
FilterNeeds NeedsOfFilter(int32_t Filter) {
  FilterNeeds n;
  n.Correlation = Filter == 1 || Filter == 3 || Filter == 6 || Filter == 7 || Filter == 9;
  n.Zones = Filter == 2 || Filter == 3 || Filter == 5 || Filter == 7 || Filter == 8 || Filter == 9;
  n.ActiveZones = Filter >= 4 && Filter <= 9;
  return n;
}

TSS_S22_AddSum::TSS_S22_AddSum(foundation::ObjectSet& ReportObjects, const QStringList& Harmonics,
                               const foundation::GlyphSettings& Glyphs,
                               const astro::AspectDefinitionsRecord& Aspects, QWidget* parent)
    : TCorvaFontForm(parent), report_objects_(ReportObjects), glyphs_(Glyphs), aspects_(Aspects) {
  setObjectName("SS_S22_AddSum");
  setWindowTitle(Ru("Отчет"));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  layout->addLayout(left);
  layout->addLayout(right);

  // Coordinates and term kinds.
  auto* coordinates = MakeControl<QGroupBox>(this, "GroupBox9", Ru("Тип Зодиака"));
  auto* cg = new QGridLayout(coordinates);
  cg->addWidget(MakeControl<QLabel>(this, "Label1", Ru("Использовать")), 0, 0);
  geo_ = MakeControl<QCheckBox>(this, "CheckBox1", Ru("Гео-долгота"));
  helio_ = MakeControl<QCheckBox>(this, "CheckBox8", Ru("Гелио-долгота"));
  decl_ = MakeControl<QCheckBox>(this, "CheckBox9", Ru("Склонение"));
  phase_ = MakeControl<QCheckBox>(this, "CheckBox10", Ru("Планетарная фаза"));
  lat_ = MakeControl<QCheckBox>(this, "CheckBox18", Ru("Гео-широта"));
  mundo_ = MakeControl<QCheckBox>(this, "CheckBox6", Ru("Мунданный"));
  angles_ = MakeControl<QCheckBox>(this, "CheckBox15", "Angle Difference");
  midpoints_ = MakeControl<QCheckBox>(this, "CheckBox16", Ru("Средние точки"));
  geo_->setChecked(true);
  angles_->setChecked(true);
  int row = 1;
  // Row 0 holds the label, so the boxes begin at row 1.
  for (QCheckBox* c : {geo_, helio_, decl_, phase_, lat_, mundo_}) cg->addWidget(c, row++, 0);
  cg->addWidget(angles_, 1, 1);
  cg->addWidget(midpoints_, 2, 1);
  objects_ = MakeControl<QPushButton>(this, "BitBtn3");
  cg->addWidget(objects_, 3, 1, 2, 1);
  left->addWidget(coordinates);
  auto* hgroup = MakeControl<QGroupBox>(this, "GroupBox2", Ru("Гармоники"));
  auto* hl = new QVBoxLayout(hgroup);
  harmonics_ = MakeControl<QListWidget>(this, "CheckListBox1");
  // A harmonic is known later by its row in this list, not by its text, so the order of Harmonics
  // has to match what the report's user of the indexes expects.
  for (const QString& h : Harmonics) {
    auto* item = new QListWidgetItem(h, harmonics_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // The first harmonic starts out checked so that a report has at least one; LoadSettings keeps to
  // the same rule.
  if (harmonics_->count() > 0) {
    harmonics_->item(0)->setCheckState(Qt::Checked);
    harmonics_->setCurrentRow(0);
  }
  hl->addWidget(harmonics_);
  left->addWidget(hgroup, 1);

  // The report.
  auto* report = MakeControl<QGroupBox>(this, "GroupBox8", Ru("Отчет"));
  auto* rg = new QGridLayout(report);
  action_ = MakeControl<QComboBox>(this, "ComboBox2");
  // ReportWanted relies on this order: row 0 makes no report, while rows 1 and 2 do.
  action_->addItems({Ru("Не создавать"), Ru("Создать"), Ru("Сохранить в файл")});
  action_->setCurrentIndex(1);
  rg->addWidget(MakeControl<QLabel>(this, "Label4", Ru("Действие")), 0, 0);
  rg->addWidget(action_, 0, 1);
  action_panel_ = MakeControl<QWidget>(this, "Panel1");
  auto* pg = new QGridLayout(action_panel_);
  pg->setContentsMargins(0, 0, 0, 0);
  comments_ = MakeControl<QCheckBox>(this, "CheckBox2", Ru("Коммернтарии"));
  zones_text_ = MakeControl<QCheckBox>(this, "CheckBox3", Ru("Прогнозируемые области"));
  active_text_ = MakeControl<QCheckBox>(this, "CheckBox4", Ru("Активные области"));
  statistics_ = MakeControl<QComboBox>(this, "ComboBox3");
  statistics_->addItems({Ru("Без статистики"), Ru("Краткая статистика"), Ru("Подробная статистика")});
  statistics_->setCurrentIndex(0);
  quality_ = MakeControl<QScrollBar>(this, "ScrollBar1");
  quality_->setOrientation(Qt::Horizontal);
  quality_->setRange(1, 100);
  quality_->setValue(80);
  width_ = MakeControl<QSpinBox>(this, "SpinEdit1");
  width_->setRange(100, 5000);
  width_->setValue(600);
  height_ = MakeControl<QSpinBox>(this, "SpinEdit2");
  height_->setRange(50, 5000);
  height_->setValue(300);
  pg->addWidget(comments_, 0, 0, 1, 2);
  pg->addWidget(zones_text_, 1, 0, 1, 2);
  pg->addWidget(active_text_, 2, 0, 1, 2);
  pg->addWidget(statistics_, 3, 0, 1, 2);
  pg->addWidget(MakeControl<QLabel>(this, "Label13", Ru("Качество изображения")), 4, 0);
  pg->addWidget(quality_, 4, 1);
  pg->addWidget(MakeControl<QLabel>(this, "Label5", Ru("Ширина")), 5, 0);
  pg->addWidget(width_, 5, 1);
  pg->addWidget(MakeControl<QLabel>(this, "Label6", Ru("Высота")), 6, 0);
  pg->addWidget(height_, 6, 1);
  rg->addWidget(action_panel_, 1, 0, 1, 2);
  right->addWidget(report);

  // The filter.
  auto* filter = MakeControl<QGroupBox>(this, "GroupBox1", Ru("Опции фильтра"));
  auto* fg = new QGridLayout(filter);
  min_cycles_ = new prices::NumberInput("NumInp2", 0, 10000, 2, 2, this);
  filter_ = MakeControl<QComboBox>(this, "ComboBox1");
  // The row numbers of these ten texts are the filter codes used by NeedsOfFilter and
  // FilterDescription.
  filter_->addItems({Ru("Все составляющие"), Ru("Положительная корреляция (Corr)"),
                     Ru("Прогнозируемый композит (Прогноз)"), Ru("Корр. и Прогноз"), Ru("Вид Активной Зоны"),
                     Ru("Прогноз и АЗ"), Ru("Корр и АЗ"), Ru("Корр, Прогноз и АЗ"), Ru("Прогноз или АЗ"),
                     Ru("Корр (Прогноз или АЗ)")});
  filter_->setCurrentIndex(2);
  interval_label_ = MakeControl<QLabel>(this, "Label8", Ru("Вычислить корреляцию на"));
  interval_ = MakeControl<QComboBox>(this, "ComboBox10");
  // Seven rows, added in code order, because the delegate draws by row number.
  for (int k = 0; k < 7; ++k) interval_->addItem(QString::fromUtf8(models::IntervalKindCode(k).data()));
  interval_->setItemDelegate(new IntervalItemDelegate(interval_));
  memo_ = MakeControl<QTextEdit>(this, "Memo1");
  memo_->setReadOnly(true);
  memo_->setMinimumHeight(80);
  fg->addWidget(MakeControl<QLabel>(this, "Label14", Ru("Min число циклов")), 0, 0);
  fg->addWidget(min_cycles_, 0, 1);
  fg->addWidget(MakeControl<QLabel>(this, "Label3", Ru("Фильтр")), 1, 0);
  fg->addWidget(filter_, 1, 1);
  fg->addWidget(interval_label_, 2, 0);
  fg->addWidget(interval_, 2, 1);
  fg->addWidget(memo_, 3, 0, 1, 2);
  right->addWidget(filter);

  // The timing model.
  auto* timing = MakeControl<QGroupBox>(this, "GroupBox3", "Timing Model");
  auto* tg = new QGridLayout(timing);
  add_to_box_ = MakeControl<QCheckBox>(this, "CheckBox12", Ru("Добавить к Композиту"));
  orb_ = MakeControl<foundation::THEditMask>(this, "HEditMask1");
  orb_->SetHEditMaskType(foundation::THEditMaskType::L90);
  orb_->SetValue(12);
  moon_orb_ = MakeControl<foundation::THEditMask>(this, "HEditMask2");
  moon_orb_->SetHEditMaskType(foundation::THEditMaskType::L180);
  moon_orb_->SetValue(36);
  xf_ = new prices::NumberInput("NumInp1", 0, 1000, 2, 1, this);
  zones_only_ = MakeControl<QCheckBox>(this, "CheckBox7", Ru("Только прогнозируемые области"));
  run_nn_ = MakeControl<QCheckBox>(this, "CheckBoxNN", "Run Neural Net");
  tg->addWidget(add_to_box_, 0, 0, 1, 2);
  tg->addWidget(MakeControl<QLabel>(this, "Label2", Ru("Орб")), 1, 0);
  tg->addWidget(orb_, 1, 1);
  tg->addWidget(MakeControl<QLabel>(this, "Label7", "XF"), 2, 0);
  tg->addWidget(xf_, 2, 1);
  tg->addWidget(MakeControl<QLabel>(this, "Label9", "Moon"), 3, 0);
  tg->addWidget(moon_orb_, 3, 1);
  tg->addWidget(zones_only_, 4, 0, 1, 2);
  tg->addWidget(run_nn_, 5, 0, 1, 2);
  right->addWidget(timing);

  auto* buttons = new QHBoxLayout;
  auto* save = MakeControl<QToolButton>(this, "SpeedButtonSaveDeafult", "S");
  save->setToolTip("Save as Default");
  auto* menu = new QMenu(save);
  menu->setObjectName("PopupMenu1");
  QAction* save_default = menu->addAction(Ru("Сохранить по умолчанию"));
  QAction* save_component = menu->addAction(Ru("Сохранить как компонент QV"));
  connect(save, &QToolButton::clicked, this, [menu] { menu->popup(QCursor::pos()); });
  connect(save_default, &QAction::triggered, this, [this] {
    const foundation::Outcome o = SaveSettings(DefaultSettingsFile());
    if (!o.ok()) platform::ShowMessage(o.message());
  });
  connect(save_component, &QAction::triggered, this, &TSS_S22_AddSum::SaveAsComponent);
  auto* help = MakeControl<QPushButton>(this, "BitBtn4", Ru("Справка"));
  connect(help, &QPushButton::clicked, this,
          [] { foundation::ShowHtmlPage(foundation::ProgramFolder("Help") + "vary_comp_mod.htm"); });
  buttons->addWidget(save);
  buttons->addWidget(help);
  buttons->addStretch(1);
  const foundation::OkCancelRow ok = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2", "OK", Ru("Отмена"));
  // Kept so that UpdateFilterState can disable OK while the filter cannot be used.
  ok_ = ok.ok;
  buttons->addLayout(ok.row);
  right->addLayout(buttons);

  // Connected after all controls exist. The default indexes set above would otherwise call
  // UpdateFilterState while memo_ and ok_ had not been created yet.
  connect(filter_, &QComboBox::currentIndexChanged, this, [this] { UpdateFilterState(); });
  connect(action_, &QComboBox::currentIndexChanged, this,
          [this] { action_panel_->setVisible(ReportWanted()); });
  connect(objects_, &QPushButton::clicked, this, &TSS_S22_AddSum::ChooseObjects);
  // The defaults were set before the connections, so the dependent texts and states have to be
  // brought up to date once by hand.
  ShowObjectsText();
  UpdateFilterState();
  resize(720, 560);
  CompleteCreation();
}

// One list serves both reading and writing, so the two cannot drift apart. The interval is left
// out because showEvent sets it from ReportInterval, and run_nn_ is not stored either.
std::vector<QWidget*> TSS_S22_AddSum::SettingsControls() const {
  return {action_,  comments_,  zones_text_, active_text_, statistics_, quality_, width_, height_,
          add_to_box_, zones_only_, orb_,     moon_orb_,    xf_,        min_cycles_, filter_,
          angles_,  midpoints_, geo_,        helio_,       phase_,      decl_,     lat_,   mundo_,
          harmonics_};
}

std::string TSS_S22_AddSum::DefaultSettingsFile() {
  return foundation::ProgramFolder("Ini") + "QV_Composite_Report1.ini";
}

std::string TSS_S22_AddSum::ComponentFile(const std::string& Chosen) {
  // Keeps just the file name of the choice and forces the extension, so a component always lands
  // in the Solutions folder: D:/x/gold.txt becomes gold.in2 there, and so does a plain gold. Text
  // after the last dot counts as the extension, so gold.v1 gives gold.in2 too.
  std::filesystem::path name = std::filesystem::path(Chosen).filename();
  name.replace_extension(".in2");
  return foundation::ProgramFolder("Solutions") + name.string();
}

void TSS_S22_AddSum::LoadSettings(const std::string& FileName, bool WithObjects) {
  // A missing file is no error: the dialog keeps what it shows.
  if (!std::filesystem::exists(FileName)) return;
  const foundation::TSpecIniFile ini(FileName);
  const std::vector<QWidget*> controls = SettingsControls();
  ReadSettingsControls(ini, Section, controls);
  // A file may leave all harmonics unchecked. The first is then checked, so that the report does
  // not come out with none.
  bool any = false;
  for (int i = 0; i < harmonics_->count(); ++i) any = any || harmonics_->item(i)->checkState() == Qt::Checked;
  if (!any && harmonics_->count() > 0) harmonics_->item(0)->setCheckState(Qt::Checked);
  // The object set is taken from the file only on request; showEvent declines it and so keeps the
  // set the window has given.
  if (WithObjects) {
    ini.ReadSet(Section, "OBJECTS", report_objects_, report_objects_);
    ShowObjectsText();
  }
  // Called directly because a value equal to the present one emits no change signal, and the panel
  // and the OK button have to be right in that case too.
  UpdateFilterState();
  action_panel_->setVisible(ReportWanted());
}

foundation::Outcome TSS_S22_AddSum::SaveSettings(const std::string& FileName) {
  // Creates the target folder on first use, before the file is written.
  std::filesystem::create_directories(std::filesystem::path(FileName).parent_path());
  foundation::TSpecIniFile ini(FileName);
  const std::vector<QWidget*> controls = SettingsControls();
  WriteSettingsControls(ini, Section, controls);
  // The objects are always written, even though a later load may choose to ignore them.
  ini.WriteSet(Section, "OBJECTS", report_objects_);
  return ini.UpdateFile();
}

void TSS_S22_AddSum::SaveAsComponent() {
  const std::optional<std::string> chosen = platform::SaveFileName(
      "Save as QV Component", foundation::ProgramFolder("Solutions"), "QV Component (Comp. Report) (*.in2)");
  // No choice and an empty name both count as cancelling, and nothing is written.
  if (!chosen || chosen->empty()) return;
  const foundation::Outcome o = SaveSettings(ComponentFile(*chosen));
  if (!o.ok()) platform::ShowMessage(o.message());
}

int32_t TSS_S22_AddSum::Filter() const { return filter_->currentIndex(); }

// An empty selection, index -1, counts as no report, just like row 0.
bool TSS_S22_AddSum::ReportWanted() const { return action_->currentIndex() == 1 || action_->currentIndex() == 2; }

std::string TSS_S22_AddSum::FilterDescription() const {
  const std::string c = C + ReportIntervalName + " interval";
  // The cases follow the filter rows. The std::string conversions are needed because two plain
  // char pointers cannot be joined with +.
  switch (Filter()) {
    case 0: return "Use all terms";
    case 1: return c;
    case 2: return P;
    case 3: return c + And + P;
    case 4: return Z;
    case 5: return std::string(P) + And + Z;
    case 6: return c + And + Z;
    case 7: return c + And + P + And + Z;
    case 8: return std::string(P) + Or + Z;
    case 9: return std::string(P) + Or + Z + And + c;
    default: return {};
  }
}

// Active zones never rule a filter out; correlation and predictable zones do. With
// CorrelationPossible false, rows 1, 3, 6, 7 and 9 are unusable. Row 8 needs ZonesPossible even
// though it joins its two conditions with OR.
bool TSS_S22_AddSum::FilterUsable() const {
  const FilterNeeds n = Needs();
  return (!n.Correlation || CorrelationPossible) && (!n.Zones || ZonesPossible);
}

// Has to run after any change to the filter, the two possibility flags or the interval's name,
// since none of the flags triggers it by itself.
void TSS_S22_AddSum::UpdateFilterState() {
  const FilterNeeds n = Needs();
  interval_label_->setVisible(n.Correlation);
  interval_->setVisible(n.Correlation);
  if (FilterUsable()) {
    // The colour applies to text put in afterwards, so it is set before the text.
    memo_->setTextColor(Qt::darkGreen);
    memo_->setPlainText(QString::fromStdString(FilterDescription()));
    ok_->setEnabled(true);
    return;
  }
  // Both requirements can fail at once. Each has its own message, and the two are shown on
  // separate lines.
  std::string first, second;
  if (n.Correlation && !CorrelationPossible) {
    first = "Cannot use this criterion because it is impossible to calculate the correlation on " +
            ReportIntervalName + " interval.";
    // Advice is added for intervals B, C and B+C, which depend on the border cursor; for another
    // interval the first sentence stands alone.
    if (ReportIntervalName == "B")
      first += "To define verifying interval set the Learning Border Cursor BEFORE the last price point and set "
               "the size of verifying interval (Main Window View)";
    else if (ReportIntervalName == "C" || ReportIntervalName == "B+C")
      first += "To define testing interval set the Learning Border Cursor BEFORE the last price point.";
  }
  if (n.Zones && !ZonesPossible) second = "Cannot calculate the predictable zones.Please check \"splite\" option.";
  memo_->setTextColor(Qt::red);
  memo_->setPlainText(QString::fromStdString(first + "\n" + second));
  ok_->setEnabled(false);
}

// Codes 4 and 5 count as a single harmonic whatever is checked; for any other code it is the
// number of checked rows, which can be 0 if the user clears them all.
int32_t TSS_S22_AddSum::CheckedHarmonicCountOfCode(int32_t Code) const {
  if (Code == 4 || Code == 5) return 1;
  int32_t n = 0;
  for (int i = 0; i < harmonics_->count(); ++i) n += harmonics_->item(i)->checkState() == Qt::Checked;
  return n;
}

// Item is numbered differently from Code: here 3 and 4 are the single ones, there 4 and 5. The two
// must not be interchanged. Code 0 merely stands for the ordinary count.
int32_t TSS_S22_AddSum::CheckedHarmonicCount(int32_t Item) const {
  return Item == 3 || Item == 4 ? 1 : CheckedHarmonicCountOfCode(0);
}

// N counts the checked rows from 0. With rows 0, 2 and 5 checked, N = 1 gives 2, while N = 3 falls
// through to 0, which looks the same as row 0. Callers should therefore keep N below
// CheckedHarmonicCount for the same Item.
int32_t TSS_S22_AddSum::CheckedHarmonic(int32_t Item, int32_t N) const {
  if (Item == 3 || Item == 4) return 0;
  int32_t k = 0;
  for (int i = 0; i < harmonics_->count(); ++i)
    if (harmonics_->item(i)->checkState() == Qt::Checked && k++ == N) return i;
  return 0;
}

CompositeReportSettings TSS_S22_AddSum::ReportSettings() const {
  CompositeReportSettings s;
  // The order of this array defines what each index of Sections means, and Sections must not have
  // more entries than there are boxes here.
  const QCheckBox* sections[] = {geo_, helio_, decl_, phase_, lat_, mundo_};
  // A disabled box counts as off even when checked, so its check mark survives for the time it is
  // enabled again. The same holds for the zone texts, the timing box and the neural net below.
  for (size_t k = 0; k < s.Sections.size(); ++k) s.Sections[k] = sections[k]->isChecked() && sections[k]->isEnabled();
  s.AngleKinds = {angles_->isChecked(), midpoints_->isChecked()};
  // Cleared first, as the rows are appended; they end up in ascending order.
  s.Harmonics.clear();
  for (int i = 0; i < harmonics_->count(); ++i)
    if (harmonics_->item(i)->checkState() == Qt::Checked) s.Harmonics.push_back(i);
  s.Action = action_->currentIndex();
  s.Comments = comments_->isChecked();
  s.PredictableTexts = zones_text_->isChecked() && zones_text_->isEnabled();
  s.ActiveTexts = active_text_->isChecked() && active_text_->isEnabled();
  s.StatisticsLevel = statistics_->currentIndex();
  s.PictureWidth = width_->value();
  s.PictureHeight = height_->value();
  s.PictureQuality = quality_->value();
  s.MinCycles = min_cycles_->Value();
  s.Filter = Filter();
  s.FilterDescription = FilterDescription();
  s.AddToBox = add_to_box_->isChecked() && add_to_box_->isEnabled();
  s.Orb = orb_->GetRealValue();
  s.MoonOrb = moon_orb_->GetRealValue();
  s.XF = xf_->Value();
  s.PredictableOnly = zones_only_->isChecked();
  s.RunNeuralNet = run_nn_->isChecked() && run_nn_->isEnabled();
  s.Objects = report_objects_;
  return s;
}

void TSS_S22_AddSum::ChooseObjects() {
  models::ObjectSetChoice choice;
  choice.Chosen = report_objects_;
  // Limits the choice to objects 0 to 14 and four single ones.
  choice.Allowed = foundation::ObjectSet::Range(0, 14) | foundation::ObjectSet{18, 27, 30, 34};
  choice.Caption = "Objects";
  choice.MaxCount = 250;
  const std::optional<foundation::ObjectSet> chosen = models::ChooseObjectSet(this, choice, {glyphs_, aspects_});
  // Cancelling keeps the present set and the button's text.
  if (!chosen) return;
  report_objects_ = *chosen;
  ShowObjectsText();
}

void TSS_S22_AddSum::ShowObjectsText() {
  // The button doubles as a display of the set, so this has to be called after each change of
  // report_objects_.
  objects_->setText(Ru("Планеты и с") + "\n" +
                    QString::fromStdString(foundation::ObjectSetToText(report_objects_, 0, glyphs_, 0)));
}

void TSS_S22_AddSum::showEvent(QShowEvent* e) {
  // The composite window sets its objects once it is shown, after this dialog was made.
  ShowObjectsText();
  UpdateFilterState();
  // Set on each showing, so a choice left from the last time does not stay.
  interval_->setCurrentIndex(ReportInterval);
  // Preloaded tells that settings are already in place and the default file must not overwrite
  // them. Otherwise the file, if there is one, is read again at each showing and replaces unsaved
  // changes.
  if (!Preloaded) LoadSettings(DefaultSettingsFile(), false);
  TCorvaFontForm::showEvent(e);
}

}  // namespace composite

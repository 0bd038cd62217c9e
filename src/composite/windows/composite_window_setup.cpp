// The composite window's settings file and components, its Russian captions, the entry points of
// the ready solutions and the remaining handlers: the curve's export, the curve as a strategy
// curve, help and the search of the best target factor.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "astro/windows/save_time_series_dialog.h"
#include "composite/windows/composite_window.h"
#include "foundation/combo_item_painters.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/html_page.h"
#include "models/find_dynamic.h"
#include "models/interval_kinds.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/windows/number_input.h"
#include "strategies/strategy_elements.h"
#include "strategies/windows/strategy_dialog.h"

namespace composite {

namespace {

// Captions are kept as UTF-8 literals and decoded here, so the source file has to stay saved as
// UTF-8.
QString Ru(const char* Utf8) { return QString::fromUtf8(Utf8); }

// The Russian texts the window puts over its design captions, by control name.
struct RussianCaption {
  const char* Control;
  const char* Text;
};
// Each name is looked up when PutRussianCaptions runs, and one that matches neither a control nor
// a popup action is skipped without a message. Renaming a control without its row here therefore
// leaves it with its design caption.
const RussianCaption RussianCaptions[] = {
    {"GroupBox3", "Композит (черная линия)"},
    {"CheckBox4", "Точки покупки/продажи"},
    {"GroupBox10", "Отчет"},
    {"BitBtn3", "Создать отчет"},
    {"BitBtn8", "Прервать"},
    {"Panel14", "Результаты"},
    {"Panel15", "Результаты"},
    {"GroupBox7", "Опции"},
    {"CheckBox2", "Перерисовать автоматически"},
    {"CheckBox5", "Выборочный тест"},
    {"TabSheet3", "Базовый интервал"},
    {"Label31", "Циклы"},
    {"TabSheet4", "Сглаживающий орб"},
    {"Label3", "Гео- и Гелио долгота, Прямое восхождение, Фаза"},
    {"Label9", "Луна(Гео), Гр. прям. восхождения, Фаза"},
    {"Label5", "Склонение"},
    {"Label7", "Точность"},
    {"Label21", "Мунданный"},
    {"Label6", "Гео-широта"},
    {"TabSheet5", "Целевой индикатор"},
    {"Label15", "Детрендовый осцилятор (Целевой индикатор)=астропериод *"},
    {"CheckBox17", "Сгладить целевой индикатор"},
    {"CheckBox13", "Исп. оба мидпойнта (чтобы исключить скачки на 180 гр)"},
    {"TabSheet6", "Стратегия покупки/продажи"},
    {"Label20", "Сглаживающий фактор"},
    {"Label8", "Min спрэд"},
    {"TabSheet7", "Вид"},
    {"Panel19", "Вид"},
    {"Label23", "Вид"},
    {"Label29", "Вид"},
    {"Label11", "Выравнивание"},
    {"CheckBox3", "Использовать цвет"},
    {"TabSheet8", "Статистика (вычислить активные зоны"},
    {"Label24", "Min объем выборки"},
    {"Label25", "Критическое значение Chi Sq"},
    {"Label27", "Величина контрольных групп"},
    {"TabSheet1", "Угол между ..."},
    {"Label4", "Зодиак"},
    {"Panel18", "Термы"},
    {"Label2", "Анализируемый индикатор"},
    {"Label1", "Алгоритм"},
    {"Panel21", "Алгоритм"},
    {"BitBtn9", "Редактировать"},
    {"CheckBox7", "Отобразить цену"},
    {"CheckBox6", "Отобразить индик."},
    {"Panel23", "Прогнозируемые зоны (ПЗ)"},
    {"Label14", "Используем"},
    {"Label22", "интервала"},
    {"CheckBox1", "интервалов"},
    {"CheckBox8", "Суммировать"},
    {"CheckBox9", "Вычислить"},
    {"CheckBox12", "Прогноз"},
    {"Panel25", "Активные зоны (АЗ)"},
    {"Label30", "Показ"},
    {"Label13", "Min Изменения"},
    {"BitBtn6", "Опции Зигзага"},
    {"Panel17", "Представление АЗ"},
    {"CheckBox10", "точек"},
    {"CheckBox11", "АЗ"},
    {"Save1", "Сохранить по умолчанию"},
    {"SaveasQVComponent1", "Сохранить как компонент QV"},
};

// The Russian item texts of the lists, by control name.
struct RussianItems {
  const char* Control;
  std::initializer_list<const char*> Items;
};
// Texts are matched to items by position: the first text renames item 0, the second item 1. Their
// order has to follow the order in which the combo was filled.
const RussianItems RussianListItems[] = {
    {"ComboBox11", {"Исп. все точки", "В зависимости от периода"}},
    {"ComboBox5", {"Гео", "Прямое восхождение", "Гелио", "Склонение", "Гео-широта", "Фаза", "Мунданный"}},
    {"ComboBox8", {"Синодический алгоритм", "Автонастройка", "Простой индекс", "Случайное значение (для тестирования)"}},
    {"ComboBox7", {"Ничего", "Верх./Нижн. поворотн. тчк.", "Скачки цен"}},
};

// A caption on a control of whatever class it is: a page's tab, a group's title, a button's or
// a label's text. A button keeps its design caption as its tool tip when it has none.
void PutCaption(QWidget* Control, const QString& Text) {
  // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
  // grandparent and not its parent.
  if (auto* tabs = Control->parentWidget() ? qobject_cast<QTabWidget*>(Control->parentWidget()->parentWidget())
                                           : nullptr) {
    // A control that merely sits two levels below a tab widget gives -1 here and goes on to the
    // class tests. A real page returns early, so a page that is also a group box gets its tab text
    // and no title.
    const int page = tabs->indexOf(Control);
    if (page >= 0) {
      tabs->setTabText(page, Text);
      return;
    }
  }
  if (auto* g = qobject_cast<QGroupBox*>(Control)) {
    g->setTitle(Text);
  } else if (auto* b = qobject_cast<QAbstractButton*>(Control)) {
    // The tool tip has to be taken before setText overwrites the design caption. Check boxes are
    // abstract buttons as well, but they fail the QPushButton test and get the text alone.
    if (qobject_cast<QPushButton*>(b) && b->toolTip().isEmpty()) b->setToolTip(b->text());
    b->setText(Text);
  } else if (auto* l = qobject_cast<QLabel*>(Control)) {
    l->setText(Text);
  }
}

// Items drawn by a painter of their own: Paint(canvas, rectangle, row, highlighted).
class PaintedItems final : public QStyledItemDelegate {
 public:
  using Painter = void (*)(QPainter&, const QRect&, int, bool);
  // setItemDelegate does not take ownership, so the parent passed here is what deletes the
  // delegate. A plain function pointer suffices because the painters need no state beyond the row.
  PaintedItems(Painter Paint, QObject* Parent) : QStyledItemDelegate(Parent), paint_(Paint) {}
  // The base class is not called, so background, highlight and content are all left to the
  // painter. It receives the row number and not the item's text, which ties the order of the items
  // to what the painter draws for each row.
  void paint(QPainter* Canvas, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    paint_(*Canvas, Option.rect, Index.row(), (Option.state & QStyle::State_Selected) != 0);
  }

 private:
  Painter paint_;
};

// The interval letters with their zone bars in the learning and verifying colours.
void PaintIntervalItem(QPainter& Canvas, const QRect& Rect, int Row, bool Highlighted) {
  // The report options dialog passes the same two colours for its own interval list. Change them
  // in both places, or the two lists will look different.
  models::DrawIntervalKindItem(Canvas, Rect, Row, Highlighted, 0xFFFFBD, 0xE1D1FF);
}

// The composite curve of bars 1..N scaled to 0..1 between its least and greatest present
// values (all 0 for a constant curve); a bar without a value stays missing.
std::vector<float> StrategyCurveValues(const astro::TDArray* Curve, int32_t N) {
  // Element 0 stands for bar 1. A negative N gives an empty vector, and a null curve gives N
  // missing values.
  std::vector<float> values(static_cast<size_t>(std::max(0, N)), static_cast<float>(foundation::MissingValue));
  if (!Curve) return values;
  // The curve may end before bar N, and the bars past its end keep the missing value they were
  // filled with.
  const int32_t n = std::min(N, Curve->Hi());
  // The start values lie outside the expected data, so the first present value replaces both. If
  // no bar has a value they stay as they are, and the second pass then writes nothing.
  double lo = 1e19, hi = -1e19;
  for (int32_t i = 1; i <= n; ++i) {
    const double v = Curve->GetValue(i);
    if (v == foundation::MissingValue) continue;
    hi = std::max(hi, v);
    lo = std::min(lo, v);
  }
  for (int32_t i = 1; i <= n; ++i) {
    // The second pass needs the final lo and hi. Values 2, 5 and 4 become 0, 1 and 0.667; when hi
    // equals lo the test avoids a division by zero.
    const double v = Curve->GetValue(i);
    if (v != foundation::MissingValue)
      values[static_cast<size_t>(i) - 1] = hi > lo ? static_cast<float>((v - lo) / (hi - lo)) : 0.0f;
  }
  return values;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Russian captions

void TSS_S22_New::PutRussianCaptions() {
  setWindowTitle(Ru("Астрономия (Композит)"));
  // Controls are tried first, and a name no control has is then searched among the popup menu's
  // actions, which are not widgets.
  for (const RussianCaption& c : RussianCaptions) {
    if (QWidget* w = Control(c.Control)) {
      PutCaption(w, Ru(c.Text));
    } else if (auto* a = popup_->findChild<QAction*>(c.Control)) {
      a->setText(Ru(c.Text));
    }
  }
  for (const RussianItems& r : RussianListItems) {
    auto* list = qobject_cast<QComboBox*>(Control(r.Control));
    if (!list) continue;
    // Items are renamed in place, which keeps their number and the selected index. With two items
    // and four texts, the last two texts are dropped; with more items than texts, the rest keep
    // their design text.
    int i = 0;
    for (const char* item : r.Items)
      if (i < list->count()) list->setItemText(i++, Ru(item));
  }
}

void TSS_S22_New::PaintListItems() {
  // Each combo gets a delegate of its own with that combo as parent, so it lives exactly as long
  // as the list that uses it.
  for (QComboBox* c : {basic_interval_, zone_interval_})
    c->setItemDelegate(new PaintedItems(foundation::DrawRangeComboItem, c));
  interval_->setItemDelegate(new PaintedItems(PaintIntervalItem, interval_));
}

// ---------------------------------------------------------------------------------------------
// The settings file

CompositeSettings TSS_S22_New::Settings() const {
  // Takes a snapshot of the controls and is the counterpart of ApplySettings: a field added to one
  // has to be added to the other, or it is lost between saving and loading. Combo choices are
  // stored as item indexes, so reordering a combo's items changes what a stored index selects.
  CompositeSettings s;
  s.DrawIndex = draw_index_->isChecked();
  s.DrawTarget = draw_target_->isChecked();
  s.PenWidth = pen_width_->value();
  s.ZoneKind = zone_kind_->currentIndex();
  s.ZonePoints = points_->isChecked();
  s.ZoneAreas = zones_->isChecked();
  s.SplitCount = split_count_->value();
  s.Split = split_->isChecked();
  s.Summary = summary_->isChecked();
  s.ZonesCalculate = zones_calculate_->isChecked();
  s.BasicInterval = basic_interval_->currentIndex();
  s.MemoryCycles = memory_->Value();
  s.OrbMain = orb_main_->GetValue();
  s.OrbDecl = orb_decl_->GetValue();
  s.OrbLat = orb_lat_->GetValue();
  s.OrbMoon = orb_moon_->GetValue();
  s.OrbCircle = orb_circle_->GetValue();
  s.OrbMundo = orb_mundo_->GetValue();
  s.Accuracy = accuracy_->currentIndex();
  s.TargetFactor = factor_->Value();
  s.SmoothTarget = smooth_target_->isChecked();
  s.MidpointTwice = twice_->isChecked();
  s.Alignment = alignment_->currentIndex();
  s.Colored = colored_->isChecked();
  s.MinSampleSize = min_sample_->value();
  s.CriticalChi = critical_chi_->Value();
  s.ControlGroups = control_groups_->value();
  s.ZonesProjection = zones_projection_->isChecked();
  s.AnalysedIndex = analysed_index_;
  return s;
}

void TSS_S22_New::ApplySettings(const CompositeSettings& s) {
  // The controls take the values without running their handlers; the caller recomputes.
  const QSignalBlocker b1(pen_width_), b2(split_count_), b3(control_groups_), b4(basic_interval_);
  // The blockers cover four controls and last until the function returns. The remaining controls
  // still emit their change signals here, so a handler newly connected to one of them would run in
  // the middle of loading, with the later controls still holding old values.
  draw_index_->setChecked(s.DrawIndex);
  draw_target_->setChecked(s.DrawTarget);
  pen_width_->setValue(s.PenWidth);
  zone_kind_->setCurrentIndex(s.ZoneKind);
  points_->setChecked(s.ZonePoints);
  zones_->setChecked(s.ZoneAreas);
  split_count_->setValue(s.SplitCount);
  split_->setChecked(s.Split);
  summary_->setChecked(s.Summary);
  zones_calculate_->setChecked(s.ZonesCalculate);
  basic_interval_->setCurrentIndex(s.BasicInterval);
  memory_->SetValue(s.MemoryCycles);
  // With basic_interval_ blocked, no index handler can bring the cycles field into line, so it is
  // done here. The test reads the combo itself and so follows the index it accepted.
  memory_->setEnabled(basic_interval_->currentIndex() == DependingOnPeriod);
  memory_label_->setEnabled(memory_->isEnabled());
  orb_main_->SetValue(s.OrbMain);
  orb_decl_->SetValue(s.OrbDecl);
  orb_lat_->SetValue(s.OrbLat);
  orb_moon_->SetValue(s.OrbMoon);
  orb_circle_->SetValue(s.OrbCircle);
  orb_mundo_->SetValue(s.OrbMundo);
  accuracy_->setCurrentIndex(s.Accuracy);
  factor_->SetValue(s.TargetFactor);
  smooth_target_->setChecked(s.SmoothTarget);
  twice_->setChecked(s.MidpointTwice);
  alignment_->setCurrentIndex(s.Alignment);
  colored_->setChecked(s.Colored);
  min_sample_->setValue(s.MinSampleSize);
  critical_chi_->SetValue(s.CriticalChi);
  control_groups_->setValue(s.ControlGroups);
  zones_projection_->setChecked(s.ZonesProjection);
  SetAnalysedIndex(s.AnalysedIndex);
}

// The file's values reach the controls only if loading succeeds; otherwise the window keeps its
// present state. The colours are read in either case.
void TSS_S22_New::LoadDefaultSettings() {
  CompositeSettings s = Settings();
  if (LoadCompositeSettings(DefaultCompositeSettingsFile(), s)) ApplySettings(s);
  // Read back from the controls rather than copied from s, so the shared settings hold what the
  // controls accepted; a spin box, for one, limits a value to its range.
  if (context_.Settings) *context_.Settings = Settings();
  if (context_.Colors) ReadCompositeColors(*context_.Colors);
}

// Serves both the default file and a component. The shared settings are updated before writing, so
// they change even when the write fails. Colours are written whatever became of the settings, and
// if both writes fail the settings' error is the one returned.
foundation::Outcome TSS_S22_New::SaveSettings(const std::string& FileName) {
  const CompositeSettings s = Settings();
  if (context_.Settings) *context_.Settings = s;
  foundation::Outcome saved = SaveCompositeSettings(FileName, s);
  if (context_.Colors) {
    const foundation::Outcome colours = WriteCompositeColors(*context_.Colors);
    if (saved.ok() && !colours.ok()) saved = colours;
  }
  return saved;
}

// A file that cannot be loaded leaves the window and the shared settings untouched and shows no
// message. Unlike LoadDefaultSettings, this does not read the colours.
void TSS_S22_New::LoadSettings(const std::string& FileName) {
  CompositeSettings s = Settings();
  if (!LoadCompositeSettings(FileName, s)) return;
  ApplySettings(s);
  if (context_.Settings) *context_.Settings = s;
}

// Success is silent here, whereas saving a component reports its file name.
void TSS_S22_New::Save1Click() {
  if (const foundation::Outcome o = SaveSettings(DefaultCompositeSettingsFile()); !o.ok())
    platform::ShowMessage(o.message());
}

void TSS_S22_New::SaveasQVComponent1Click() {
  const std::optional<std::string> chosen =
      platform::SaveFileName("Save as QV Component", foundation::ProgramFolder(foundation::SolutionsFolder),
                             "QV Component (Composite)|*.in1");
  if (!chosen || chosen->empty()) return;
  // A component is read from the Solutions folder only: it is written there whatever folder
  // was browsed to, and the user is told where.
  const std::string file = CompositeComponentFile(*chosen);
  const foundation::Outcome o = SaveSettings(file);
  platform::ShowMessage(o.ok() ? "The component is saved as " + file : o.message());
}

// ---------------------------------------------------------------------------------------------
// Entry points

void TSS_S22_New::SetMemoryCycles(double Cycles) {
  // The cycles are set before the combo changes, because no signals are blocked here and an index
  // handler has to find the new value. The enabling is explicit since a combo already on
  // DependingOnPeriod emits no change.
  memory_->SetValue(Cycles);
  basic_interval_->setCurrentIndex(DependingOnPeriod);
  memory_->setEnabled(true);
  memory_label_->setEnabled(true);
}

void TSS_S22_New::SetTermPanelEnabled(int Mode) {
  // Mode 0 enables the panel and mode 1 disables it; any other mode leaves it as it was.
  if (Mode == 0 || Mode == 1) Control("Panel3")->setEnabled(Mode == 0);
}

// ---------------------------------------------------------------------------------------------
// The remaining handlers

void TSS_S22_New::ExcelClick() {
  // There is nothing to export before a composite has been computed, and the time axis settings
  // come from Draw.
  if (!context_.Model || !context_.Draw || !analysis_.CompositeCurve) return;
  models::TFindDynamic& m = *context_.Model;
  astro::TimeSeriesExport series;
  series.Mode = 1;
  series.Zone = m.TimeZone();
  // Bars beyond either the model or the curve have no time or no value. Those without a value are
  // skipped as well, so the series can hold fewer than n pairs.
  const int32_t n = std::min(m.DynBarCount(), analysis_.CompositeCurve->Hi());
  for (int32_t i = 1; i <= n; ++i)
    if (const double v = analysis_.CompositeCurve->GetValue(i); v != foundation::MissingValue)
      series.Pairs.Add(m.BarTime(i), v);
  astro::ShowSaveTimeSeriesDialog(this, std::move(series), "", context_.Draw->Axis.Dates, context_.Draw->Axis.Trading);
}

void TSS_S22_New::SpeedButton15Click() {
  if (!context_.Strategies || !context_.Model) return;
  models::TFindDynamic& m = *context_.Model;
  // The values are scaled once, before the name is asked for. Without a curve, each bar gets the
  // missing value.
  const std::vector<float> values = StrategyCurveValues(analysis_.CompositeCurve.get(), m.DynBarCount());
  // The factory captures m and values by reference, so it can be used only while this handler is
  // running.
  strategies::SendStrategyElement(this, *context_.Strategies, "Composite", [&](const std::string& Name) {
    return strategies::TCurveElement::CreateFromSingles(m, -1, Name, values);
  });
}

void TSS_S22_New::SpeedButtonHelpClick() {
  foundation::ShowHtmlPage(foundation::ProgramFolder(foundation::HelpFolder) + "qv_composite.htm");
}

void TSS_S22_New::SpeedButton1OptimizeWaveClick() {
  // ProcessMessages below can deliver another click on this button, and this test turns the nested
  // call away.
  if (busy_) return;
  // Thirty composites take a while on a long history: the window stays busy (it refuses to
  // close while messages run between the steps) under a wait cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Used as a scope guard: the pointer is non-null merely so that the deleter runs, and the
  // deleter frees nothing. It clears the flag and pops the wait cursor on every way out,
  // exceptions included.
  const std::unique_ptr<void, std::function<void(void*)>> done(this, [this](void*) {
    busy_ = false;
    QApplication::restoreOverrideCursor();
  });
  factor_results_->clear();
  // The user's interval is remembered and put back at the end; the search runs with interval A
  // selected.
  const int interval = interval_->currentIndex();
  interval_->setCurrentIndex(IntervalA);
  // A best of -1 means no factor has given a result yet, and best_r lies below any correlation, so
  // the first present one is taken.
  double best = -1, best_r = -100000;
  for (int i = 1; i <= 30; ++i) {
    // Thirty evenly spaced factors from 0.01 to 1, each 0.99/29 or about 0.0341 apart: i = 1 gives
    // 0.01, i = 2 gives 0.0441 and i = 30 gives 1.
    const double factor = static_cast<double>(foundation::LinearInterp(0.01, 1, 1, 30, i));
    factor_->SetValue(factor);
    BitBtn7Click();
    // Set again after each computation, so that the flag is up whenever messages are processed,
    // whatever BitBtn7Click left in it.
    busy_ = true;
    platform::ProcessMessages();
    analysis_.IntervalCorrelation(Options());
    platform::ProcessMessages();
    const double r = analysis_.IntervalCorr;
    // A factor without a correlation is neither listed nor considered, so the list can have fewer
    // than thirty lines.
    if (r == foundation::MissingValue) continue;
    char line[64];
    std::snprintf(line, sizeof line, "%6.4f  -  r=%7.5f", factor, r);
    factor_results_->addItem(line);
    // The comparison is strict, so of two equal correlations the smaller factor wins.
    if (r > best_r) {
      best = factor;
      best_r = r;
    }
  }
  // The loop ends with the composite of factor 1 in the window, so the best one has to be set and
  // computed again. If no factor gave a correlation, factor 1 stays.
  if (best > 0) {
    factor_->SetValue(best);
    BitBtn7Click();
    busy_ = true;
    platform::ProcessMessages();
  }
  interval_->setCurrentIndex(interval);
}

}  // namespace composite

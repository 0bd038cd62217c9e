#include "models/windows/criteria_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "events/planet_status_filter.h"
#include "models/models_context.h"
#include "foundation/chart_accessors.h"
#include "foundation/program_files.h"
#include "foundation/progress.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "models/composite_terms.h"
#include "models/criteria_list.h"
#include "models/events_model_list.h"
#include "models/windows/angle_grid_preview_box.h"
#include "models/windows/criteria_pages.h"
#include "models/windows/harmonics_dialog.h"
#include "models/windows/iter_orb_step_dialog.h"
#include "models/windows/model_profile_window.h"
#include "models/windows/object_set_chooser.h"
#include "models/windows/planet_status_dialog.h"
#include "models/windows/status_button.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"

namespace models {

using foundation::ObjectSet;

namespace {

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

}  // namespace

const std::vector<int>& TWWEv_Iter::PageTags() {
  static const std::vector<int> tags = [] {
    std::vector<int> t;
    for (const CriteriaPage& p : CriteriaPages()) t.push_back(p.Tag);
    return t;
  }();
  return tags;
}

TWWEv_Iter::TWWEv_Iter(const ChooseCriteriaOptions& Options, const CriteriaChoices& Choices,
                       QWidget* parent)
    : TAjustXYForm(parent), options_(Options), choices_(Choices), kit_(this, Services()) {
  setObjectName("WWEv_Iter");
  setWindowTitle("Choices of Criteria");
  orbSteps_ = LoadIterOrbStepTable(IterOrbStepFile());
  BuildPages();
  QLayout* list = BuildListPanel();
  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn3", "BitBtn4");
  ok_ = buttons.ok;
  // Cancel shows no text once the window is shown; its picture says what it does.
  buttons.cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pageIndex_);
  layout->addWidget(pages_, 1);
  layout->addLayout(list, 1);
  layout->addLayout(buttons.row);
  resize(780, 900);
  Wire();
  auto* timer = new QTimer(this);
  timer->setObjectName("Timer1");
  connect(timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
  timer->start(300);
  RefreshList();  // runs the timer's work once before the window is shown
  CompleteCreation();
}

foundation::PageServices TWWEv_Iter::Services() {
  foundation::PageServices s;
  s.SetText = [this](const ObjectSet& set, int kind) {
    if (kind != SetOfHarmonics)
      return QString::fromStdString(
          foundation::ObjectSetToText(set, kind, *options_.Glyphs, options_.MaxNumAspects));
    QStringList h;
    for (int i = 1; i <= 250; ++i)
      if (set.Contains(i)) h << QString::number(i);
    return "H : " + h.join(",");
  };
  s.Offered = [this](const foundation::LineShape& line, int) { return Offered(line); };
  s.ChooseSet = [this](QWidget*, const foundation::SetRequest& r) -> std::optional<ObjectSet> {
    if (r.Kind == SetOfHarmonics) return PickHarmonics(this, 64, r.Chosen);
    if (!options_.Aspects) return std::nullopt;
    return ChooseObjectSet(this, ChoiceOf(r), {*options_.Glyphs, *options_.Aspects});
  };
  s.Makers["status"] = [this](QWidget* parent) -> QWidget* {
    auto edit = [this](QWidget*, const events::PlanetStatusFilter& f)
        -> std::optional<events::PlanetStatusFilter> {
      if (!options_.Aspects) return std::nullopt;
      const ObjectSetNames sets{*options_.Glyphs, *options_.Aspects};
      const SetChooser choose = [sets](QWidget* Parent, const ObjectSetChoice& Choice) {
        return ChooseObjectSet(Parent, Choice, sets);
      };
      return EditPlanetStatus(this, f, *options_.Glyphs, choose);
    };
    return new TStatusButton(parent, *options_.Glyphs, edit, {}, font().pointSize());
  };
  s.Makers["marker"] = [this](QWidget* parent) { return Marker(parent); };
  s.Makers["preview"] = [this](QWidget* parent) -> QWidget* {
    return new AngleGridPreviewBox(parent, [this] {
      double step = 1, orb = 0.5;
      AngleStepAndOrb(Item("ComboBox4"), Item("ComboBox11"), orbSteps_, 0, 0, false, step, orb);
      return ComputeAngleGridPreview(
          step, orb, options_.OrbFigure ? *options_.OrbFigure : chartdata::OrbFigureRecord{});
    });
  };
  s.GlyphPointSize = font().pointSize();
  return s;
}

ObjectSet TWWEv_Iter::Offered(const foundation::LineShape& line) const {
  if (line.SetKind == foundation::SetOfAspects)
    return ObjectSet::Range(1, options_.MaxNumAspects) - ObjectSet{22, 23};
  if (line.SetKind != foundation::SetOfObjects) return ObjectSet::Range(1, 12);
  const auto* chart = *line.Aux ? kit_.Get<QComboBox>(line.Aux) : nullptr;
  switch (line.Tag) {
    case OfferTransit: return AllowedObjects(true);
    case OfferPhases: return ObjectSet::Range(1, 9);
    case OfferRetrograde: {
      ObjectSet able;
      for (int i = 0; i < 40; ++i)
        if (foundation::ObjectPeriodTable[static_cast<size_t>(i)].Flag == 1) able.Include(i);
      if (options_.RestrictObjects && chart && chart->currentIndex() == 0)
        able &= NatalObjects();
      return able;
    }
    default: return AllowedObjects(!chart || chart->currentIndex() == 1);
  }
}

void TWWEv_Iter::BuildPages() {
  pages_ = foundation::MakeControl<QTabWidget>(this, "PageControl1");
  const std::vector<CriteriaPage>& pages = CriteriaPages();
  for (size_t i = 0; i < pages.size(); ++i) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    pages_->addTab(sheet, pages[i].Caption);
    kit_.Build(sheet, pages[i].Lines, foundation::PageLayout::Form, {}, static_cast<int>(i));
    kit_.Show(pages[i].Lines, choices_);
    if (options_.NatalOnly)
      for (const CriteriaLine& l : pages[i].Lines)
        if (l.Kind == foundation::LineKind::Chart) kit_.Get<QComboBox>(l.Name)->setCurrentIndex(0);
  }
  for (const char* copies : {"Panel7", "Panel8"})
    kit_.Get<QWidget>(copies)->setVisible(options_.ShowCopies);
  kit_.Get<QWidget>("GroupBox2")->setVisible(options_.ShowExtendedOrb);
  kit_.Get<QSpinBox>("SpinEdit8")->setSuffix(" %");

  // The page index: a line selects its page, and the page shown selects its line.
  auto* index = new PageIndexList(this);
  pageIndex_ = index;
  QStringList captions;
  for (const CriteriaPage& p : pages) captions << p.Caption;
  index->Fill(captions);
  pageIndex_->setCurrentRow(0);
  // The pages a caller names; the first of them is active, and the index is hidden.
  if (!options_.PageSet.IsEmpty()) {
    pageIndex_->hide();
    int first = -1;
    for (int i = 0; i < pages_->count(); ++i) {
      const int tag = pages[static_cast<size_t>(i)].Tag;
      const bool shown = tag >= 0 && tag <= 207 && options_.PageSet.Contains(tag);
      pages_->setTabVisible(i, shown);
      if (shown && first < 0) first = i;
    }
    if (first >= 0) pages_->setCurrentIndex(first);
  }
  if (choices_.ActivePage >= 0 && choices_.ActivePage < pages_->count() &&
      pages_->isTabVisible(choices_.ActivePage))
    pages_->setCurrentIndex(choices_.ActivePage);
  pageIndex_->setCurrentRow(pages_->currentIndex());
}

QLayout* TWWEv_Iter::BuildListPanel() {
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
  copy_->setVisible(options_.Clipboard != nullptr);
  auto* profile = foundation::MakeControl<QPushButton>(this, "SpeedButton19", "Model Profile");
  connect(profile, &QPushButton::clicked, this, [this] {
    std::vector<events::EventRecord> shown;
    for (int32_t i = 0; i < options_.TargetList->Count(); ++i)
      shown.push_back(options_.TargetList->ItemRef(i).Event);
    ShowModelProfile(this, shown, *options_.Glyphs);
  });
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

  auto* panel = new QVBoxLayout;
  panel->addWidget(foundation::MakeControl<QLabel>(this, "Label1", "Events List"));
  panel->addWidget(events_, 1);
  panel->addWidget(gauge_);
  auto* row = new QHBoxLayout;
  for (QWidget* w :
       std::initializer_list<QWidget*>{count_, add, clear, del, break_, save_, copy_, profile})
    row->addWidget(w);
  row->addStretch();
  panel->addLayout(row);
  return panel;
}

void TWWEv_Iter::Wire() {
  connect(pageIndex_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && pages_->isTabVisible(row)) pages_->setCurrentIndex(row);
  });
  connect(pages_, &QTabWidget::currentChanged, pageIndex_,
          [this](int page) { pageIndex_->setCurrentRow(page); });
  // The controls others follow.
  for (const char* followed : {"ComboBox4", "ComboBox7", "ComboBox13", "ComboBox14"})
    connect(kit_.Get<QComboBox>(followed), &QComboBox::currentIndexChanged, this,
            [this] { Timer1Timer(); });
  connect(kit_.Get<QSpinBox>("SpinEdit8"), &QSpinBox::valueChanged, this,
          [this] { Timer1Timer(); });
  auto* preview = kit_.Get<QWidget>("PaintBox1");
  for (const char* shaping : {"ComboBox4", "ComboBox11"})
    connect(kit_.Get<QComboBox>(shaping), &QComboBox::currentIndexChanged, preview,
            [preview] { preview->update(); });
  // "Step" and "Orb" edit the orb/step table.
  for (const char* table : {"BitBtn18", "OrbButton"})
    connect(kit_.Get<QPushButton>(table), &QPushButton::clicked, this, [this] {
      if (auto t = EditIterOrbSteps(this, orbSteps_, *options_.Glyphs)) orbSteps_ = *t;
    });
  connect(kit_.Get<QPushButton>("BitBtn20"), &QPushButton::clicked, this,
          [this] { CompositeTerms(); });
  // The quick choices of the signs and houses: none, or all twelve.
  struct Quick {
    const char* Button;
    const char* Set;
    ObjectSet To;
  };
  for (const Quick& q : {Quick{"SpeedButton9", "Pos_BitBtn4", {}},
                         Quick{"SpeedButton10", "Pos_BitBtn4", ObjectSet::Range(1, 12)},
                         Quick{"SpeedButton12", "Pos_BitBtn5", {}},
                         Quick{"SpeedButton11", "Pos_BitBtn5", ObjectSet::Range(1, 12)}})
    connect(kit_.Get<QPushButton>(q.Button), &QPushButton::clicked, this,
            [this, q] { kit_.SetButtonSet(q.Set, q.To); });
  auto* distances = kit_.Get<QListWidget>("CheckListBox1");
  connect(kit_.Get<QPushButton>("SpeedButton16"), &QPushButton::clicked, distances, [distances] {
    for (int i = 0; i < distances->count(); ++i) distances->item(i)->setCheckState(Qt::Checked);
  });
  connect(this, &QDialog::finished, this, [this] {
    // The table outlives the window in its file; a failed write loses nothing the user asked for.
    (void)SaveIterOrbStepTable(IterOrbStepFile(), orbSteps_);
  });
}

foundation::ObjectSet TWWEv_Iter::NatalObjects() const {
  return options_.NatalChart ? foundation::ObjectsWithValues(*options_.NatalChart)
                             : foundation::AllObjectsSet();
}

foundation::ObjectSet TWWEv_Iter::AllowedObjects(bool Transit) const {
  if (!options_.RestrictObjects) return foundation::AllObjectsSet();
  if (!Transit) return NatalObjects();
  return foundation::ObjectSet::Range(0, 14) | foundation::ObjectSet::Range(18, 30) |
         foundation::ObjectSet::Range(32, 34) | foundation::ObjectSet{38, 39};
}

CriteriaChoices TWWEv_Iter::Choices() const {
  CriteriaChoices c = choices_;
  for (const CriteriaPage& p : CriteriaPages()) kit_.Read(p.Lines, c, /*KeptOnly=*/true);
  c.ActivePage = pages_->currentIndex();
  return c;
}

void TWWEv_Iter::showEvent(QShowEvent* event) {
  for (const ShownText& t : ShownTexts)
    for (QWidget* w : findChildren<QWidget*>(t.Name)) {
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
  const CompositeTermGrid grid{Item("ComboBox4"), Item("ComboBox11"),
                               kit_.Get<QSpinBox>("SpinEdit7")->value()};
  CompositeTermsResult r;
  r.Count = -1;
  RunGeneration(made, [&](const CriteriaContext& c) {
    r = GenerateFromCompositeTerms(CompositeTermsFileFor(*name), grid, c, made);
  });
  if (r.Count != -1) platform::MessageBox(CompositeTermsMessage(r), "");
}

int TWWEv_Iter::Item(const char* Name) const {
  const auto* c = kit_.Get<QComboBox>(Name);
  return c ? c->currentIndex() : -1;
}

CriteriaContext TWWEv_Iter::Context() {
  CriteriaContext c;
  c.Buffers = options_.Buffers;
  c.ExtendedRegion = kit_.Get<QSpinBox>("SpinEdit8")->value();
  c.CopiesMode = options_.ShowCopies;
  c.OrbSteps = orbSteps_;
  c.MaxNumAspects = options_.MaxNumAspects;
  c.MaxEvents = options_.MaxEvents;
  c.Progress = this;
  return c;
}

void TWWEv_Iter::AddToList() {
  // The page's lines read into a copy of the choices: the window's own stay as they are.
  const CriteriaPage& page = CriteriaPages()[static_cast<size_t>(pages_->currentIndex())];
  if (!page.Generate) return;
  CriteriaChoices s = choices_;
  kit_.Read(page.Lines, s);
  std::vector<events::EventRecord> made;
  RunGeneration(made, [&](const CriteriaContext& c) { page.Generate(s, c, options_.Model, made); });
}

void TWWEv_Iter::RunGeneration(std::vector<events::EventRecord>& Made,
                               const std::function<void(const CriteriaContext&)>& Generate) {
  TEvList& list = *options_.TargetList;
  const int32_t listed = list.Count();
  breakPressed_ = false;
  maximumReached_ = false;
  break_->setEnabled(true);
  gauge_->setValue(0);
  gauge_->show();
  bool memory = true;
  try {
    // The generators' duplicate tests see the events already in the model.
    Made.reserve(static_cast<size_t>(listed));
    for (int32_t i = 0; i < listed; ++i) Made.push_back(list.ItemRef(i).Event);
    Generate(Context());
    AppendGeneratedEvents(list, std::span<const events::EventRecord>(Made).subspan(
                                    static_cast<size_t>(listed)));
  } catch (const std::bad_alloc&) {
    memory = false;
  } catch (const std::length_error&) {
    memory = false;
  }
  gauge_->hide();
  break_->setEnabled(false);
  if (!memory) {
    // Nothing of the run is kept: the list is as it was before.
    std::vector<events::EventRecord>().swap(Made);
    std::vector<int32_t> added;
    for (int32_t i = listed; i < list.Count(); ++i) added.push_back(i);
    list.DeleteMany(added);
  }
  RefreshList();
  if (!memory) foundation::ShowNotEnoughMemory();
  else if (maximumReached_)
    platform::MessageBox("The list holds at most " + std::to_string(options_.MaxEvents) +
                             " events: the generation stopped when it held them.",
                         "Choices of Criteria", platform::PromptButtons::Ok,
                         platform::PromptIcon::Warning);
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
                                  " events (it holds at most " +
                                  std::to_string(options_.MaxEvents) + "). Go on?",
                              "Choices of Criteria", platform::PromptButtons::YesNo,
                              platform::PromptIcon::Question) == platform::PromptAnswer::Yes;
}

void TWWEv_Iter::MaximumReached(size_t) { maximumReached_ = true; }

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
  kit_.Get<QCheckBox>("CheckBox1")->setEnabled(options_.Model != nullptr);
  kit_.Get<QPushButton>("BitBtn18")->setEnabled(Item("ComboBox4") == ManualStepItem);
  // "Manually" takes the aspects' orb from the table that the button "Orb" edits.
  const bool orbTyped = Item("ComboBox14") == 0;
  kit_.Get<QWidget>("Asp_HEditMask_Orb")->setVisible(orbTyped);
  kit_.Get<QWidget>("OrbButton")->setVisible(!orbTyped);
  // The functions beyond the angle difference, and their harmonics, take positions only.
  auto* sinCos = kit_.Get<QCheckBox>("CheckBox10");
  sinCos->setEnabled(Item("ComboBox13") == 0);
  for (const char* name : {"CheckBox19", "CheckBox20", "CheckBox21", "CheckBox22", "SpinEdit5"})
    kit_.Get<QWidget>(name)->setEnabled(sinCos->isEnabled());
  const bool widened = options_.ShowExtendedOrb && kit_.Get<QSpinBox>("SpinEdit8")->value() != 0;
  for (QWidget* marker : markers_) marker->setVisible(widened);
  // The centre's step serves only the centre of gravity.
  auto* centreStep = kit_.Get<QWidget>("ComboBox17");
  if (auto* form = qobject_cast<QFormLayout*>(centreStep->parentWidget()->layout()))
    form->setRowVisible(centreStep, Item("ComboBox7") == 0);
}

QWidget* TWWEv_Iter::Marker(QWidget* parent) {
  auto* marker = new QFrame(parent);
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
  // The first list of a run goes where the events model editor's "Read" lists models.
  const std::string initial = choices_.LastListFile.empty()
                                  ? foundation::ProgramFolder(foundation::DynFolder)
                                  : choices_.LastListFile;
  const std::optional<std::string> name =
      platform::SaveFileName("Save Events List", initial, "Model Files|*.hyp");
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

ChooseCriteriaOptions ProgramCriteriaOptions(ModelsContext& Context, TEvList& Target, const CriteriaBuffers* Buffers) {
  ChooseCriteriaOptions o;
  o.TargetList = &Target;
  o.Clipboard = &Context.model_clipboard;
  o.Buffers = Buffers;
  o.Glyphs = &Context.foundation.glyphs;
  o.Aspects = &Context.astro.aspects;
  o.OrbFigure = &Context.chartdata.system.OrbFigure;
  o.MaxNumAspects = Context.astro.aspects.MaxNumAspects;
  o.NatalChart = &Context.astro.charts[foundation::ChartNatal];
  return o;
}

}  // namespace models

// The events model editor as the user reaches it from the main window: one event built on each
// editable page through that page's controls, the formula, Refresh and the main window's model
// curve over a loaded history, the model saved, read back, saved under another name, and the
// default event.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "astro/swiss_ephemeris.h"
#include "events/event_kinds.h"
#include "foundation/chart_accessors.h"
#include "foundation/program_files.h"
#include "program_fixture.h"
#include "mainwin/windows/main_form.h"
#include "models/events_model_list.h"
#include "foundation/windows/edit_mask.h"
#include "models/windows/editor_page_kit.h"
#include "models/windows/editor_pages.h"
#include "models/windows/events_model_editor.h"
#include "models/windows/object_set_chooser.h"
#include "models/windows/read_model_dialog.h"
#include "platform/program_folder.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

namespace {

using events::EventRecord;
using testing_support::Click;
using testing_support::Find;

// The editor's own control (the pages reuse some names).
template <class T>
T* Own(const QWidget* editor, const char* name) {
  for (T* c : editor->findChildren<T*>(QString::fromLatin1(name))) {
    bool onPage = false;
    for (QObject* p = c->parent(); p && p != editor; p = p->parent())
      onPage = onPage || qobject_cast<models::TEditorPages*>(p);
    if (!onPage) return c;
  }
  ADD_FAILURE() << name;
  return nullptr;
}

// What one page's row of the flow changes: a spin edit or a list of the page, the field it
// stands for and the value that field is to hold in the added event.
struct PageEdit {
  int kind;
  const char* control = "";
  const char* key = "";
  double expected = 0;
};

// Changes the first spin edit or list of the page bound to a field to another value, as a user
// would; a page with neither is added as it stands.
PageEdit EditPage(models::TEditorPages& pages, int kind) {
  PageEdit edit{kind};
  const models::PageSpec& spec = models::EditorPageSpecs()[static_cast<size_t>(kind)];
  for (const models::PageControl& c : spec.Controls) {
    if (c.ShowOnly || !*c.Key || !*c.Name || c.Sub > 0) continue;
    if (c.Kind == models::Family::Spin) {
      auto* spin = pages.Get<QSpinBox>(c.Name);
      if (!spin || !spin->isEnabled() || spin->minimum() == spin->maximum()) continue;
      const int v = spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1;
      spin->setValue(v);
      return {kind, c.Name, c.Key, double(v)};
    }
    if (c.Kind == models::Family::List) {
      auto* list = pages.Get<QComboBox>(c.Name);
      if (!list || !list->isEnabled() || list->count() < 2) continue;
      const int item = (list->currentIndex() + 1) % list->count();
      list->setCurrentIndex(item);
      emit list->activated(item);
      return {kind, c.Name, c.Key,
              c.Codes.empty() ? double(item) : double(c.Codes[static_cast<size_t>(item)])};
    }
  }
  return edit;
}

struct EditorOverMainWindow : testing::Test {
  std::unique_ptr<program_test::ProgramRun> run;
  mainwin::TForm1* form = nullptr;
  app::ProgramState* state = nullptr;
  models::TWW_EdEv* editor = nullptr;

  void SetUp() override {
    run = std::make_unique<program_test::ProgramRun>();
    form = &run->Form();
    state = &run->State();
    run->OpenHistory(program_test::WriteDailyHistory("TIME_SET/h.csv", 200));
    editor = qobject_cast<models::TWW_EdEv*>(run->Block().Registry().Windows.Existing("TWW_EdEv"));
    ASSERT_NE(editor, nullptr);
  }
  void TearDown() override { run.reset(); }
  // "Edit Model" on the main window.
  void OpenEditor() {
    Click(form, "BitBtn6");
    ASSERT_TRUE(editor->isVisible());
  }
};

TEST_F(EditorOverMainWindow, EventsBuiltOnEveryPageReachTheMainWindowsCurveAndTheModelFile) {
  OpenEditor();
  models::TEditorPages& pages = *editor->Pages();
  auto* kinds = Own<QListWidget>(editor, "ComboBox2");
  std::vector<PageEdit> edits;
  for (int i = 0; i < kinds->count(); ++i) {
    const int kind = kinds->item(i)->data(Qt::UserRole).toInt();
    if (kind == events::KindTerm || kind == events::KindDistance || kind == events::KindReserved28)
      continue;  // "Under Construction"
    // The page is reached through the kinds list, as a user does.
    QListWidgetItem* item = kinds->item(i);
    kinds->setCurrentItem(item);
    emit kinds->itemClicked(item);
    ASSERT_EQ(editor->CurrentPage(), kind);
    edits.push_back(EditPage(pages, kind));
    Click(Own<QPushButton>(editor, "BitBtn1"));
  }
  events::TEventsList& model = state->events.events_model;
  ASSERT_GE(edits.size(), 30u);
  // Most pages have a spin edit or a list of their own that was changed.
  EXPECT_GE(std::count_if(edits.begin(), edits.end(), [](const PageEdit& e) { return *e.key; }), 25);
  ASSERT_EQ(model.Count(), static_cast<int>(edits.size()));
  for (size_t i = 0; i < edits.size(); ++i) {
    EventRecord e;
    ASSERT_TRUE(model.GetEvent(static_cast<int>(i), e));
    EXPECT_EQ(e._T, edits[i].kind);
    if (*edits[i].key) {
      EXPECT_EQ(models::FieldNumber(e, edits[i].key), edits[i].expected)
          << "kind " << edits[i].kind << " " << edits[i].control;
    }
  }

  // The formula over the first events; Refresh hands it to the main window, whose curve follows.
  auto* formula = Own<QLineEdit>(editor, "Edit1");
  formula->setText("l1+l2+l3+l4");
  Click(Own<QPushButton>(editor, "BitBtn4"));
  EXPECT_EQ(state->events.model_formula, "L1+L2+L3+L4");
  EXPECT_EQ(Find<QLineEdit>(form, "Edit1")->text(), "L1+L2+L3+L4");
  Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
  Click(form, "BitBtn1");
  form->Timer1Timer();
  {
    // One of the events is a planetary-time wave, whose tables are built now (and broken off:
    // the file is large); without them that event never holds.
    program_test::MetricsBuildBreaker metrics;
    testing_support::ScriptedPrompts prompts;
    prompts.AllowAny(platform::PromptAnswer::Ok);
    Click(form, "BitBtn7");
    EXPECT_TRUE(metrics.Shown());
  }
  ASSERT_TRUE(form->EventsCalculated());
  const auto& curve = state->models.grid->Series(51).Values;
  const int32_t n = form->Model().GridCount();
  EXPECT_GT(std::count_if(curve.begin() + 1, curve.begin() + n + 1, [](float v) { return v != 0; }),
            0);

  // Save as, then read the file back into an empty model: the same events and formula.
  const std::string dyn = foundation::ProgramFolder(foundation::DynFolder);
  std::filesystem::create_directories(dyn);
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(dyn + "flow").Input("Every page");
    Click(Own<QPushButton>(editor, "BitBtn22"));
  }
  EXPECT_EQ(model.FileName, dyn + "flow.LMD");
  std::vector<EventRecord> saved;
  for (int i = 0; i < model.Count(); ++i) {
    EventRecord e;
    model.GetEvent(i, e);
    saved.push_back(e);
  }
  Click(Own<QPushButton>(editor, "BitBtnClear"));
  EXPECT_EQ(model.Count(), 0);
  testing_support::AnswerModal<models::TDD_GetHypFile>([](models::TDD_GetHypFile& d) {
    auto* list = Find<QListWidget>(&d, "ListBox1");
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    Click(&d, "BitBtn1");
  });
  Click(Own<QPushButton>(editor, "BitBtn21"));
  ASSERT_EQ(model.Count(), static_cast<int>(saved.size()));
  for (int i = 0; i < model.Count(); ++i) {
    EventRecord e;
    model.GetEvent(i, e);
    EXPECT_EQ(e, saved[static_cast<size_t>(i)]) << "L" << i + 1;
  }
  // The file keeps the formula as typed; Refresh after the read upper-cases it again.
  EXPECT_EQ(formula->text(), "l1+l2+l3+l4");
  EXPECT_EQ(state->events.model_formula, "L1+L2+L3+L4");
  EXPECT_EQ(model.UserName, "Every page");

  // "Save" writes to the file read; "Save as" under another name leaves the first file.
  editor->Tick();
  ASSERT_TRUE(Own<QPushButton>(editor, "BitBtnSave")->isEnabled());
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(dyn + "second").Input("Second");
    Click(Own<QPushButton>(editor, "BitBtn22"));
  }
  EXPECT_EQ(model.FileName, dyn + "second.LMD");
  EXPECT_TRUE(std::filesystem::exists(dyn + "flow.LMD"));
  EXPECT_EQ(models::ModelDescription(dyn + "flow.LMD"), "Every page");
  EXPECT_EQ(models::ModelDescription(dyn + "second.LMD"), "Second");

  // The default event: saved on one page, back in that page's buffer when "Edit Model" opens
  // again (the page shown is then that of the model's first line).
  editor->SetPage(events::KindOrbit);
  editor->Buffers()[events::KindOrbit].Orbit.O4 = 4.5;
  editor->EventToControls();
  Click(Own<QPushButton>(editor, "BitBtnSaveDefault"));
  editor->SetPage(events::KindAspects);
  editor->Buffers()[events::KindOrbit] = models::DefaultEditorEventBuffers(state->foundation.glyphs)[events::KindOrbit];
  editor->hide();
  OpenEditor();
  EXPECT_EQ(editor->CurrentPage(), saved[0]._T);
  EXPECT_DOUBLE_EQ(editor->Buffers()[events::KindOrbit].Orbit.O4, 4.5);
}

// A library that answers every body (the asteroid ephemeris in place).
namespace bound_library {
double JulianDay(int32_t, int32_t, int32_t, double, int32_t) { return 2451545; }
double NoDeltaT(double) { return 0; }
void SetPath(const char*) {}
int32_t Body(double, int32_t, int32_t, astro::SwissValues& xx, char*) {
  xx[0] = 10;
  return 0;
}
}  // namespace bound_library

TEST_F(EditorOverMainWindow, AnAddedAsteroidAspectTellsWhyItNeverHoldsWithoutTheLibrary) {
  OpenEditor();
  auto* kinds = Own<QListWidget>(editor, "ComboBox2");
  auto add = [&](int kind) {
    for (int i = 0; i < kinds->count(); ++i) {
      QListWidgetItem* item = kinds->item(i);
      if (item->data(Qt::UserRole).toInt() != kind) continue;
      kinds->setCurrentItem(item);
      emit kinds->itemClicked(item);
    }
    ASSERT_EQ(editor->CurrentPage(), kind);
    Click(Own<QPushButton>(editor, "BitBtn1"));
  };
  const QString why = QString::fromUtf8(
      events::KindStatusText(events::KindAsteroidAspect, false).data());
  // As where the system has no ephemeris library.
  state->astro.swiss = astro::SwissFunctionTableRecord{};
  form->statusBar()->clearMessage();
  add(events::KindAspects);
  EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());
  add(events::KindAsteroidAspect);
  EXPECT_EQ(form->statusBar()->currentMessage(), why);

  // With the library bound such an event may hold: nothing to tell.
  state->astro.swiss.Available = true;
  state->astro.swiss.JulianDay = &bound_library::JulianDay;
  state->astro.swiss.DeltaT = &bound_library::NoDeltaT;
  state->astro.swiss.SetEphemerisPath = &bound_library::SetPath;
  state->astro.swiss.BodyPosition = &bound_library::Body;
  form->statusBar()->clearMessage();
  add(events::KindAsteroidAspect);
  EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());
}

// The aspect page over the program's calculated daily grid: the Sun and the Moon within 4
// degrees in orb are named as never holding there (8 degrees may hold), and the natal side's
// chooser offers the objects chart 1 has when it opens, not those it had at start-up.
TEST_F(EditorOverMainWindow, TheAspectPageFollowsTheProgramsGridAndChartOne) {
  run->Calculate();
  OpenEditor();
  auto* kinds = Own<QListWidget>(editor, "ComboBox2");
  for (int i = 0; i < kinds->count(); ++i) {
    QListWidgetItem* item = kinds->item(i);
    if (item->data(Qt::UserRole).toInt() != events::KindAspects) continue;
    kinds->setCurrentItem(item);
    emit kinds->itemClicked(item);
  }
  ASSERT_EQ(editor->CurrentPage(), events::KindAspects);
  models::TEditorPages& pages = *editor->Pages();
  EventRecord& e = editor->Buffers()[events::KindAspects];
  e._CM = 0;
  e.Aspects.A0 = e.Aspects.A3 = events::ChartTransit;
  e.Aspects.A1 = foundation::ObjectSet{foundation::SlotSun};
  e.Aspects.A4 = foundation::ObjectSet{foundation::SlotMoon};
  e.Aspects.A2 = foundation::ObjectSet{1};
  e.Aspects.A6 = 4;
  e.Aspects.A9 = 1;
  e.Aspects.A55 = false;
  editor->EventToControls();
  editor->Tick();
  auto* notice = pages.Get<QLabel>("Asp_Label_InOrb");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  pages.Get<foundation::THEditMask>("Asp_HEditMask1")->SetValue(8);
  editor->Tick();
  EXPECT_FALSE(notice->isVisible());

  foundation::ChartRecord& chart1 = state->astro.charts[foundation::ChartNatal];
  chart1.GeoLon.fill(foundation::MissingValue);
  chart1.GeoLon[foundation::SlotSun] = 10;
  chart1.GeoLon[30] = 20;
  auto* side = pages.Get<QComboBox>("Asp_ComboBox1");
  side->setCurrentIndex(0);  // natal
  emit side->activated(0);
  foundation::ObjectSet offered;
  testing_support::AnswerModal<models::TDD_ObjSet>([&offered](models::TDD_ObjSet& d) {
    for (int m = 0; m < foundation::NumObjectSlots; ++m)
      if (d.findChild<QCheckBox*>(QStringLiteral("Member%1").arg(m))) offered.Include(m);
    Click(&d, "BitBtn2");
  });
  Click(pages.Get<QPushButton>("Asp_BitBtn1"));
  EXPECT_EQ(offered, (foundation::ObjectSet{foundation::SlotSun, 30}));
}

}  // namespace

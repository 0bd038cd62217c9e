#include "models/windows/events_model_editor.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>
#include <fstream>

#include "chartdata/option_arrays.h"
#include "editor_test_support.h"
#include "foundation/program_files.h"
#include "foundation/windows/edit_mask.h"
#include "events/event_kinds.h"
#include "models/events_model_list.h"
#include "models/windows/read_model_dialog.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

namespace models {
namespace {

using events::EventRecord;
using foundation::ObjectSet;
void Click(QAbstractButton* b) { testing_support::Click(b); }

// A control of the editor's own by its name: the pages and their frames reuse some names.
template <class T = QWidget>
T* Find(const QWidget* window, const char* name) {
  for (T* c : window->findChildren<T*>(QString::fromLatin1(name))) {
    bool on_page = false;
    for (QObject* p = c->parent(); p && p != window; p = p->parent())
      on_page = on_page || qobject_cast<TEditorPages*>(p);
    if (!on_page) return c;
  }
  ADD_FAILURE() << name;
  return nullptr;
}
void Click(const QWidget* window, const char* name) { Click(Find<QAbstractButton>(window, name)); }

// Counts the model-edited messages.
class Listener : public foundation::TCorvaFontForm {
 public:
  int edited = 0;
  void OnMessage(int msg, int, intptr_t) override { edited += msg == foundation::MsgEventModelEdited; }
};

class EventsModelEditorTest : public ::testing::Test, protected models_test::EditorRecords {
 protected:
  events::TEventsList model;
  TWW_EdEv editor{buffers, context};
  Listener listener;

  void Open() {
    editor.OpenModelMode(&model);
    editor.show();
  }
  QListWidget* Lines() { return Find<QListWidget>(&editor, "ComboBox1"); }
  void AddAspect(int aspect) {
    editor.SetPage(events::KindAspects);
    buffers[events::KindAspects].Aspects.A2 = ObjectSet{aspect};
    editor.EventToControls();
    Click(&editor, "BitBtn1");
  }
};

TEST_F(EventsModelEditorTest, AddReplaceAndDeleteKeepTheListAndAnnounceEachChange) {
  Open();
  AddAspect(1);
  AddAspect(3);
  ASSERT_EQ(model.Count(), 2);
  EXPECT_EQ(Lines()->count(), 2);
  EXPECT_EQ(Lines()->currentRow(), 1);
  EXPECT_EQ(listener.edited, 2);
  EventRecord e;
  ASSERT_TRUE(model.GetEvent(1, e));
  EXPECT_EQ(e.Aspects.A2, (ObjectSet{3}));
  EXPECT_TRUE(e.UVL1);

  const int32_t colour = e._C;
  buffers[events::KindAspects].Aspects.A2 = ObjectSet{4};
  editor.EventToControls();
  Click(&editor, "BitBtn3");
  ASSERT_TRUE(model.GetEvent(1, e));
  EXPECT_EQ(e.Aspects.A2, (ObjectSet{4}));
  EXPECT_EQ(e._C, colour);

  Click(&editor, "BitBtn2");  // the last line: the new last one is selected
  EXPECT_EQ(model.Count(), 1);
  EXPECT_EQ(Lines()->currentRow(), 0);
  Click(&editor, "BitBtn2");  // the only line: nothing is selected
  EXPECT_EQ(model.Count(), 0);
  EXPECT_EQ(Lines()->currentRow(), -1);
  EXPECT_EQ(listener.edited, 5);
}

TEST_F(EventsModelEditorTest, AddingToAFullModelSaysSoAndChangesNothing) {
  for (int i = 0; i < events::MaxModelEvents; ++i) model.AddEvent(buffers[0], true);
  Open();
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  const events::TEventsList before = model;
  AddAspect(2);
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"no more than 51 events"});
  EXPECT_EQ(model.Count(), events::MaxModelEvents);
  EXPECT_EQ(Lines()->currentRow(), events::MaxModelEvents - 1);
}

TEST_F(EventsModelEditorTest, TheFormulaIsStoredAsTypedAndUpperCasedByRefresh) {
  Open();
  auto* edit = Find<QLineEdit>(&editor, "Edit1");
  edit->setText("l1 and l2");
  emit edit->editingFinished();
  EXPECT_EQ(editor.Formula, "l1 and l2");
  Click(&editor, "BitBtn4");
  EXPECT_EQ(editor.Formula, "L1 AND L2");
  EXPECT_EQ(listener.edited, 1);
}

TEST_F(EventsModelEditorTest, SaveAsThenReadGivesTheSameModel) {
  Open();
  AddAspect(1);
  AddAspect(5);
  Find<QLineEdit>(&editor, "Edit1")->setText("L1*L2");
  EXPECT_FALSE(Find<QPushButton>(&editor, "BitBtnSave")->isEnabled());
  const std::string dyn = foundation::ProgramFolder(foundation::DynFolder);
  std::filesystem::create_directories(dyn);
  testing_support::ScriptedPrompts prompts;
  prompts.Input(dyn + "first").Input("My model");
  Click(&editor, "BitBtn22");
  EXPECT_EQ(model.FileName, dyn + "first.LMD");
  EXPECT_EQ(model.UserName, "My model");

  events::TEventsList other;
  TWW_EdEv reader(buffers, context);
  reader.OpenModelMode(&other);
  reader.show();
  testing_support::AnswerModal<TDD_GetHypFile>([](TDD_GetHypFile& d) {
    auto* list = Find<QListWidget>(&d, "ListBox1");
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    Click(&d, "BitBtn1");
  });
  const QString cwd = QDir::currentPath();
  Click(&reader, "BitBtn21");
  EXPECT_EQ(QDir::currentPath(), cwd);
  EXPECT_EQ(Find<QLineEdit>(&reader, "Edit1")->text(), "L1*L2");
  EXPECT_EQ(reader.Formula, "L1*L2");
  ASSERT_EQ(other.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EventRecord a, b;
    model.GetEvent(i, a);
    other.GetEvent(i, b);
    EXPECT_EQ(a, b) << i;
  }
  reader.Tick();
  EXPECT_TRUE(Find<QPushButton>(&reader, "BitBtnSave")->isEnabled());
}

// "Read" offers the events files of DYN and of Lib (the spectrum analyzer's cycle box) after the
// models; a cycle box becomes a model of its events, which any of them makes hold, and "Save"
// then cannot write the model's layout over the events file.
TEST_F(EventsModelEditorTest, ReadTakesACycleBoxEventsFile) {
  const std::string lib = foundation::ProgramFolder(foundation::LibFolder);
  std::filesystem::create_directories(lib);
  TEvList box;
  for (double days : {29.5, -12.0, 45.25}) {
    EventRecord e = events::DefaultEventRecord(events::KindStaticCycle, context.Glyphs);
    e.StaticCycle.NEV3 = days;
    box.AddEvent(e, std::nullopt, {});
  }
  ASSERT_TRUE(box.SaveToFile(lib + "cycles.hyp", "").ok());
  const std::string dyn = foundation::ProgramFolder(foundation::DynFolder);
  std::filesystem::create_directories(dyn);
  std::ofstream(dyn + "criteria.hyp") << "";
  Open();
  testing_support::AnswerModal<TDD_GetHypFile>([](TDD_GetHypFile& d) {
    auto* list = Find<QListWidget>(&d, "ListBox1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "criteria.hyp");
    EXPECT_EQ(list->item(1)->text(), "Lib/cycles.hyp");
    list->setCurrentRow(1);
    Click(&d, "BitBtn1");
  });
  Click(&editor, "BitBtn21");
  ASSERT_EQ(model.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EventRecord e;
    model.GetEvent(i, e);
    EXPECT_EQ(e.StaticCycle.NEV3, box.GetItem(i).Event.StaticCycle.NEV3) << i;
  }
  EXPECT_EQ(Find<QLineEdit>(&editor, "Edit1")->text(), "L1+L2+L3");
  EXPECT_TRUE(model.FileName.empty());
  editor.Tick();
  EXPECT_FALSE(Find<QPushButton>(&editor, "BitBtnSave")->isEnabled());
}

TEST_F(EventsModelEditorTest, ReadModelListsModelsInEitherCaseWithTheirDescription) {
  const std::string dyn = foundation::ProgramFolder(foundation::DynFolder);
  std::filesystem::create_directories(dyn);
  std::ofstream(dyn + "a.LMD") << "[OPTIONS]\nUSERNAME=\nHeader=The header\n";
  std::ofstream(dyn + "b.lmd") << "[OPTIONS]\nUSERNAME=User\n";
  std::ofstream(dyn + "c.hyp") << "";
  EXPECT_EQ(ModelFilesIn(dyn, "*.lmd"), (QStringList{"a.LMD", "b.lmd"}));
  EXPECT_EQ(ModelDescription(dyn + "a.LMD"), "The header");
  EXPECT_EQ(ModelDescription(dyn + "b.lmd"), "User");
  for (bool ok : {true, false}) {
    testing_support::AnswerModal<TDD_GetHypFile>([ok](TDD_GetHypFile& d) {
      Find<QListWidget>(&d, "ListBox1")->setCurrentRow(1);
      Click(&d, ok ? "BitBtn1" : "BitBtn2");
    });
    EXPECT_EQ(ChooseModelFile(nullptr, "*.lmd"), ok ? dyn + "b.lmd" : "");
  }
}

TEST_F(EventsModelEditorTest, TheDefaultEventComesBackOnItsPage) {
  Open();
  editor.SetPage(events::KindOrbit);
  buffers[events::KindOrbit].Orbit.O4 = 3;
  editor.EventToControls();
  Click(&editor, "BitBtnSaveDefault");
  editor.hide();

  EditorEventBuffers fresh = DefaultEditorEventBuffers(options.glyphs);
  TWW_EdEv later(fresh, context);
  later.OpenModelMode(&model);
  EXPECT_EQ(later.CurrentPage(), events::KindOrbit);
  EXPECT_DOUBLE_EQ(fresh[events::KindOrbit].Orbit.O4, 3);
  EXPECT_EQ(fresh[events::KindAspects], DefaultEditorEventBuffers(options.glyphs)[events::KindAspects]);
}

TEST_F(EventsModelEditorTest, UncheckingAViewHidesItsKindsButTheShownPage) {
  Open();
  editor.SetPage(events::KindAspects);
  Find<QListWidget>(&editor, "CheckListBox2")->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(editor.Pages()->isTabVisible(events::KindAspects));
  EXPECT_FALSE(editor.Pages()->isTabVisible(events::KindZodiac));
  EXPECT_TRUE(editor.Pages()->isTabVisible(events::KindPosition));
  EXPECT_FALSE(editor.Pages()->isTabVisible(events::KindTerm));
}

TEST_F(EventsModelEditorTest, EditEventDialogEditsOneEventForACaller) {
  for (int kind : {events::KindTerm, events::KindDistance, events::KindReserved28})
    EXPECT_FALSE(EditEventDialog(editor, {buffers[static_cast<size_t>(kind)], "note"}, 255, false))
        << kind;

  const EventRecord e = buffers[events::KindAspects];
  testing_support::AnswerModal<TWW_EdEv>([](TWW_EdEv& d) { Click(&d, "BitBtn7"); });
  EXPECT_FALSE(EditEventDialog(editor, {e, "note"}, 255, false));

  // OK after switching to the Orbit page gives an Orbit event with the header cut to MaxLen.
  testing_support::AnswerModal<TWW_EdEv>([](TWW_EdEv& d) {
    d.SetPage(events::KindOrbit);
    Find<QLineEdit>(&d, "Edit2")->setText("a longer note");
    Click(&d, "BitBtn6");
  });
  const std::optional<HeadedEvent> orbit = EditEventDialog(editor, {e, "note"}, 8, false);
  ASSERT_TRUE(orbit);
  EXPECT_EQ(orbit->Event._T, events::KindOrbit);
  EXPECT_EQ(orbit->Header, "a longer");
}

TEST_F(EventsModelEditorTest, AVisibleEditorKeepsItsModelDuringAOneEventDialog) {
  Open();
  AddAspect(1);
  testing_support::AnswerModal<TWW_EdEv>([this](TWW_EdEv& d) {
    EXPECT_NE(&d, &editor);
    Click(&d, "BitBtn6");
  });
  const std::optional<HeadedEvent> edited =
      EditEventDialog(editor, {buffers[events::KindZodiac], ""}, 255, false);
  ASSERT_TRUE(edited);
  EXPECT_EQ(editor.Model(), &model);
  EXPECT_TRUE(Find<QWidget>(&editor, "Panel2")->isVisible());
  EXPECT_EQ(edited->Event._T, events::KindZodiac);
}

}  // namespace
}  // namespace models

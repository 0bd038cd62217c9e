#include "models/windows/editor_pages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "chartdata/option_arrays.h"
#include "editor_test_support.h"
#include "foundation/chart_accessors.h"
#include "foundation/time_scale.h"
#include "foundation/windows/edit_mask.h"
#include "models/windows/object_set_chooser.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

namespace models {
namespace {

using events::EventRecord;
using foundation::ObjectSet;
using testing_support::Click;
using testing_support::Find;

class EditorPagesTest : public ::testing::Test, protected models_test::EditorRecords {
 protected:
  std::vector<ObjectSetChoice> asked;
  std::optional<ObjectSet> answer;  // the chooser's answer; nothing: Cancel
  std::vector<int32_t> picked;      // the asteroid list's answer
  std::vector<int> limits;          // the limits the asteroid list was asked with
  TEditorPages pages{buffers, Context()};

  EditorPageContext Context() {
    EditorPageContext c = context;
    c.ChooseSet = [this](QWidget*, const ObjectSetChoice& choice) {
      asked.push_back(choice);
      return answer;
    };
    c.PickAsteroids = [this](QWidget*, int Limit) {
      limits.push_back(Limit);
      return picked;
    };
    return c;
  }
  template <class T>
  T* Get(const char* name) {
    T* c = pages.Get<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Types an angle into an edit and leaves it.
  void TypeAngle(const char* name, double degrees) {
    auto* edit = Get<foundation::THEditMask>(name);
    edit->SetValue(static_cast<double>(foundation::DegToDms(degrees)));
    emit edit->editingFinished();
  }
  void Choose(const char* name, int item) {
    auto* box = Get<QComboBox>(name);
    box->setCurrentIndex(item);
    emit box->activated(item);
  }
};

TEST_F(EditorPagesTest, EveryKindHasItsPageInKindOrder) {
  ASSERT_EQ(pages.count(), events::NumEventKinds);
  for (int k : {0, 8, 17, 18, 22, 27, 28}) {
    EXPECT_EQ(pages.tabText(k).toStdString(), events::EventKindName(k)) << k;
    pages.SetPage(k);
    EXPECT_EQ(pages.CurrentPage(), k);
  }
}

// Showing the default buffers and reading them back changes no page's event.
TEST_F(EditorPagesTest, TheDefaultEventsReadBackUnchanged) {
  EditorEventBuffers before = buffers;
  // Motion "either way" (both flags) shows as "Без разницы", which stores 0.
  before[events::KindAngleDifference].AngleDifference.AN8 = 0;
  pages.EventToControls();
  pages.ControlsToEvent();
  for (int k = 0; k < events::NumEventKinds; ++k) EXPECT_EQ(buffers[k], before[k]) << "kind " << k;
}

// Edited values come back from the controls into the buffers.
TEST_F(EditorPagesTest, ValuesOfEveryFamilyTravelThroughTheControls) {
  EventRecord& asp = buffers[events::KindAspects];
  asp.Aspects.A0 = 0;
  asp.Aspects.A1 = ObjectSet{0, 4};
  asp.Aspects.A2 = ObjectSet{1, 3};
  asp.Aspects.A5 = events::Separating;
  asp.Aspects.A6 = 2.5;
  asp.Aspects.V7 = 5;
  asp.Aspects.A9 = 1;
  asp._CM = 1;
  EventRecord& phase = buffers[events::KindPlanetaryPhase];
  phase.PlanetaryPhase.F0 = 4;
  phase.PlanetaryPhase.F2 = ObjectSet{2, 7};
  const EditorEventBuffers shown = buffers;
  pages.EventToControls();
  EXPECT_TRUE(Get<QCheckBox>("Asp_CheckBox2")->isChecked());
  EXPECT_FALSE(Get<QCheckBox>("Asp_CheckBox1")->isChecked());
  EXPECT_EQ(Get<QComboBox>("Asp_ComboBox3")->currentIndex(), 5);
  EXPECT_EQ(Get<QComboBox>("ComboBox_Phase_Pl")->currentIndex(), 3);
  EXPECT_TRUE(Get<QCheckBox>("Fasa_CheckBox7")->isChecked());
  buffers = DefaultEditorEventBuffers(options.glyphs);
  pages.ControlsToEvent();
  EXPECT_EQ(buffers[events::KindAspects], shown[events::KindAspects]);
  EXPECT_EQ(buffers[events::KindPlanetaryPhase], shown[events::KindPlanetaryPhase]);
}

TEST_F(EditorPagesTest, IntervalPagesOrderTheBoundsAndMarkEqualOnesAsCulmination) {
  struct Case {
    int kind;
    const char *low_edit, *high_edit, *low, *high;
  };
  const Case cases[] = {
      {events::KindPosition, "Cord_HEditMask_AngleMin", "Cord_HEditMask_AngleMax", "C4", "C5"},
      {events::KindSpeed, "Vel1_HEditMask_VelMin", "Vel1_HEditMask_VelMax", "V4", "V5"},
      {events::KindSpeedDifference, "VelDif_HEditMask_VelMin", "VelDif_HEditMask_VelMax", "D5", "D6"},
  };
  for (const Case& c : cases) {
    pages.EventToControls();
    TypeAngle(c.low_edit, 20);
    TypeAngle(c.high_edit, 10);
    pages.ControlsToEvent();
    EXPECT_DOUBLE_EQ(FieldNumber(buffers[c.kind], c.low), 10) << c.kind;
    EXPECT_DOUBLE_EQ(FieldNumber(buffers[c.kind], c.high), 20) << c.kind;
    EXPECT_EQ(buffers[c.kind]._CM, 0) << c.kind;
    TypeAngle(c.low_edit, 15);
    TypeAngle(c.high_edit, 15);
    pages.ControlsToEvent();
    EXPECT_EQ(buffers[c.kind]._CM, 1) << c.kind;
  }
}

TEST_F(EditorPagesTest, AnAngleDifferenceWithOrbZeroIsACulminationWithoutMotion) {
  pages.EventToControls();
  Choose("Angl_AspType_ComboBox", 0);
  Choose("Angl_Continue_ComboBox", 0);
  TypeAngle("Angl_Angl_HEditMask", 90);
  TypeAngle("Angl_Orb_HEditMask", 0);
  EXPECT_EQ(Get<QComboBox>("Angl_AspType_ComboBox")->currentText(), "Без разницы");
  Choose("Angl_Continue_ComboBox", 0);
  Choose("Angl_AspType_ComboBox", 0);
  pages.ControlsToEvent();
  const EventRecord& e = buffers[events::KindAngleDifference];
  EXPECT_EQ(e._CM, 1);
  EXPECT_EQ(e.AngleDifference.AN8, 0);
  EXPECT_DOUBLE_EQ(e.AngleDifference.AN5, 90);
  pages.EventToControls();
  EXPECT_EQ(Get<QComboBox>("Angl_AspType_ComboBox")->currentText(), "Без разницы");
  EXPECT_EQ(Get<foundation::THEditMask>("Angl_Orb_HEditMask")->GetValue(), 0);
}

TEST_F(EditorPagesTest, SmallOrbitAndPatternOrbsAreRaisedToTheLeastOrb) {
  pages.EventToControls();
  TypeAngle("Orbit_Orb_HEditMask1", 0.1);
  TypeAngle("Figure_Orb_HEditMask", 0);
  pages.ControlsToEvent();
  EXPECT_DOUBLE_EQ(buffers[events::KindOrbit].Orbit.O4, 0.2);
  EXPECT_DOUBLE_EQ(buffers[events::KindPatterns].Patterns.F6, 0.2);
}

TEST_F(EditorPagesTest, ThePhasePlanetListStoresTheMoonForItsFirstItem) {
  pages.EventToControls();
  Choose("ComboBox_Phase_Pl", 0);
  pages.ControlsToEvent();
  EXPECT_EQ(buffers[events::KindPlanetaryPhase].PlanetaryPhase.F0, 1);
}

// The natal side offers the objects chart 1 has when a chooser opens, not those it had when
// the pages were made (the program's editor is made at start-up).
TEST_F(EditorPagesTest, TheNatalSideOffersChartOneAsItIsNow) {
  foundation::ChartRecord chart1{};
  chart1.GeoLon.fill(foundation::MissingValue);
  chart1.GeoLon[0] = chart1.GeoLon[1] = 10;
  EditorPageContext c = Context();
  c.Chart1 = &chart1;
  TEditorPages live{buffers, c};
  live.EventToControls();
  auto* side = live.Get<QComboBox>("Asp_ComboBox1");
  side->setCurrentIndex(0);  // natal
  emit side->activated(0);
  Click(live.Get<QPushButton>("Asp_BitBtn1"));
  chart1.GeoLon[1] = foundation::MissingValue;
  chart1.GeoLon[30] = 5;
  Click(live.Get<QPushButton>("Asp_BitBtn1"));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].Allowed, (ObjectSet{0, 1}));
  EXPECT_EQ(asked[1].Allowed, (ObjectSet{0, 30}));
}

TEST_F(EditorPagesTest, ObjectButtonsOfferTheSetOfTheirChartSide) {
  pages.EventToControls();
  answer = ObjectSet{3, 5};
  Choose("Asp_ComboBox1", 1);  // transit
  Click(Get<QPushButton>("Asp_BitBtn1"));
  Choose("Asp_ComboBox1", 0);  // natal
  Click(Get<QPushButton>("Asp_BitBtn1"));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].Allowed, EditorTransitObjects());
  EXPECT_EQ(asked[1].Allowed, foundation::ObjectsWithValues(options.charts[0]));
  EXPECT_EQ(asked[1].Kind, foundation::SetOfObjects);
  EXPECT_EQ(asked[1].MaxCount, 100);
  pages.ControlsToEvent();
  EXPECT_EQ(buffers[events::KindAspects].Aspects.A1, (ObjectSet{3, 5}));

  // Cancel keeps the set; a single-object button falls back to object 0 on an empty choice.
  answer.reset();
  Click(Get<QPushButton>("Asp_BitBtn1"));
  answer = ObjectSet{};
  Click(Get<QPushButton>("LeftRight_BitBtn_Planet2"));
  EXPECT_EQ(asked.back().MaxCount, 1);
  pages.ControlsToEvent();
  EXPECT_EQ(buffers[events::KindAspects].Aspects.A1, (ObjectSet{3, 5}));
  EXPECT_EQ(buffers[events::KindBackFront].BackFront.LR4, 0);
}

TEST_F(EditorPagesTest, AHarmonicOtherThanOneMakesTheAspectChoiceTheConjunction) {
  pages.EventToControls();
  answer = ObjectSet{2, 4};
  Get<QSpinBox>("Asp_HSpinEdit")->setValue(3);
  Click(Get<QPushButton>("Asp_BitBtn2"));
  EXPECT_FALSE(asked.back().Allowed.Contains(22));
  EXPECT_FALSE(asked.back().Allowed.Contains(23));
  EXPECT_EQ(asked.back().Kind, foundation::SetOfAspects);
  pages.ControlsToEvent();
  EXPECT_EQ(buffers[events::KindAspects].Aspects.A2, (ObjectSet{1}));
  // With another aspect set than {1} the harmonic edit is disabled.
  Get<QSpinBox>("Asp_HSpinEdit")->setValue(1);
  Click(Get<QPushButton>("Asp_BitBtn2"));
  pages.TimerTick();
  EXPECT_FALSE(Get<QSpinBox>("Asp_HSpinEdit")->isEnabled());
}

}  // namespace
}  // namespace models

namespace models {
namespace {


TEST_F(EditorPagesTest, TheCalendarStoresMondayAsOneAndSundayAsSeven) {
  pages.EventToControls();
  auto* week = Get<QListWidget>("CheckListBox_DayWeek");
  ASSERT_EQ(week->count(), 7);
  ASSERT_EQ(Get<QListWidget>("CheckListBox_DayMonth")->count(), 31);
  EXPECT_EQ(Get<QListWidget>("CheckListBox_MonthYear")->item(0)->text(), "Янв");
  for (int i = 0; i < 7; ++i) week->item(i)->setCheckState(Qt::Unchecked);
  week->item(0)->setCheckState(Qt::Checked);
  week->item(6)->setCheckState(Qt::Checked);
  Get<QTabWidget>("PageControl_Day")->setCurrentIndex(0);
  pages.ControlsToEvent();
  EXPECT_EQ(buffers[events::KindCalendar].Calendar.DAY2, (ObjectSet{1, 7}));
  EXPECT_EQ(buffers[events::KindCalendar].Calendar.DAY1, 0);
}

TEST_F(EditorPagesTest, ThePicturePairOfChartSwitchesIsStoredAsItsCode) {
  struct Case {
    int first, second, code;
  };
  for (const Case c : {Case{1, 0, 0}, Case{0, 1, 1}, Case{1, 1, 2}, Case{0, 0, 3}}) {
    Get<QComboBox>("ComboBox_Pict_Kind1")->setCurrentIndex(c.first);
    Get<QComboBox>("ComboBox_Pict_Kind2")->setCurrentIndex(c.second);
    pages.ControlsToEvent();
    EXPECT_EQ(buffers[events::KindPictureAspect].PictureAspect.PT9, c.code);
    pages.EventToControls();
    EXPECT_EQ(Get<QComboBox>("ComboBox_Pict_Kind1")->currentIndex(), c.first) << c.code;
    EXPECT_EQ(Get<QComboBox>("ComboBox_Pict_Kind2")->currentIndex(), c.second) << c.code;
  }
}

TEST_F(EditorPagesTest, RuleStatusReadsItsDignityOnlyForTheDignitySubKinds) {
  EventRecord& e = buffers[events::KindRuleStatus];
  e.RuleStatus.RS3 = 0;
  e.RuleStatus.RS10 = 2;
  pages.EventToControls();
  Choose("ComboBox_SRule_Dignity1", 3);
  pages.ControlsToEvent();
  EXPECT_EQ(e.RuleStatus.RS10, 2);
  Choose("Rule_Kind", 4);
  EXPECT_EQ(Get<QTabWidget>("PageControl1")->currentIndex(), 4);
  Choose("ComboBox_SRule_Dignity1", 3);
  pages.ControlsToEvent();
  EXPECT_EQ(e.RuleStatus.RS10, 3);
}

TEST_F(EditorPagesTest, TheAngleFunctionsOfExtremaAreCulminations) {
  const struct {
    int item;
    uint8_t culmination;
  } cases[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 1}};
  for (auto c : cases) {
    Choose("ComboBox_NumAngl_Func", c.item);
    pages.ControlsToEvent();
    EXPECT_EQ(buffers[events::KindAngleFunction]._CM, c.culmination) << c.item;
    EXPECT_EQ(buffers[events::KindAngleFunction].AngleFunction.NUMANGL1, 1);
  }
}

TEST_F(EditorPagesTest, AsteroidLinesAreReadAsANumberSetAndShownAsRanges) {
  pages.EventToControls();
  auto* memo = Get<QPlainTextEdit>("Memo_Asteroid_Set");
  memo->setPlainText("1..5\n3");
  pages.ControlsToEvent();
  const auto& a = buffers[events::KindAsteroidAspect].AsteroidAspect;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(events::AsteroidNumber(a, i), i + 1);
  EXPECT_EQ(events::AsteroidNumber(a, 5), 0);
  pages.EventToControls();
  EXPECT_EQ(memo->toPlainText(), "1..5");

  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  memo->setPlainText("1..80");
  pages.ControlsToEvent();
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"No more than 70 in one event!"});
  EXPECT_EQ(events::AsteroidNumber(a, 69), 70);
}

TEST_F(EditorPagesTest, AddAppendsTheAsteroidsChosenInTheAsteroidList) {
  pages.EventToControls();
  auto* memo = Get<QPlainTextEdit>("Memo_Asteroid_Set");
  memo->setPlainText("10");
  // The page waits for the ephemeris library; its "Add" asks the list for at most 70.
  auto* add = Get<QPushButton>("BitBtn15");
  add->setEnabled(true);
  picked = {1, 433};
  Click(add);
  picked.clear();  // Cancel adds nothing
  Click(add);
  EXPECT_EQ(limits, (std::vector<int>{70, 70}));
  EXPECT_EQ(memo->toPlainText(), "10\n1\n433");
}

TEST_F(EditorPagesTest, AStelliumCentreIsKeptOnlyWhileItsBoxIsChecked) {
  pages.EventToControls();
  auto* use = Get<QCheckBox>("CheckBox_InSector_Arc_Center");
  EXPECT_FALSE(use->isChecked());
  use->setChecked(true);
  TypeAngle("HEditMask_InSector_Arc_Center", 120);
  pages.ControlsToEvent();
  EXPECT_DOUBLE_EQ(buffers[events::KindStellium].Stellium.IS6, 120);
  use->setChecked(false);
  pages.ControlsToEvent();
  EXPECT_EQ(buffers[events::KindStellium].Stellium.IS6, 1e10);
}

TEST_F(EditorPagesTest, AnAgeThatIsNotANumberKeepsTheStoredAge) {
  pages.EventToControls();
  Get<QLineEdit>("MaskEdit_TrsTime_T1")->setText("12.5");
  pages.ControlsToEvent();
  EXPECT_DOUBLE_EQ(buffers[events::KindAge].Age.TST2, 12.5);
  Get<QLineEdit>("MaskEdit_TrsTime_T1")->setText("twelve");
  pages.ControlsToEvent();
  EXPECT_DOUBLE_EQ(buffers[events::KindAge].Age.TST2, 12.5);
}

TEST_F(EditorPagesTest, PriceRegressionCaptionsFollowTheShiftAndTheLag) {
  pages.EventToControls();
  Get<QSpinBox>("SpinEdit4")->setValue(3);
  Get<QSpinBox>("SpinEdit2")->setValue(2);
  EXPECT_EQ(Get<QLabel>("Label122")->text(), "3 trades ago");
  EXPECT_EQ(Get<QLabel>("Label19")->text(), "+3 trades ago");
  EXPECT_EQ(Get<QLabel>("Label123")->text(),
            "than " + Get<QComboBox>("ComboBox3")->currentText() + " 5 trades ago");
  EXPECT_EQ(Get<QSpinBox>("SpinEdit2")->maximum(), 2);
  Get<QSpinBox>("SpinEdit4")->setValue(0);
  EXPECT_EQ(Get<QLabel>("Label122")->text(), "current");
  EXPECT_EQ(Get<QLabel>("Label19")->text(), "trades ago");
}

TEST_F(EditorPagesTest, TheBarProportionPageCountsTheCombinationsOfItsThreeConditions) {
  pages.EventToControls();
  const auto& b = buffers[events::KindBarProportions].BarProportions;
  const int n = b.PRICE3.GradeCount * (b.PRICE5.GradeCount * 2 + 1) * (b.PRICE7.GradeCount + 1);
  EXPECT_EQ(Get<QLabel>("Panel17")->text(), QStringLiteral("%1 combinations").arg(n));
}

}  // namespace
}  // namespace models

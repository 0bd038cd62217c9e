#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "chartdata/option_arrays.h"
#include "events/planet_status_filter.h"
#include "foundation/program_files.h"
#include "foundation/typed_lists.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "models/composite_terms.h"
#include "models/criteria_generation.h"
#include "models/events_model_list.h"
#include "models/windows/criteria_dialog.h"
#include "models/windows/harmonics_dialog.h"
#include "models/windows/iter_orb_step_dialog.h"
#include "models/windows/model_profile_window.h"
#include "models/windows/object_set_chooser.h"
#include "models/windows/planet_status_dialog.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

// While not 0, every allocation larger than this many bytes fails, as in a process short of
// memory (the test of a generation without memory sets it around one click).
std::atomic<size_t> failAllocationsAbove{0};

void* operator new(std::size_t Size) {
  const size_t limit = failAllocationsAbove.load(std::memory_order_relaxed);
  if (limit != 0 && Size > limit) throw std::bad_alloc();
  if (void* p = std::malloc(Size != 0 ? Size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }

namespace models {
namespace {

using foundation::ObjectSet;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

TEST(ModelsCriteriaWindows, HarmonicsPickListChecksAndReturnsTheChosenLines) {
  AnswerModal<TSS_S50_Master_PickH>([](TSS_S50_Master_PickH& d) {
    auto* list = Find<QListWidget>(&d, "CheckListBox1");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "H 1");
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    list->item(0)->setCheckState(Qt::Checked);
    Click(&d, "BitBtn1");
  });
  EXPECT_EQ(PickHarmonics(nullptr, 3, ObjectSet{2, 5}), (ObjectSet{1, 2}));

  AnswerModal<TSS_S50_Master_PickH>([](TSS_S50_Master_PickH& d) { Click(&d, "BitBtn2"); });
  EXPECT_FALSE(PickHarmonics(nullptr, 3, ObjectSet{2, 5}).has_value());
}

TEST(ModelsCriteriaWindows, ManualOrbStepTableReadsPackedDegreesWithEitherPoint) {
  chartdata::OptionRecordSet options;
  IterOrbStepTable table = DefaultIterOrbStepTable();
  table[3] = 1.0 / 7;  // not a whole number of seconds
  TWWEv_Iter_Step d(table, options.glyphs);
  auto* grid = Find<QTableWidget>(&d, "StringGrid1");
  ASSERT_EQ(grid->rowCount(), 41);
  EXPECT_EQ(grid->item(1, 0)->text().toStdString(), options.glyphs.ObjectSlotNames[0]);
  grid->item(1, 1)->setText("1,30");  // 1°30'
  grid->item(2, 1)->setText("wide");
  const IterOrbStepTable back = d.Value();
  EXPECT_DOUBLE_EQ(back[0], 1.5);
  EXPECT_DOUBLE_EQ(back[1], 3);
  EXPECT_EQ(back[3], table[3]) << "an untouched cell keeps its value exactly";
}

TEST(ModelsCriteriaWindows, ModelProfileShowsTheTablesWithGlyphHeaders) {
  chartdata::OptionRecordSet options;
  events::EventRecord e;
  e._T = events::KindAspects;
  e.Aspects.A0 = e.Aspects.A3 = 1;
  e.Aspects.A1 = {1};
  e.Aspects.A4 = {0};
  e.Aspects.A6 = 2.6;
  std::vector<events::EventRecord> list{e};
  TWW_EdEv_W_View w(list, options.glyphs);
  QTableWidget* aspects = Find<QTableWidget>(&w, "StringGrid4");
  ASSERT_NE(aspects->item(1, 2), nullptr);
  EXPECT_EQ(aspects->item(1, 2)->text(), "3");
  EXPECT_EQ(aspects->item(0, 1)->text().toStdString(),
            foundation::GlyphText(options.glyphs.ObjectGlyph[0]));
  EXPECT_EQ(Find<QTableWidget>(&w, "StringGrid1")->item(1, 2), nullptr);
  if (qEnvironmentVariableIsSet("QUARVEL_SHOT")) w.grab().save(qEnvironmentVariable("QUARVEL_SHOT"));
}

TEST(ModelsCriteriaWindows, ChoicesOfCriteriaShowsTheCallersPagesAndAddsTheirEvents) {
  chartdata::OptionRecordSet options;
  TEvList list;
  CriteriaChoices choices;
  ChooseCriteriaOptions o;
  o.TargetList = &list;
  o.Glyphs = &options.glyphs;
  o.PageSet = {8};
  AnswerModal<TWWEv_Iter>([](TWWEv_Iter& w) {
    auto* pages = Find<QTabWidget>(&w, "PageControl1");
    int shown = 0;
    for (int i = 0; i < pages->count(); ++i) shown += pages->isTabVisible(i);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Angle Between (FAM)");
    EXPECT_FALSE(Find<QPushButton>(&w, "BitBtn3")->isEnabled()) << "OK needs an event";
    Find<QComboBox>(&w, "ComboBox4")->setCurrentIndex(13);  // "45 deg"
    Find<QCheckBox>(&w, "CheckBox17")->setChecked(false);   // each planet with itself only
    Click(&w, "BitBtn1");
    EXPECT_EQ(Find<QLabel>(&w, "Panel5")->text(), "N=80");  // ten planets, eight angles
    EXPECT_EQ(Find<QListWidget>(&w, "ListBox1")->count(), 80);
    Click(&w, "BitBtn1");  // the grid has no duplicate test
    EXPECT_EQ(Find<QLabel>(&w, "Panel5")->text(), "N=160");
    if (qEnvironmentVariableIsSet("QUARVEL_SHOT")) w.grab().save(qEnvironmentVariable("QUARVEL_SHOT") + ".iter.png");
    Click(&w, "BitBtn4");
  });
  EXPECT_FALSE(ChooseCriteriaDialog(nullptr, o, choices));
  EXPECT_EQ(list.Count(), 160) << "what was added stays after Cancel";
  EXPECT_EQ(list.ItemRef(0).Weight, 1.0);
}

TEST(ModelsCriteriaWindows, TheAspectsPageGeneratesFromItsControls) {
  chartdata::OptionRecordSet options;
  TEvList list;
  CriteriaChoices choices;
  ChooseCriteriaOptions o;
  o.TargetList = &list;
  o.Glyphs = &options.glyphs;
  o.Aspects = &options.aspects;
  AnswerModal<TWWEv_Iter>([](TWWEv_Iter& w) {
    auto* pages = Find<QTabWidget>(&w, "PageControl1");
    EXPECT_EQ(pages->count(), 22);
    EXPECT_EQ(pages->tabText(0), "Aspects");
    Click(&w, "BitBtn1");  // the Sun and Mercury to Pluto, aspects 1..5, both transit
    EXPECT_EQ(Find<QLabel>(&w, "Panel5")->text(), "N=180");
    Click(&w, "BitBtn1");  // all equal to those in the list
    EXPECT_EQ(Find<QLabel>(&w, "Panel5")->text(), "N=180");
    if (qEnvironmentVariableIsSet("QUARVEL_SHOT")) w.grab().save(qEnvironmentVariable("QUARVEL_SHOT") + ".asp.png");
    Click(&w, "BitBtn3");
  });
  EXPECT_TRUE(ChooseCriteriaDialog(nullptr, o, choices));
  EXPECT_EQ(list.Count(), 180);
}

TEST(ModelsCriteriaWindows, EveryGeneratorPageAddsWithItsFirstChoices) {
  chartdata::OptionRecordSet options;
  TEvList list;
  CriteriaChoices choices;
  ChooseCriteriaOptions o;
  o.TargetList = &list;
  o.Glyphs = &options.glyphs;
  AnswerModal<TWWEv_Iter>([&list](TWWEv_Iter& w) {
    auto* pages = Find<QTabWidget>(&w, "PageControl1");
    for (int i = 0; i < pages->count(); ++i) {
      SCOPED_TRACE(pages->tabText(i).toStdString());
      pages->setCurrentIndex(i);
      const int before = list.Count();
      Click(&w, "BitBtn1");
      const int tag = TWWEv_Iter::PageTags()[static_cast<size_t>(i)];
      if (tag < 0 || tag == 1000)
        EXPECT_EQ(list.Count(), before);
      else
        EXPECT_GT(list.Count(), before);
      for (int k = before; k < list.Count(); ++k)
        if (tag != 0) {
          EXPECT_EQ(list.ItemRef(k).Event._T, tag);
        }
    }
    Click(&w, "BitBtn4");
  });
  EXPECT_FALSE(ChooseCriteriaDialog(nullptr, o, choices));
}

// The window over an empty list with the program's first records.
struct CriteriaWindowCase {
  chartdata::OptionRecordSet options;
  TEvList list;
  CriteriaChoices choices;
  ChooseCriteriaOptions o;
  CriteriaWindowCase() {
    o.TargetList = &list;
    o.Glyphs = &options.glyphs;
    o.Aspects = &options.aspects;
  }
  // Opens the window, lets Act work on it, and closes it with Cancel unless Act closed it.
  bool Run(std::function<void(TWWEv_Iter&)> Act) {
    AnswerModal<TWWEv_Iter>([Act](TWWEv_Iter& w) {
      Act(w);
      if (w.isVisible()) Click(&w, "BitBtn4");
    });
    return ChooseCriteriaDialog(nullptr, o, choices);
  }
};

// A chart with positions for the objects of Objects alone.
foundation::ChartRecord ChartOf(const ObjectSet& Objects) {
  foundation::ChartRecord c{};
  c.GeoLon.fill(foundation::MissingValue);
  for (int s = 0; s < foundation::NumObjectSlots; ++s)
    if (Objects.Contains(s)) c.GeoLon[static_cast<size_t>(s)] = 10.0 * s;
  return c;
}

// The members a set chooser offers when Button is clicked.
ObjectSet OfferedBy(TWWEv_Iter& w, const char* Button) {
  ObjectSet offered;
  AnswerModal<TDD_ObjSet>([&offered](TDD_ObjSet& d) {
    for (int m = 0; m <= 39; ++m)
      if (d.findChild<QCheckBox*>(QStringLiteral("Member%1").arg(m))) offered.Include(m);
    Click(&d, "BitBtn2");
  });
  Click(&w, Button);
  return offered;
}

TEST(ModelsCriteriaWindows, TheChoicesLastFromOneOpeningToTheNext) {
  CriteriaWindowCase c;
  c.Run([&c](TWWEv_Iter& w) {
    Find<QComboBox>(&w, "Asp_ComboBox_LeftRight")->setCurrentIndex(2);
    Find<QComboBox>(&w, "Asp_ComboBox_ContMera")->setCurrentIndex(1);
    Find<QComboBox>(&w, "Asp_ComboBox_PosMera")->setCurrentIndex(4);
    Find<foundation::THEditMask>(&w, "Asp_HEditMask_Orb")->SetValue(7);
    Find<QComboBox>(&w, "ComboBox4")->setCurrentIndex(13);
    Find<QComboBox>(&w, "ComboBox11")->setCurrentIndex(3);
    Find<QCheckBox>(&w, "CheckBox16")->setChecked(false);
    Find<QListWidget>(&w, "CheckListBox2")->item(2)->setCheckState(Qt::Checked);
    AnswerModal<TDD_ObjSet>([](TDD_ObjSet& d) {
      Click(&d, "BitBtnClear");
      Click(Find<QCheckBox>(&d, "Member1"));
      Click(&d, "BitBtn1");
    });
    Click(&w, "Asp_BitBtn1");
    EXPECT_EQ(c.choices.Aspects.First, PlanetsAndSun()) << "the window edits a copy";
    Find<QTabWidget>(&w, "PageControl1")->setCurrentIndex(11);  // "Stellium"
    w.close();  // the title-bar button keeps the choices as OK does
  });
  EXPECT_EQ(c.choices.Aspects.First, ObjectSet{1});
  EXPECT_EQ(c.choices.Aspects.FrontBackItem, 2);
  EXPECT_EQ(c.choices.AngleGrid.CoordinateLines, (ObjectSet{0, 2}));
  EXPECT_FALSE(c.choices.AngleGrid.Position);

  c.Run([](TWWEv_Iter& w) {
    EXPECT_EQ(Find<QTabWidget>(&w, "PageControl1")->currentIndex(), 11);
    EXPECT_EQ(Find<QComboBox>(&w, "Asp_ComboBox_LeftRight")->currentIndex(), 2);
    EXPECT_EQ(Find<QComboBox>(&w, "Asp_ComboBox_ContMera")->currentIndex(), 1);
    EXPECT_EQ(Find<QComboBox>(&w, "Asp_ComboBox_PosMera")->currentIndex(), 4);
    EXPECT_EQ(foundation::EditPackedValue(Find<foundation::THEditMask>(&w, "Asp_HEditMask_Orb")), 7);
    EXPECT_EQ(Find<QComboBox>(&w, "ComboBox4")->currentIndex(), 13);
    EXPECT_EQ(Find<QComboBox>(&w, "ComboBox11")->currentIndex(), 3);
    EXPECT_FALSE(Find<QCheckBox>(&w, "CheckBox16")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(&w, "CheckBox17")->isChecked());
    EXPECT_EQ(Find<QListWidget>(&w, "CheckListBox2")->item(2)->checkState(), Qt::Checked);
    // The chosen set is what the page generates from: the Moon to nine objects, five aspects.
    Find<QTabWidget>(&w, "PageControl1")->setCurrentIndex(0);
    Click(&w, "BitBtn1");
    EXPECT_EQ(Find<QLabel>(&w, "Panel5")->text(), "N=45");
  });
  // A remembered page the caller's pages hide leaves the first shown page active.
  c.o.PageSet = {8};
  c.Run([](TWWEv_Iter& w) {
    auto* pages = Find<QTabWidget>(&w, "PageControl1");
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Angle Between (FAM)");
  });
  EXPECT_EQ(c.choices.ActivePage, 6);
}

TEST(ModelsCriteriaWindows, EachPlanetStatusButtonEditsItsOwnFilter) {
  using Filter = events::PlanetStatusFilter;
  struct Case {
    const char* button;
    int page;
    Filter& (*filter)(CriteriaChoices&);
  };
  const Case cases[] = {
      {"BitBtn6", 0, [](CriteriaChoices& c) -> Filter& { return c.Aspects.FirstStatus; }},
      {"BitBtn7", 0, [](CriteriaChoices& c) -> Filter& { return c.Aspects.SecondStatus; }},
      {"BitBtn13", 12, [](CriteriaChoices& c) -> Filter& { return c.Zodiacal.FirstStatus; }},
      {"BitBtn15", 12, [](CriteriaChoices& c) -> Filter& { return c.Zodiacal.SecondStatus; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    CriteriaWindowCase c;
    c.Run([&k](TWWEv_Iter& w) {
      Find<QTabWidget>(&w, "PageControl1")->setCurrentIndex(k.page);
      auto* button = Find<QPushButton>(&w, k.button);
      const QString before = button->text();
      AnswerModal<TW_EdEvStatus>([](TW_EdEvStatus& d) {
        Find<QCheckBox>(&d, "CheckBoxUse4")->setChecked(true);
        Find<QComboBox>(&d, "ComboBox3")->setCurrentIndex(2);  // retrograde
        Click(&d, "BitBtnOk");
      });
      Click(button);
      EXPECT_NE(button->text(), before);
    });
    for (const Case& other : cases)
      EXPECT_EQ(other.filter(c.choices).Motion, &other == &k ? 2 : 0) << other.button;
  }
}

TEST(ModelsCriteriaWindows, TheAspectOrbComesFromTheEditOrManuallyFromTheTable) {
  IterOrbStepTable table;
  table.fill(2.5);
  ASSERT_TRUE(SaveIterOrbStepTable(IterOrbStepFile(), table).ok());
  CriteriaWindowCase c;
  c.Run([&c](TWWEv_Iter& w) {
    auto* orb = Find<QWidget>(&w, "Asp_HEditMask_Orb");
    auto* table = Find<QPushButton>(&w, "OrbButton");
    EXPECT_TRUE(orb->isVisible());
    EXPECT_FALSE(table->isVisible());
    Click(&w, "BitBtn1");
    Find<QComboBox>(&w, "ComboBox14")->setCurrentIndex(1);  // "Manually"
    EXPECT_FALSE(orb->isVisible());
    EXPECT_TRUE(table->isVisible());
    Click(&w, "BitBtn2");
    Click(&w, "BitBtn1");
    for (int32_t i = 0; i < c.list.Count(); ++i) EXPECT_EQ(c.list.ItemRef(i).Event.Aspects.A6, 2.5);
    AnswerModal<TWWEv_Iter_Step>([](TWWEv_Iter_Step& d) { Click(&d, "BitBtn2"); });
    Click(table);
  });
  EXPECT_EQ(c.list.Count(), 180);
  std::filesystem::remove(IterOrbStepFile());
}

TEST(ModelsCriteriaWindows, TheQuickButtonsSetNoOrAllSignsAndHouses) {
  struct Case {
    const char* button;
    const char* set_button;
    int kind;
    ObjectSet set;
  };
  const Case cases[] = {{"SpeedButton10", "Pos_BitBtn4", foundation::SetOfSigns, ObjectSet::Range(1, 12)},
                        {"SpeedButton9", "Pos_BitBtn4", foundation::SetOfSigns, {}},
                        {"SpeedButton11", "Pos_BitBtn5", foundation::SetOfHouses, ObjectSet::Range(1, 12)},
                        {"SpeedButton12", "Pos_BitBtn5", foundation::SetOfHouses, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    CriteriaWindowCase c;
    c.Run([&](TWWEv_Iter& w) {
      Find<QTabWidget>(&w, "PageControl1")->setCurrentIndex(2);
      Click(&w, k.button);
      EXPECT_EQ(Find<QPushButton>(&w, k.set_button)->text().toStdString(),
                foundation::ObjectSetToText(k.set, k.kind, c.options.glyphs, 24));
    });
    EXPECT_EQ(k.kind == foundation::SetOfSigns ? c.choices.Position.Signs : c.choices.Position.Houses, k.set);
  }
}

TEST(ModelsCriteriaWindows, EachSetButtonStoresItsOwnChoice) {
  using C = CriteriaChoices;
  struct Case {
    int page;
    const char* button;
    ObjectSet& (*set)(C&);
  };
  const Case cases[] = {
      {0, "Asp_BitBtn1", [](C& c) -> ObjectSet& { return c.Aspects.First; }},
      {0, "Asp_BitBtn3", [](C& c) -> ObjectSet& { return c.Aspects.Second; }},
      {0, "Asp_BitBtn2", [](C& c) -> ObjectSet& { return c.Aspects.Aspects; }},
      {1, "Med_BitBtn_Planet1", [](C& c) -> ObjectSet& { return c.MiddlePoints.First; }},
      {1, "Med_BitBtn_Planet2", [](C& c) -> ObjectSet& { return c.MiddlePoints.Second; }},
      {1, "Med_BitBtn_Planet3", [](C& c) -> ObjectSet& { return c.MiddlePoints.Third; }},
      {1, "Med_BitBtn_Asp", [](C& c) -> ObjectSet& { return c.MiddlePoints.Aspects; }},
      {2, "Pos_BitBtn3", [](C& c) -> ObjectSet& { return c.Position.Objects; }},
      {2, "Pos_BitBtn4", [](C& c) -> ObjectSet& { return c.Position.Signs; }},
      {2, "Pos_BitBtn5", [](C& c) -> ObjectSet& { return c.Position.Houses; }},
      {3, "Figure_Planet1_BitBtn", [](C& c) -> ObjectSet& { return c.Patterns.First; }},
      {3, "Figure_Planet2_BitBtn", [](C& c) -> ObjectSet& { return c.Patterns.Second; }},
      {4, "Coord_Button", [](C& c) -> ObjectSet& { return c.Coordinates.Objects; }},
      {5, "BitBtn8", [](C& c) -> ObjectSet& { return c.Retrogrades.Objects; }},
      {6, "Angl_Planet1_BitBtn", [](C& c) -> ObjectSet& { return c.AngleGrid.First; }},
      {6, "Angl_Planet2_BitBtn", [](C& c) -> ObjectSet& { return c.AngleGrid.Second; }},
      {7, "BitBtn_Pict_Obj1", [](C& c) -> ObjectSet& { return c.Pictures.Picture; }},
      {7, "BitBtn_Pict_Obj2", [](C& c) -> ObjectSet& { return c.Pictures.Aspected; }},
      {7, "BitBtn_Pict_Asp", [](C& c) -> ObjectSet& { return c.Pictures.Aspects; }},
      {8, "LeftRight_BitBtn_Planet1", [](C& c) -> ObjectSet& { return c.FrontBack.First; }},
      {8, "LeftRight_BitBtn_Planet2", [](C& c) -> ObjectSet& { return c.FrontBack.Second; }},
      {9, "ComeTo_BitBtn_Planet1", [](C& c) -> ObjectSet& { return c.TowardsFrom.First; }},
      {9, "ComeTo_BitBtn_Planet2", [](C& c) -> ObjectSet& { return c.TowardsFrom.Second; }},
      {10, "BitBtn9", [](C& c) -> ObjectSet& { return c.Phases.Objects; }},
      {11, "BitBtn10", [](C& c) -> ObjectSet& { return c.Stellium.Objects; }},
      {12, "BitBtn12", [](C& c) -> ObjectSet& { return c.Zodiacal.First; }},
      {12, "BitBtn14", [](C& c) -> ObjectSet& { return c.Zodiacal.Second; }},
      {13, "BitBtn16", [](C& c) -> ObjectSet& { return c.AngleFunctions.First; }},
      {13, "BitBtn17", [](C& c) -> ObjectSet& { return c.AngleFunctions.Second; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    CriteriaWindowCase c;
    const CriteriaChoices before = c.choices;
    c.Run([&](TWWEv_Iter& w) {
      Find<QTabWidget>(&w, "PageControl1")->setCurrentIndex(k.page);
      AnswerModal<TDD_ObjSet>([](TDD_ObjSet& d) {
        Click(&d, "BitBtnClear");
        Click(Find<QCheckBox>(&d, "Member3"));
        Click(&d, "BitBtn1");
      });
      Click(&w, k.button);
    });
    EXPECT_EQ(k.set(c.choices), ObjectSet{3});
    // Every other set keeps its first value.
    CriteriaChoices expected = before;
    k.set(expected) = ObjectSet{3};
    for (const Case& other : cases)
      EXPECT_EQ(other.set(c.choices), other.set(expected)) << "changed by it: " << other.button;
  }
}

TEST(ModelsCriteriaWindows, TheChoosersOfferTheObjectsTheChartsProvide) {
  const ObjectSet natal{0, 1, 2, 18};
  const ObjectSet transit = ObjectSet::Range(0, 14) | ObjectSet::Range(18, 30) |
                            ObjectSet::Range(32, 34) | ObjectSet{38, 39};
  ObjectSet retrograde;
  for (int i = 0; i < 40; ++i)
    if (foundation::ObjectPeriodTable[static_cast<size_t>(i)].Flag == 1) retrograde.Include(i);
  struct Case {
    bool restrict;
    int page;
    const char* selector;  // set to Natal first; nullptr: left as it is
    const char* button;
    ObjectSet offered;
  };
  const Case cases[] = {
      {false, 0, "Asp_ComboBox_Rasw1", "Asp_BitBtn1", foundation::AllObjectsSet()},
      {true, 0, nullptr, "Asp_BitBtn1", transit},
      {true, 0, "Asp_ComboBox_Rasw1", "Asp_BitBtn1", natal},
      {true, 1, "Med_ComboBox_Rasw1", "Med_BitBtn_Planet2", natal},
      {true, 4, "ComboBox1", "Coord_Button", transit},
      {true, 13, nullptr, "BitBtn17", transit},
      {true, 5, "ComboBox_Retr", "BitBtn8", retrograde & natal},
      {true, 5, nullptr, "BitBtn8", retrograde},
      {false, 10, nullptr, "BitBtn9", ObjectSet::Range(1, 9)},
  };
  const foundation::ChartRecord chart1 = ChartOf(natal);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.button) + (k.restrict ? " restricted" : ""));
    CriteriaWindowCase c;
    c.o.RestrictObjects = k.restrict;
    c.o.NatalChart = &chart1;
    c.Run([&k](TWWEv_Iter& w) {
      Find<QTabWidget>(&w, "PageControl1")->setCurrentIndex(k.page);
      if (k.selector) Find<QComboBox>(&w, k.selector)->setCurrentIndex(0);
      EXPECT_EQ(OfferedBy(w, k.button), k.offered);
    });
  }
}

// The natal side offers the objects chart 1 has when a chooser opens, not those it had when the
// window was made.
TEST(ModelsCriteriaWindows, TheNatalChoosersFollowChartOne) {
  foundation::ChartRecord chart1 = ChartOf({0, 1, 2, 18});
  CriteriaWindowCase c;
  c.o.RestrictObjects = true;
  c.o.NatalChart = &chart1;
  c.Run([&chart1](TWWEv_Iter& w) {
    Find<QComboBox>(&w, "Asp_ComboBox_Rasw1")->setCurrentIndex(0);
    EXPECT_EQ(OfferedBy(w, "Asp_BitBtn1"), (ObjectSet{0, 1, 2, 18}));
    chart1 = ChartOf({3, 4, 30});
    EXPECT_EQ(OfferedBy(w, "Asp_BitBtn1"), (ObjectSet{3, 4, 30}));
    EXPECT_EQ(w.AllowedObjects(false), (ObjectSet{3, 4, 30}));
  });
}

TEST(ModelsCriteriaWindows, ShownTheWindowSpeaksRussianAndKeepsCompHidden) {
  CriteriaWindowCase c;
  c.Run([](TWWEv_Iter& w) {
    EXPECT_EQ(Find<QPushButton>(&w, "BitBtn1")->text(), QString::fromUtf8("Добавить"));
    EXPECT_EQ(Find<QLabel>(&w, "Label1")->text(), QString::fromUtf8("Список факторов"));
    EXPECT_TRUE(Find<QPushButton>(&w, "BitBtn4")->text().isEmpty());
    auto* coordinate = Find<QComboBox>(&w, "Asp_ComboBox_PosMera");
    EXPECT_EQ(coordinate->itemText(0), QString::fromUtf8("Гео Долгота"));
    EXPECT_EQ(coordinate->itemText(6), "Phase");
    EXPECT_EQ(Find<QComboBox>(&w, "Pos_ComboBox1")->itemText(2), "Siderial");
    EXPECT_FALSE(Find<QPushButton>(&w, "BitBtn20")->isVisible());
    EXPECT_FALSE(Find<QPushButton>(&w, "BitBtn21")->isVisible());
    // The manual table's button serves only "Manually".
    Find<QTabWidget>(&w, "PageControl1")->setCurrentIndex(6);
    EXPECT_FALSE(Find<QPushButton>(&w, "BitBtn18")->isEnabled());
    Find<QComboBox>(&w, "ComboBox4")->setCurrentIndex(ManualStepItem);
    EXPECT_TRUE(Find<QPushButton>(&w, "BitBtn18")->isEnabled());
    if (qEnvironmentVariableIsSet("QUARVEL_SHOT")) {
      Find<QComboBox>(&w, "ComboBox4")->setCurrentIndex(10);
      w.grab().save(qEnvironmentVariable("QUARVEL_SHOT") + ".grid.png");
    }
  });
}

// A text the window sets on showing reaches every control of that name: the orbs of the
// Aspects and Middle Points pages are both captioned.
TEST(ModelsCriteriaWindows, EveryControlOfAShownNameTakesItsText) {
  CriteriaWindowCase c;
  c.Run([](TWWEv_Iter& w) {
    const QList<QLabel*> orbs = w.findChildren<QLabel*>("Label25");
    ASSERT_EQ(orbs.size(), 2);
    for (const QLabel* orb : orbs) EXPECT_EQ(orb->text(), "Orb=");
  });
}

TEST(ModelsCriteriaWindows, ControlsServingOneChoiceFollowIt) {
  struct Case {
    int page;
    const char* selector;
    const char* follower;
    bool visibility;  // shown or hidden; else enabled or disabled
  };
  const Case cases[] = {{11, "ComboBox7", "ComboBox17", true},   // the centre's step
                        {13, "ComboBox13", "CheckBox10", false},  // "Sin/Cos" of positions
                        {13, "ComboBox13", "CheckBox22", false},
                        {13, "ComboBox13", "SpinEdit5", false},   // the harmonics of positions
                        {0, "ComboBox14", "Asp_HEditMask_Orb", true}};  // "Orb=" or the table
  for (const Case& k : cases) {
    SCOPED_TRACE(k.follower);
    CriteriaWindowCase c;
    c.Run([&k](TWWEv_Iter& w) {
      Find<QTabWidget>(&w, "PageControl1")->setCurrentIndex(k.page);
      auto* follower = Find<QWidget>(&w, k.follower);
      const auto on = [&] { return k.visibility ? follower->isVisible() : follower->isEnabled(); };
      EXPECT_TRUE(on());
      Find<QComboBox>(&w, k.selector)->setCurrentIndex(1);
      EXPECT_FALSE(on());
      Find<QComboBox>(&w, k.selector)->setCurrentIndex(0);
      EXPECT_TRUE(on());
    });
  }
}

TEST(ModelsCriteriaWindows, ThePageIndexAndThePagesFollowEachOther) {
  CriteriaWindowCase c;
  c.choices.ActivePage = 9;
  c.Run([](TWWEv_Iter& w) {
    auto* index = Find<QListWidget>(&w, "ListBox2");
    auto* pages = Find<QTabWidget>(&w, "PageControl1");
    ASSERT_TRUE(index->isVisible());
    ASSERT_EQ(index->count(), pages->count());
    for (int i = 0; i < pages->count(); ++i) EXPECT_EQ(index->item(i)->text(), pages->tabText(i));
    EXPECT_EQ(index->currentRow(), 9) << "the remembered page selects its line";
    // Four columns: the last line stands right of the first, on the index's face.
    const QRect first = index->visualItemRect(index->item(0));
    const QRect last = index->visualItemRect(index->item(index->count() - 1));
    EXPECT_GT(last.left(), first.left() + 2 * first.width());
    EXPECT_TRUE(index->viewport()->rect().contains(last));
    QTest::mouseClick(index->viewport(), Qt::LeftButton, {}, last.center());
    EXPECT_EQ(pages->currentIndex(), index->count() - 1);
    pages->setCurrentIndex(11);
    EXPECT_EQ(index->currentRow(), 11);
    index->setCurrentRow(3);
    EXPECT_EQ(pages->currentIndex(), 3);
  });
  c.o.PageSet = {8};
  c.Run([](TWWEv_Iter& w) { EXPECT_FALSE(Find<QListWidget>(&w, "ListBox2")->isVisible()); });
}

TEST(ModelsCriteriaWindows, MarkersShowWhileTheExtendedRegionWidensTheOrbs) {
  struct Case {
    bool shown;  // ShowExtendedOrb
    int region;
    bool marked;
  };
  const Case cases[] = {{true, 0, false}, {true, 20, true}, {false, 20, false}};
  const std::pair<int, const char*> markers[] = {
      {0, "Shape2"}, {1, "Shape3"}, {6, "Shape4"}, {7, "Shape5"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.shown) + " " + std::to_string(k.region));
    CriteriaWindowCase c;
    c.o.ShowExtendedOrb = k.shown;
    c.Run([&](TWWEv_Iter& w) {
      Find<QSpinBox>(&w, "SpinEdit8")->setValue(k.region);
      for (const auto& [page, name] : markers) {
        Find<QTabWidget>(&w, "PageControl1")->setCurrentIndex(page);
        EXPECT_EQ(Find<QWidget>(&w, name)->isVisible(), k.marked) << name;
      }
      if (k.marked && qEnvironmentVariableIsSet("QUARVEL_SHOT")) w.grab().save(qEnvironmentVariable("QUARVEL_SHOT") + ".marked.png");
    });
  }
}

TEST(ModelsCriteriaWindows, TheTimerShowsTheListAsItIsNow) {
  CriteriaWindowCase c;
  c.Run([&c](TWWEv_Iter& w) {
    EXPECT_EQ(Find<QLabel>(&w, "Panel5")->text(), "N=0");
    EXPECT_FALSE(Find<QPushButton>(&w, "SpeedButton17")->isEnabled());
    events::EventRecord e;
    e._T = events::KindAspects;
    c.list.AddEvent(e, std::nullopt, {});  // not through the window
    EXPECT_TRUE(QTest::qWaitFor([&w] { return Find<QLabel>(&w, "Panel5")->text() == "N=1"; }, 2000));
    EXPECT_TRUE(Find<QPushButton>(&w, "BitBtn3")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(&w, "SpeedButton17")->isEnabled());
  });
}

// "Save Events List" offers the model files in the file dialog's own form of a filter, and
// writes the list under the name with the extension ".hyp".
TEST(ModelsCriteriaWindows, SaveEventsListOffersTheModelFiles) {
  CriteriaWindowCase c;
  events::EventRecord e;
  e._T = events::KindAspects;
  e.GrInd = 3;
  c.list.AddEvent(e, std::nullopt, {});
  testing_support::ScriptedPrompts prompts;
  prompts.Input(testing_support::TestHome() + "list.txt");
  c.Run([](TWWEv_Iter& w) { Click(&w, "SpeedButton17"); });
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].filter, "Model Files (*.hyp)");
  // The first list of the run is offered where the model editor's "Read" lists models.
  EXPECT_EQ(prompts.Asked()[0].value, foundation::ProgramFolder(foundation::DynFolder));
  EXPECT_TRUE(std::filesystem::exists(testing_support::TestHome() + "list.hyp"));
  EXPECT_EQ(c.list.ItemRef(0).Event.GrInd, 0);
  EXPECT_EQ(c.choices.LastListFile, testing_support::TestHome() + "list.txt");
}

// A generation that would pass the most events the list holds stops there and says so; the
// events already in the list count towards it.
TEST(ModelsCriteriaWindows, AGenerationPastTheMaximumStopsWithAMessage) {
  CriteriaWindowCase c;
  c.o.MaxEvents = 50;
  events::EventRecord before;
  before._T = events::KindAspects;
  for (int i = 0; i < 10; ++i) c.list.AddEvent(before, std::nullopt, {});
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  c.Run([](TWWEv_Iter& w) {
    Find<QTabWidget>(&w, "PageControl1")->setCurrentIndex(6);  // "Angle Between (FAM)"
    Find<QComboBox>(&w, "ComboBox4")->setCurrentIndex(0);      // 10': 2160 angles a pair
    Click(&w, "BitBtn1");
    EXPECT_EQ(Find<QLabel>(&w, "Panel5")->text(), "N=50");
  });
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{
                "The list holds at most 50 events: the generation stopped when it held them."});
  EXPECT_EQ(c.list.Count(), 50);
}

// A generation that finds no more memory (here: every allocation above 64 MB fails, as in a
// process short of memory) ends with the memory message and leaves the list as it was.
TEST(ModelsCriteriaWindows, AGenerationWithoutMemoryEndsWithAMessage) {
  CriteriaWindowCase c;
  c.o.MaxEvents = 100000000;
  events::EventRecord before;
  before._T = events::KindAspects;
  c.list.AddEvent(before, std::nullopt, {});
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Yes).Answer(platform::PromptAnswer::Ok);
  c.Run([&](TWWEv_Iter& w) {
    Find<QTabWidget>(&w, "PageControl1")->setCurrentIndex(6);
    Find<QComboBox>(&w, "ComboBox4")->setCurrentIndex(0);
    for (const char* button : {"Angl_Planet1_BitBtn", "Angl_Planet2_BitBtn"}) {
      AnswerModal<TDD_ObjSet>([](TDD_ObjSet& d) {  // every object: 3.4 million events
        Click(&d, "BitBtnAll");
        Click(&d, "BitBtn1");
      });
      Click(&w, button);
    }
    failAllocationsAbove = 64u << 20;
    Click(&w, "BitBtn1");
    failAllocationsAbove = 0;
    EXPECT_EQ(Find<QLabel>(&w, "Panel5")->text(), "N=1");
  });
  ASSERT_EQ(prompts.Messages().size(), 2u);
  EXPECT_EQ(prompts.Messages()[1], foundation::NotEnoughMemory().message());
  EXPECT_EQ(c.list.Count(), 1);
}

TEST(ModelsCriteriaWindows, CompImportsTheCompositeTermsOfTheChosenLibrary) {
  const std::string cms = foundation::ProgramFolder("Lib") + "terms.cms";
  std::filesystem::create_directories(foundation::ProgramFolder("Lib"));
  std::ofstream(CompositeTermsFileFor(cms))
      << "[Options]\nCount=1\n[Term0]\nZod=0\nObj1=0\nObj2=5\nVHarmonic=1\n";
  CriteriaWindowCase c;
  testing_support::ScriptedPrompts prompts;
  prompts.Input(cms).Answer(platform::PromptAnswer::Ok);
  c.Run([](TWWEv_Iter& w) {
    Find<QComboBox>(&w, "ComboBox4")->setCurrentIndex(8);  // "10 deg"
    Find<QPushButton>(&w, "BitBtn20")->click();
    EXPECT_EQ(Find<QLabel>(&w, "Panel5")->text(), "N=36");
  });
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], "1 composite terms have been added in 36 events");
  EXPECT_EQ(prompts.Asked()[0].filter, "Composite Sum (*.cms)");
  EXPECT_EQ(c.list.ItemRef(35).Event.AngleDifference.AN5, 350);
  std::filesystem::remove(CompositeTermsFileFor(cms));
}

}  // namespace
}  // namespace models

// The page kit: a record shown in the controls its lines describe and read back, flags that
// say every bit of their field, the set buttons with their chooser, the form layout's rows, and
// the lines a window keeps between openings.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "foundation/windows/edit_mask.h"
#include "foundation/windows/page_kit.h"
#include "support/window_test_support.h"

namespace {

using foundation::Field;
using foundation::ObjectSet;
using foundation::PageKit;
using foundation::PageLine;
using foundation::THEditMaskType;
using testing_support::Click;
using namespace foundation::page_lines;

// The settings of a smoothing window, as a page of the kit edits them.
struct Smoothing {
  int Method = 0;
  bool Centred = true;
  double OrbDms = 2.3;  // packed degrees, as the edit shows them
  ObjectSet Bodies{0};
  int Side = 1;
  uint8_t Passes = 0;  // bit 0 "forward", bit 2 "backward"
  ObjectSet Days{1, 3};
  int Width = 5;
  int Body = 2;
};
using S = Smoothing;

// The page of the header's example, and the rest of the kinds a settings window uses.
const std::vector<PageLine<S>>& Lines() {
  static const std::vector<PageLine<S>> lines = {
      Captioned("Method", List<S>("ComboBox1", Field(&S::Method), "Mean&Median")),
      Flag<S>("CheckBox1", Field(&S::Centred), 0, "Centred"),
      Captioned("Orb", Angle<S>("HEditMask1", Field(&S::OrbDms), THEditMaskType::L90)),
      Captioned("Bodies",
                Stretched(1, Kept(Set<S>("BitBtn1", Field(&S::Bodies), foundation::SetOfObjects)))),
      Beside(Chart<S>("ComboBox2", Field(&S::Side))),
      Group<S>("GroupBox1", "Passes"),
      On(0, Flag<S>("CheckBox2", Field(&S::Passes), 0, "forward")),
      On(0, Br<S>()),
      On(0, Flag<S>("CheckBox3", Field(&S::Passes), 2, "backward")),
      Captioned("Days", CheckList<S>("CheckListBox1", Field(&S::Days), 1, "Mon&Tue&Wed")),
      Captioned("Width", Kept(Spin<S>("SpinEdit1", Field(&S::Width), 1, 50))),
      Captioned("Of", Single<S>("BitBtn2", Field(&S::Body))),
      // Codes 10, 20, 30 for the items; a code not listed shows the middle item.
      Otherwise(1, Coded<S>("ComboBox3", Field(&S::Method), "Ten&Twenty&Thirty", {10, 20, 30}))};
  return lines;
}

struct KitPage : testing::Test {
  QWidget window;
  QWidget* sheet = new QWidget(&window);
  std::vector<foundation::SetRequest> asked;
  std::optional<ObjectSet> answer;  // the chooser's answer; nothing: Cancel
  PageKit kit{&window, Services()};

  foundation::PageServices Services() {
    foundation::PageServices s;
    s.SetText = [](const ObjectSet& set, int) {
      QStringList m;
      for (int i = 0; i < 40; ++i)
        if (set.Contains(i)) m << QString::number(i);
      return m.join(',');
    };
    s.ObjectText = [](int o) { return QStringLiteral("#%1").arg(o); };
    s.Offered = [](const foundation::LineShape&, int Page) { return ObjectSet::Range(0, Page); };
    s.ChooseSet = [this](QWidget*, const foundation::SetRequest& r) {
      asked.push_back(r);
      return answer;
    };
    return s;
  }
  void SetUp() override { kit.Build(sheet, Lines(), foundation::PageLayout::Form, {}, 9); }
  template <class T>
  T* Get(const char* name) {
    T* c = kit.Get<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
};

TEST_F(KitPage, ARecordTravelsIntoTheControlsAndBack) {
  Smoothing shown;
  shown.Method = 1;
  shown.Centred = false;
  shown.OrbDms = 12.3045;
  shown.Bodies = {2, 7};
  shown.Side = 0;
  shown.Passes = 0b101;
  shown.Days = {2, 3};
  shown.Width = 17;
  shown.Body = 4;
  kit.Show(Lines(), shown);
  EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentIndex(), 1);
  EXPECT_FALSE(Get<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_EQ(Get<foundation::THEditMask>("HEditMask1")->GetValue(), 12.3045);
  EXPECT_EQ(Get<QPushButton>("BitBtn1")->text(), "2,7");
  EXPECT_EQ(Get<QComboBox>("ComboBox2")->currentIndex(), 0);
  EXPECT_TRUE(Get<QCheckBox>("CheckBox2")->isChecked());
  EXPECT_TRUE(Get<QCheckBox>("CheckBox3")->isChecked());
  EXPECT_EQ(Get<QListWidget>("CheckListBox1")->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Get<QListWidget>("CheckListBox1")->item(2)->checkState(), Qt::Checked);
  EXPECT_EQ(Get<QPushButton>("BitBtn2")->text(), "#4");
  EXPECT_EQ(Get<QComboBox>("ComboBox3")->currentIndex(), 1) << "code 1 is not listed";

  Smoothing read;  // every field other than shown's
  read.Method = 0;
  Get<QComboBox>("ComboBox3")->setCurrentIndex(2);  // both lists edit Method: the last one wins
  kit.Read(Lines(), read);
  Smoothing expected = shown;
  expected.Method = 30;
  EXPECT_EQ(read.Method, expected.Method);
  EXPECT_EQ(read.Centred, expected.Centred);
  EXPECT_EQ(read.OrbDms, expected.OrbDms);
  EXPECT_EQ(read.Bodies, expected.Bodies);
  EXPECT_EQ(read.Side, expected.Side);
  EXPECT_EQ(read.Passes, expected.Passes);
  EXPECT_EQ(read.Days, expected.Days);
  EXPECT_EQ(read.Width, expected.Width);
  EXPECT_EQ(read.Body, expected.Body);
}

// A field the check boxes edit bit by bit holds exactly the bits checked: bits no box shows are
// cleared on reading, and a box edits only its own bit.
TEST_F(KitPage, FlagsSayEveryBitOfTheirField) {
  Smoothing s;
  s.Passes = 0xFF;
  kit.Show(Lines(), s);
  Get<QCheckBox>("CheckBox3")->setChecked(false);
  kit.Read(Lines(), s);
  EXPECT_EQ(s.Passes, 0b001);
}

TEST_F(KitPage, ASetButtonAsksTheChooserAndKeepsTheAnswer) {
  Smoothing s;
  kit.Show(Lines(), s);
  answer = ObjectSet{1, 5};
  Click(Get<QPushButton>("BitBtn1"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Chosen, ObjectSet{0});
  EXPECT_EQ(asked[0].Allowed, ObjectSet::Range(0, 9)) << "offered for the page it stands on";
  EXPECT_EQ(Get<QPushButton>("BitBtn1")->text(), "1,5");
  answer.reset();  // Cancel keeps the set
  Click(Get<QPushButton>("BitBtn1"));
  EXPECT_EQ(kit.ButtonSet("BitBtn1"), (ObjectSet{1, 5}));

  // One object: an empty answer is object 0, otherwise the lowest chosen.
  answer = ObjectSet{};
  Click(Get<QPushButton>("BitBtn2"));
  EXPECT_EQ(asked.back().MaxCount, 1);
  EXPECT_EQ(asked.back().Chosen, ObjectSet{2});
  EXPECT_EQ(Get<QPushButton>("BitBtn2")->text(), "#0");
  answer = ObjectSet{8, 3};
  Click(Get<QPushButton>("BitBtn2"));
  kit.Read(Lines(), s);
  EXPECT_EQ(s.Bodies, (ObjectSet{1, 5}));
  EXPECT_EQ(s.Body, 3);
}

// Only the lines a window keeps are read when it closes; the others keep what the record holds.
TEST_F(KitPage, ReadingTheKeptLinesLeavesTheOthers) {
  Smoothing s;
  kit.Show(Lines(), s);
  Get<QSpinBox>("SpinEdit1")->setValue(33);
  Get<QComboBox>("ComboBox1")->setCurrentIndex(1);
  Get<QCheckBox>("CheckBox2")->setChecked(true);
  kit.SetButtonSet("BitBtn1", ObjectSet{6});
  kit.Read(Lines(), s, /*KeptOnly=*/true);
  EXPECT_EQ(s.Width, 33);
  EXPECT_EQ(s.Bodies, ObjectSet{6});
  EXPECT_EQ(s.Method, 0);
  EXPECT_EQ(s.Passes, 0);
}

// The form: a label beside each captioned line, the lines Beside another in its row, and those
// On a group inside it.
TEST_F(KitPage, TheFormPutsEachLineInItsRow) {
  auto* form = qobject_cast<QFormLayout*>(sheet->layout());
  ASSERT_NE(form, nullptr);
  int row = -1;
  QFormLayout::ItemRole role;
  form->getWidgetPosition(Get<QComboBox>("ComboBox1"), &row, &role);
  EXPECT_EQ(role, QFormLayout::FieldRole);
  auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Method");
  // The set button and its chart selector share one row.
  QLayoutItem* bodies = nullptr;
  for (int r = 0; r < form->rowCount(); ++r) {
    QLayoutItem* l = form->itemAt(r, QFormLayout::LabelRole);
    if (l && l->widget() && qobject_cast<QLabel*>(l->widget())->text() == "Bodies")
      bodies = form->itemAt(r, QFormLayout::FieldRole);
  }
  ASSERT_NE(bodies, nullptr);
  ASSERT_NE(bodies->layout(), nullptr);
  EXPECT_GE(bodies->layout()->indexOf(Get<QWidget>("BitBtn1")), 0);
  EXPECT_GE(bodies->layout()->indexOf(Get<QWidget>("ComboBox2")), 0);
  EXPECT_EQ(Get<QWidget>("CheckBox2")->parentWidget(), Get<QGroupBox>("GroupBox1"));
  EXPECT_EQ(Get<QGroupBox>("GroupBox1")->title(), "Passes");
}

}  // namespace

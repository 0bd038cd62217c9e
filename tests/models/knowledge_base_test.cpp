#include "models/knowledge_base.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <sys/stat.h>

#include "astro/aspect_definitions.h"
#include "chartdata/option_arrays.h"
#include "foundation/program_files.h"
#include "foundation/rulerships.h"
#include "foundation/text_toolbox.h"
#include "platform/codepage.h"
#include "models_test_support.h"
#include "platform/window_messages.h"
#include "support/test_support.h"

namespace models {
namespace {

using events::EventRecord;
using testing_support::ReadFileBytes;
using testing_support::TestHome;
using testing_support::WriteHomeFile;

const foundation::GlyphSettings& Glyphs() { return models_test::TestGlyphs(); }

EventRecord Aspect(int first, int second) {
  return models_test::TransitConjunction(foundation::ObjectSet{first}, foundation::ObjectSet{second}, 3);
}
EventRecord Constant() { return models_test::ConstantEvent(); }

TKnowledge Formula(std::string F, std::vector<EventRecord> Events) {
  TKnowledge k;
  k.Know_T = KnowledgeFormula;
  k.Formula = std::move(F);
  k.Events.assign(Events.begin(), Events.end());
  k.Status = StrongUpFactor;
  return k;
}

struct Listener final : platform::MessageTarget {
  int changes = 0;
  void OnMessage(int msg, int, intptr_t) override { changes += msg == foundation::MsgKnowledgeChanged; }
};

TEST(ModelsKnowledge, ABaseRoundTripsUnderTheKnwExtension) {
  Listener window;
  TKnowledgeDB db;
  EXPECT_EQ(db.FileName(), foundation::ProgramFolder("DYN\\") + "Default.knw");
  db.STOCK = "Index";
  db.Add(TKnowledge::CreateWith(Aspect(0, 1), "new moon", DownFactor));
  db.Add(TKnowledge::CreateWith(Aspect(0, 2), "", Attention));
  db.Add(Formula("L1+L2*L3", {Aspect(0, 3), Aspect(1, 4), Aspect(2, 5)}));
  EXPECT_EQ(window.changes, 3);
  EXPECT_TRUE(db.Modified());

  // A name with the extension in another spelling keeps it, so the default "Default.knw" is the
  // file a later start reads; another extension becomes ".KNW".
  ASSERT_TRUE(db.SaveToFile(TestHome() + "own.knw"));
  EXPECT_EQ(db.FileName(), TestHome() + "own.knw");
  TKnowledgeDB own;
  ASSERT_TRUE(own.ReloadFrom(TestHome() + "own.knw"));
  EXPECT_EQ(own.Count(), 3);
  ASSERT_TRUE(db.SaveToFile(TestHome() + "base.txt"));
  EXPECT_EQ(db.FileName(), TestHome() + "base.KNW");
  EXPECT_FALSE(db.Modified());
  const std::string text = ReadFileBytes(db.FileName());
  EXPECT_NE(text.find("[ITEM-2_ADDIT_2]"), std::string::npos);
  EXPECT_EQ(text.find("[ITEM-2_ADDIT_3]"), std::string::npos);
  // The item without a note writes no note.
  const size_t item1 = text.find("[ITEM-1]");
  EXPECT_EQ(text.substr(item1, text.find("[ITEM-2]") - item1).find("Know_Info"), std::string::npos);

  TKnowledgeDB back;
  back.Add(TKnowledge::CreateWith(Constant(), "stale", 0));
  ASSERT_TRUE(back.ReloadFrom(db.FileName()));
  EXPECT_FALSE(back.Modified());
  EXPECT_EQ(back.STOCK, "Index");
  ASSERT_EQ(back.Count(), 3);
  EXPECT_EQ(back.Item(0).Info, "new moon");
  EXPECT_EQ(back.Item(0).Status, DownFactor);
  ASSERT_EQ(back.Item(0).Events.size(), 1u);
  EXPECT_EQ(*back.Item(0).FirstEvent(), *db.Item(0).FirstEvent());
  EXPECT_EQ(back.Item(1).Info, " ");  // no note reads as one blank
  EXPECT_EQ(back.Item(2).Know_T, KnowledgeFormula);
  EXPECT_EQ(back.Item(2).Formula, "L1+L2*L3");
  EXPECT_EQ(back.Item(2).Status, StrongUpFactor);
  ASSERT_EQ(back.Item(2).Events.size(), 3u);
  for (size_t k = 0; k < 3; ++k)
    EXPECT_TRUE(events::SameEvent(*back.Item(2).Events[k], *db.Item(2).Events[k])) << k;

  // Loading appends.
  ASSERT_TRUE(back.LoadFromFile(db.FileName()));
  EXPECT_EQ(back.Count(), 6);
  EXPECT_TRUE(back.Modified());

  const KnowledgeItemSummary s = back.ItemSummary(2, {Glyphs(), 10});
  EXPECT_EQ(s.Text.substr(0, 9), "L1+L2*L3@");
  // At most 100 characters, cut at a character (the glyphs take two bytes each in UTF-8).
  EXPECT_EQ(foundation::CharLength(s.Text), 100);
  EXPECT_TRUE(platform::IsValidUtf8(s.Text));
  EXPECT_EQ(s.Status, StrongUpFactor);
}

TEST(ModelsKnowledge, DamagedFilesAndMissingKeys) {
  // Count larger than the file, an item without Know_T, an unknown kind.
  const std::string file = WriteHomeFile(
      "odd.knw",
      "[OPTIONS]\r\nCOUNT=2000000000\r\nSTOCK=" + std::string(150, 's') +
          "\r\n[ITEM-0]\r\nKnow_Status=1\r\n[ITEM-1]\r\nKnow_T=7\r\nKnow_Info=note\r\n");
  TKnowledgeDB db;
  ASSERT_TRUE(db.LoadFromFile(file));
  EXPECT_EQ(db.STOCK.size(), 100u);
  // Cut at the 100th character, not byte: a name of Cyrillic letters (two bytes each in UTF-8)
  // keeps 100 whole letters and reads back as saved.
  TKnowledgeDB cyrillic;
  ASSERT_TRUE(cyrillic.LoadFromFile(WriteHomeFile(
      "stock.knw", "[OPTIONS]\r\nCOUNT=0\r\nSTOCK=a" + std::string(120, '\xFF') + "\r\n")));
  EXPECT_EQ(cyrillic.STOCK, "a" + [] {
    std::string ya;
    for (int i = 0; i < 99; ++i) ya += "я";
    return ya;
  }());
  ASSERT_TRUE(cyrillic.SaveToFile(TestHome() + "stock2.knw"));
  TKnowledgeDB back;
  ASSERT_TRUE(back.LoadFromFile(TestHome() + "stock2.knw"));
  EXPECT_EQ(back.STOCK, cyrillic.STOCK);
  ASSERT_EQ(db.Count(), 2);  // the items the file holds, whatever its count
  EXPECT_EQ(db.Item(0).Know_T, KnowledgeUnknown);
  EXPECT_TRUE(db.Item(0).Events.empty());
  EXPECT_EQ(db.Item(0).Status, 1);
  EXPECT_EQ(db.Item(1).Know_T, 7);
  EXPECT_TRUE(db.Item(1).Events.empty());
  EXPECT_EQ(db.ItemSummary(1, {Glyphs(), 10}).Text, "");

  TKnowledgeDB missing;
  ASSERT_TRUE(missing.ReloadFrom(TestHome() + "none.knw"));
  EXPECT_EQ(missing.Count(), 0);
  for (int bad : {-1, 0}) missing.Delete(bad);
  EXPECT_FALSE(missing.Modified());
}

TEST(ModelsKnowledge, ItemsWhoseEventsDoNotReadAreSavedAsRead) {
  const std::string kRetro = "_H=retro\r\n_T=1\r\nV0=1\r\nV1=2,3,\r\nV2=2,\r\nV3=0,5,\r\nV4=*\r\nV5=1\r\n";
  // An item of one event whose event section does not read (kind 99), and a formula item that
  // claims 2^31 - 1 events with one additional section.
  const std::string file = WriteHomeFile(
      "damaged.knw",
      "[OPTIONS]\r\nCOUNT=2\r\n[ITEM-0]\r\nKnow_T=0\r\nKnow_Status=2\r\n_H=x\r\n_T=99\r\n"
      "[ITEM-1]\r\nKnow_T=1\r\n" + kRetro + "Know_L_Count=2147483647\r\n"
      "Know_Formula=L1+L2\r\n[ITEM-1_ADDIT_1]\r\n" + kRetro);
  TKnowledgeDB db;
  ASSERT_TRUE(db.LoadFromFile(file));  // returns: no section is looked for beyond the file's
  ASSERT_EQ(db.Count(), 2);
  EXPECT_TRUE(db.Item(0).Events.empty());
  EXPECT_EQ(db.Item(1).Events.size(), 2u);
  ASSERT_TRUE(db.SaveToFile(TestHome() + "saved.knw"));
  TKnowledgeDB back;
  ASSERT_TRUE(back.LoadFromFile(TestHome() + "saved.knw"));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_TRUE(back.Item(0).Events.empty());  // not a default event
  EXPECT_EQ(back.Item(0).Status, 2);
  EXPECT_EQ(back.Item(1).Events, db.Item(1).Events);
}

// COUNT names how many items there are; the items are the sections of the file below it, so a
// count beyond them, a gap or a section of another spelling makes no item the file lacks.
TEST(ModelsKnowledge, ACountBeyondTheItemsMakesNoItem) {
  const std::string item = "\r\nKnow_T=0\r\nKnow_Status=";
  struct Case {
    const char* name;
    std::string text;
    std::vector<int32_t> statuses;  // one per item read, in order
  } cases[] = {
      {"a count beyond the items", "COUNT=7\r\n[ITEM-0]" + item + "1\r\n[ITEM-1]" + item + "2",
       {1, 2}},
      {"a gap", "COUNT=6\r\n[ITEM-4]" + item + "-1\r\n[ITEM-0]" + item + "1\r\n[ITEM-0_ADDIT_1]" +
           item + "0\r\n[ITEM-2]" + item + "2",
       {1, 2, -1}},
      {"items beyond the count", "COUNT=1\r\n[ITEM-0]" + item + "1\r\n[ITEM-1]" + item + "2", {1}},
      {"odd spellings", "COUNT=9\r\n[item-0]" + item + "1\r\n[ITEM-01]" + item + "2\r\n[ITEM-+3]" +
           item + "2\r\n[ITEM-8]" + item + "-2",
       {1, -2}},
      {"a count of nothing", "COUNT=-5\r\n[ITEM-0]" + item + "1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKnowledgeDB db;
    ASSERT_TRUE(db.LoadFromFile(WriteHomeFile("count.knw", "[OPTIONS]\r\n" + c.text + "\r\n")));
    std::vector<int32_t> statuses;
    for (int32_t i = 0; i < db.Count(); ++i) statuses.push_back(db.Item(i).Status);
    EXPECT_EQ(statuses, c.statuses);
  }
}

struct Gauge final : foundation::ProgressPictureDisplay {
  std::vector<int> steps;
  int closes = 0;
  void SetProgress(uint8_t p) override { steps.push_back(p); }
  void CloseProgress() override { ++closes; }
};

// The test grid with its positions computed, and the scan settings of the program's first records.
struct PositionedGrid {
  models_test::ModelFixture f;
  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;
  const events::ScanSettings settings{aspects, orbFigure, rulerships, f.calc, f.zones, f.eventOptions};
  bool Compute() {
    f.LayGrid(0);
    f.model->UseWorkerThreads = false;
    return f.model->ComputePositions(false, f.Positions());
  }
};

// A formula item whose event sections do not read keeps its other events under the L-numbers
// its formula names them by, keeps its formula and slots through a save, and is found where its
// formula holds; its count of events is bounded by the sections the file holds.
TEST(ModelsKnowledge, AFormulaItemKeepsItsEventsUnderTheirNumbers) {
  TKnowledgeDB made;
  made.Add(Formula("L1*L3", {Constant(), Aspect(0, 1), Constant(), Aspect(0, 2)}));
  made.Add(Formula("L2+L4", {Constant(), Constant(), Aspect(1, 2), Constant()}));
  made.Add(Formula("-L1", {Aspect(1, 3)}));
  ASSERT_TRUE(made.SaveToFile(TestHome() + "slots.KNW"));
  std::string text = ReadFileBytes(TestHome() + "slots.KNW");
  // Item 0: L2 and L4 of a kind no program knows. Item 1: L1 (in the item's own section) too,
  // and a count far beyond the file. Item 2: its one event.
  auto damage = [&text](const std::string& section) {
    const size_t at = text.find("\r\n_T=", text.find("[" + section + "]")) + 2;
    text.replace(at, text.find("\r\n", at) - at, "_T=99");
  };
  for (const char* section : {"ITEM-0_ADDIT_1", "ITEM-0_ADDIT_3", "ITEM-1", "ITEM-2"})
    damage(section);
  const size_t count = text.find("Know_L_Count=4", text.find("[ITEM-1]"));
  ASSERT_NE(count, std::string::npos);
  text.replace(count, 14, "Know_L_Count=2147483647");
  WriteHomeFile("slots.KNW", text);

  TKnowledgeDB db;
  ASSERT_TRUE(db.ReloadFrom(TestHome() + "slots.KNW"));
  ASSERT_EQ(db.Count(), 3);
  auto slotKinds = [](const TKnowledge& k) {
    std::vector<int> kinds;
    for (const auto& e : k.Events) kinds.push_back(e ? e->_T : -1);
    return kinds;
  };
  const int constant = Constant()._T, aspect = Aspect(0, 1)._T;
  EXPECT_EQ(slotKinds(db.Item(0)), (std::vector<int>{constant, -1, constant}));
  EXPECT_EQ(slotKinds(db.Item(1)), (std::vector<int>{-1, constant, aspect, constant}));
  EXPECT_EQ(db.Item(1).Formula, "L2+L4");
  EXPECT_TRUE(db.Item(2).Events.empty());

  // Saved and read again, nothing moves; the empty slots are written as no event at all.
  ASSERT_TRUE(db.SaveToFile(TestHome() + "again.KNW"));
  const std::string again = ReadFileBytes(TestHome() + "again.KNW");
  EXPECT_EQ(again.find("[ITEM-0_ADDIT_1]"), std::string::npos);
  EXPECT_NE(again.find("Know_L_Count=3"), std::string::npos);
  TKnowledgeDB back;
  ASSERT_TRUE(back.ReloadFrom(TestHome() + "again.KNW"));
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(slotKinds(back.Item(i)), slotKinds(db.Item(i))) << i;
    EXPECT_EQ(back.Item(i).Formula, db.Item(i).Formula) << i;
  }
  EXPECT_EQ(back.ItemSummary(0, {Glyphs(), 10}).Text.find("@"), 5u);  // "L1*L3@..."

  // L1 * L3 of two constants holds at every bar; L2 + L4 too.
  PositionedGrid g;
  ASSERT_TRUE(g.Compute());
  Gauge gauge;
  EXPECT_EQ(back.FindItemsInRange(*g.f.model, 1, 5, gauge, g.settings),
            (std::vector<std::string>{"0", "1"}));
}

TEST(ModelsKnowledge, AReadOnlyFileIsNotWrittenButBecomesTheName) {
  const std::string file = WriteHomeFile("ro.KNW", "[OPTIONS]\r\nCOUNT=0\r\n");
  // Without its owner's write bit the file is read only to the program for every user, root
  // (who could write it all the same) too.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  ASSERT_TRUE(foundation::IsReadOnlyFile(file));
  TKnowledgeDB db;
  db.Add(TKnowledge::CreateWith(Constant(), "x", 0));
  foundation::Outcome o = db.SaveToFile(TestHome() + "ro.KNW");
  EXPECT_EQ(o.code(), foundation::ReadOnlyFileCode);
  EXPECT_EQ(o.message(), "The file " + db.FileName() + " is read only!");
  EXPECT_TRUE(db.Modified());
  EXPECT_EQ(ReadFileBytes(file), "[OPTIONS]\r\nCOUNT=0\r\n");
}

TEST(ModelsKnowledge, FindItemsInRangeReportsTheItemsThatHold) {
  PositionedGrid g;
  ASSERT_TRUE(g.Compute());
  models_test::ModelFixture& f = g.f;
  const events::ScanSettings& settings = g.settings;

  TKnowledgeDB db;
  db.Add(TKnowledge::CreateWith(Constant(), "", 0));                 // holds everywhere
  db.Add(Formula("L1-L1", {Constant()}));                            // always 0
  TKnowledge unknown = TKnowledge::CreateWith(Constant(), "", 0);
  unknown.Know_T = 5;                                                // never evaluated
  db.Add(unknown);
  db.Add(Formula("L1*L2", {Constant(), Constant()}));                // holds

  Gauge small;
  EXPECT_EQ(db.FindItemsInRange(*f.model, 0, 5, small, settings),
            (std::vector<std::string>{"0", "3"}));
  EXPECT_TRUE(small.steps.empty());
  EXPECT_EQ(small.closes, 0);

  Gauge large;
  EXPECT_EQ(db.FindItemsInRange(*f.model, 1, 12, large, settings),
            (std::vector<std::string>{"0", "3"}));
  EXPECT_EQ(large.steps, (std::vector<int>{0, 25, 50, 75}));
  EXPECT_EQ(large.closes, 1);

  // Beyond the grid nothing is evaluated.
  Gauge none;
  const int32_t n = f.model->DynBarCount();
  EXPECT_TRUE(db.FindItemsInRange(*f.model, n + 1, n + 50, none, settings).empty());
}

TEST(ModelsKnowledge, StatusMarksAndColours) {
  const struct {
    int32_t status;
    QString mark;
    QColor fill;
  } cases[] = {{-2, QString("\u00F5 \u00F5"), Qt::blue}, {-1, QString("\u00F5"), Qt::blue},
               {0, "!", Qt::yellow},                    {1, QString("\u00F4"), Qt::red},
               {2, QString("\u00F4 \u00F4"), Qt::red},   {3, "", Qt::white}};
  for (const auto& c : cases) {
    EXPECT_EQ(QString::fromStdString(KnowledgeStatusMark(c.status)), c.mark) << c.status;
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setBrush(Qt::white);
    DrawKnowledgeStatus(p, {0, 0, 40, 20}, c.status);
    p.end();
    EXPECT_EQ(image.pixelColor(1, 1), c.fill) << c.status;
  }
}

}  // namespace
}  // namespace models

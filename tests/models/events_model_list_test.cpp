/*
 * Exercises a list of weighted events through editing, its ini-style files, its one-line text form
 * and the clipboard list. Lists are built with numbered comments, put through an operation, and
 * compared by those comments, so a lost, stale or reordered event shows up at once. The file tests
 * work in the test home folder, where several models can share one file, told apart by a prefix on
 * their section names. Loading from a file appends to the list, while loading from text and
 * pasting replace what it held.
 */
#include "models/events_model_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "events/event_occurrence.h"
#include "events/event_section.h"
#include "events/user_wave.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "platform/program_folder.h"
#include "platform/window_messages.h"
#include "models_test_support.h"
#include "support/test_support.h"

namespace models {
namespace {

using events::EventRecord;
using foundation::MissingValue;
using testing_support::ReadFileBytes;
using testing_support::TestHome;
using testing_support::WriteHomeFile;

const foundation::GlyphSettings& Glyphs() { return models_test::TestGlyphs(); }

EventRecord Aspect(int first, int second) {
  return models_test::TransitConjunction(foundation::ObjectSet{first}, foundation::ObjectSet{second});
}

// A model of N Sun-aspect events with comments "<Tag><k>" and weights k + 1.
TEvList Model(const std::string& Tag, int N) {
  TEvList m;
  m.Header = Tag + " header";
  // The second object is k + 1, so no two events of a list are equal: with N = 4 they pair object
  // 0 with 1, 2, 3 and 4. The two missing values leave the event without an orb of its own.
  for (int k = 0; k < N; ++k)
    m.AddEvent(Aspect(0, k + 1), Tag + std::to_string(k), {k + 1.0, MissingValue, MissingValue, 2.7});
  return m;
}

std::vector<std::string> Comments(const TEvList& m) {
  std::vector<std::string> c;
  // An absent comment gets a visible mark, so it cannot pass for an empty one.
  for (const ModelEventItem& i : m.Items()) c.push_back(i.Comment.value_or("<none>"));
  return c;
}

TEST(ModelsEvList, IsProtectedNameLooksAtTheLastExtensionOnly) {
  // The false cases each have the extension in a place that must not count: before another
  // extension, in a folder name, or as a bare name without a dot.
  const struct {
    const char* name;
    bool is;
  } cases[] = {{"a.HPP", true},           {"dir/model.hpp", true},   {"x.y.Hpp", true},
               {"a.HPP.bak", false},      {"dir.HPP/model.HYP", false}, {"model.hyp", false},
               {"HPP", false},            {"c:\\m.hpp\\n.hyp", false}};
  for (const auto& c : cases) EXPECT_EQ(IsProtectedName(c.name), c.is) << c.name;
}

TEST(ModelsEvList, AddingCopyingAndDeleting) {
  TEvList m = Model("e", 4);
  EXPECT_TRUE(m.ItemRef(0).Event.UVL1);
  EXPECT_EQ(m.ItemRef(0).Counter, 100);
  EXPECT_TRUE(m.Contains(Aspect(0, 2)));
  EXPECT_FALSE(m.Contains(Aspect(0, 9)));

  // Valid indexes are 0 to 3, so these are the nearest ones outside on either side; both must be
  // ignored.
  for (int bad : {-1, 4}) m.Delete(bad);
  EXPECT_EQ(m.Count(), 4);
  // The indexes refer to the list as it stands before the call and need not be sorted: e3 and e1
  // go, while 7 and -2 match nothing.
  const std::vector<int32_t> drop = {3, 1, 7, -2};
  m.DeleteMany(drop);
  EXPECT_EQ(Comments(m), (std::vector<std::string>{"e0", "e2"}));

  TEvList copy;
  copy.FileName = "kept.hyp";
  copy.CycType = 5;
  // Assign takes over the events and the header but leaves the target's own file name and cycle
  // type alone.
  copy.Assign(m);
  EXPECT_EQ(Comments(copy), Comments(m));
  EXPECT_EQ(copy.Header, "e header");
  EXPECT_EQ(copy.FileName, "kept.hyp");
  EXPECT_EQ(copy.CycType, 5);
  copy.ItemRef(0).Weight = 9;  // copies are independent
  EXPECT_EQ(m.ItemRef(0).Weight, 1);

  TEvList plain;
  // Adding a single item this way drops its comment, although the source item has "e2"; Append
  // below keeps comments.
  plain.AddItem(m.ItemRef(1));
  EXPECT_FALSE(plain.ItemRef(0).Comment.has_value());
  m.ProtectedModel = true;
  EXPECT_TRUE(plain.Append(m));
  EXPECT_EQ(plain.Count(), 3);
  EXPECT_EQ(plain.ItemRef(2).Comment, "e2");

  std::vector<std::string> lines;
  // Once the model is marked protected, its listing still has one line for each event but shows
  // asterisks in place of the text.
  m.ListTexts(lines, {Glyphs(), 10});
  EXPECT_EQ(lines, (std::vector<std::string>{"******", "******"}));

  // The first call adds the event at index 3 with weight 1; the second finds it there and reports
  // that nothing was added.
  EXPECT_TRUE(plain.EnsureStaticCycleEvent(Glyphs()));
  EXPECT_FALSE(plain.EnsureStaticCycleEvent(Glyphs()));
  EXPECT_EQ(plain.ItemRef(3).Weight, 1);
}

TEST(ModelsEvList, OrbShiftTextShowsWhatIsSet) {
  ModelEventItem i;
  EXPECT_EQ(TEvList::OrbShiftText(i), "");
  i.OrbProp = 1.5;
  EXPECT_EQ(TEvList::OrbShiftText(i), "ORB 1.50");
  i.OrbShift = -2;
  EXPECT_EQ(TEvList::OrbShiftText(i), "ORB 1.50 SHIFT -2.00");
}

TEST(ModelsEvList, SavingOneModelKeepsTheOthersOfTheFile) {
  const std::string file = TestHome() + "two.HYP";
  ASSERT_TRUE(Model("A", 2).SaveToFile(file, "A"));
  // "A" is also the start of "AB", so replacing the sections of model A must not go by the first
  // letter alone, or it would remove ABEvent0 and its fellows.
  ASSERT_TRUE(Model("AB", 3).SaveToFile(file, "AB"));
  ASSERT_TRUE(Model("A", 1).SaveToFile(file, "A"));  // fewer events: no stale AEvent1

  TEvList a, ab;
  ASSERT_TRUE(a.LoadFromFile(file, "A"));
  ASSERT_TRUE(ab.LoadFromFile(file, "AB"));
  EXPECT_EQ(Comments(a), (std::vector<std::string>{"A0"}));
  EXPECT_EQ(Comments(ab), (std::vector<std::string>{"AB0", "AB1", "AB2"}));
  EXPECT_EQ(ab.Header, "AB header");
  EXPECT_EQ(ab.ItemRef(2).Weight, 3);

  // Without a prefix the file holds this model alone.
  ASSERT_TRUE(Model("", 1).SaveToFile(file, ""));
  foundation::TSpecIniFile ini(file);
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (std::vector<std::string>{"OPTIONS", "Event0"}));
}

TEST(ModelsEvList, LoadingAppendsAndDefaultsAWeight) {
  const std::string file = TestHome() + "one.hyp";
  {
    foundation::TSpecIniFile ini(file);
    ini.WriteString("OPTIONS", "Brad_Headers", std::string(300, 'h'));
    ini.WriteString("OPTIONS", "MaxRange", "2.5");
    // The missing weight is what the load must turn into 1.0; the orb values 3 and 0.5 are set and
    // must come back unchanged.
    events::WriteEventSection(Aspect(0, 1), ini, "Event0", MissingValue, "no weight", 3, 0.5);
    ini.WriteString("Event1", "KEY", "not an event");
    ASSERT_TRUE(ini.UpdateFile());
  }
  TEvList m = Model("old", 1);
  foundation::Result<int32_t> r = m.LoadFromFile(file, "");
  ASSERT_TRUE(r);
  // The result is 2 although just one event was read, since Event1 holds none. The list's count is
  // also 2, but for another reason: "old0" was there before the load.
  EXPECT_EQ(*r, 2);  // three sections
  ASSERT_EQ(m.Count(), 2);
  EXPECT_EQ(m.ItemRef(1).Weight, 1.0);
  EXPECT_EQ(m.ItemRef(1).OrbProp, 3);
  EXPECT_EQ(m.ItemRef(1).OrbShift, 0.5);
  EXPECT_EQ(m.ItemRef(1).KernelWidth, DefaultKernelWidth);
  EXPECT_EQ(m.Header, "one.hyp");  // no HEADER: the file's name
  EXPECT_EQ(m.MaxRange, 2.5);
  EXPECT_EQ(m.Brad_Headers.size(), 255u);
  EXPECT_EQ(m.FileName, file);
}

TEST(ModelsEvList, AProtectedFileRoundTripsAndKeepsItsOtherModels) {
  const std::string file = TestHome() + "models/secret.HPP";
  std::filesystem::create_directories(TestHome() + "models");
  ASSERT_TRUE(Model("A", 2).SaveToFile(file, "A"));
  ASSERT_TRUE(Model("B", 2).SaveToFile(file, "B"));
  // Rewriting A with three events means the file's existing content must be read back first, or B
  // would be lost.
  ASSERT_TRUE(Model("A", 3).SaveToFile(file, "A"));

  const std::string bytes = ReadFileBytes(file);
  EXPECT_EQ(bytes.find("OPTIONS"), std::string::npos);
  EXPECT_EQ(bytes.find("HEADER"), std::string::npos);
  // No plain copy is left beside it or in the program folder.
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::recursive_directory_iterator(TestHome()))
    if (e.is_regular_file()) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, (std::vector<std::string>{"secret.HPP"}));

  TEvList a, b;
  ASSERT_TRUE(a.LoadFromFile(file, "A"));
  ASSERT_TRUE(b.LoadFromFile(file, "B"));
  EXPECT_EQ(Comments(a), (std::vector<std::string>{"A0", "A1", "A2"}));
  EXPECT_EQ(Comments(b), (std::vector<std::string>{"B0", "B1"}));
  // The flag comes from the load; the test never sets it on this list.
  EXPECT_TRUE(a.ProtectedModel);

  EXPECT_EQ(DeobfuscateEventsText(ObfuscateEventsText("[AOPTIONS]\r\nx=1\r\n")),
            "[AOPTIONS]\r\nx=1\r\n");
}

TEST(ModelsEvList, BradleyTextsAreCutAtACharacterAndReadBackAsSaved) {
  // 300 Cyrillic letters (one byte each in the file, two in UTF-8): 255 whole letters are kept,
  // none broken in two, so the next save writes them all back.
  const std::string file = WriteHomeFile(
      "cyrillic.hyp", "[OPTIONS]\r\nCOUNT=0\r\nBrad_Headers=" + std::string(300, '\xB3') +
                          "@\r\nBrad_Weights=1;\r\n");
  TEvList m;
  ASSERT_TRUE(m.LoadFromFile(file, ""));
  std::string letters;
  // Each letter takes two bytes in UTF-8, so the expected text is 510 bytes long: the limit counts
  // letters here, not bytes. The "@" after the 300 letters is cut off with the rest.
  for (int i = 0; i < 255; ++i) letters += "і";
  EXPECT_EQ(m.Brad_Headers, letters);
  EXPECT_EQ(m.Brad_Weights, "1;");
  ASSERT_TRUE(m.SaveToFile(TestHome() + "saved.hyp", ""));
  TEvList back;
  ASSERT_TRUE(back.LoadFromFile(TestHome() + "saved.hyp", ""));
  EXPECT_EQ(back.Brad_Headers, letters);
}

TEST(ModelsEvList, AReadOnlyFileIsNotWritten) {
  const std::string file = WriteHomeFile("ro.hyp", "[OPTIONS]\r\nHEADER=kept\r\n");
  // Without its owner's write bit the file is read only to the program for every user, root
  // (who could write it all the same) too.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  ASSERT_TRUE(foundation::IsReadOnlyFile(file));
  foundation::Outcome o = Model("X", 1).SaveToFile(file, "");
  EXPECT_FALSE(o);
  EXPECT_EQ(o.code(), foundation::ReadOnlyFileCode);
  // Comparing the bytes shows that a refused save leaves no partial write behind.
  EXPECT_EQ(ReadFileBytes(file), "[OPTIONS]\r\nHEADER=kept\r\n");
}

TEST(ModelsEvList, TextRoundTripLeavesNoWorkFile) {
  TEvList m = Model("t", 2);
  m.UserI1 = 7;
  m.ItemRef(1).OrbProp = 4;
  m.ItemRef(1).OrbShift = -1;
  foundation::Result<std::string> text = m.SaveToText("P");
  ASSERT_TRUE(text);
  // Character 1 stands where a line would end, which keeps the whole model on one line.
  EXPECT_NE(text->find('\x01'), std::string::npos);
  EXPECT_EQ(text->find('\n'), std::string::npos);

  // The three stale events must be gone afterwards, unlike with LoadFromFile, which would leave
  // five.
  TEvList back = Model("stale", 3);
  foundation::Result<int32_t> n = back.LoadFromText(*text, "P");
  ASSERT_TRUE(n);
  EXPECT_EQ(*n, 2);
  EXPECT_EQ(Comments(back), (std::vector<std::string>{"t0", "t1"}));
  EXPECT_EQ(back.UserI1, 7);
  EXPECT_EQ(back.ItemRef(1).OrbProp, 4);
  EXPECT_EQ(back.ItemRef(1).OrbShift, -1);
  EXPECT_TRUE(std::filesystem::is_empty(TestHome()));
}

// The text form ends its lines with the character 1, which a user wave's value holds after
// every field: the wave event, a comment with the escape character and the events after them
// all come back as they were.
TEST(ModelsEvList, TheTextFormKeepsAUserWaveEvent) {
  TEvList m = Model("t", 1);
  EventRecord wave = events::DefaultEventRecord(events::KindWave, Glyphs());
  wave.Wave.UWAVE.WaveType = 0;
  wave.Wave.UWAVE.Coef1 = 1, wave.Wave.UWAVE.Obj1 = 3;
  wave.Wave.UWAVE.Coef2 = -1, wave.Wave.UWAVE.Obj2 = 6;
  wave.Wave.UWAVE.Harmonics[0] = {0.5f, -2.25f, 1};
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // "1b" would become part of the escape.
  m.AddEvent(wave, std::string("a\x03" "1b"), {2.5, MissingValue, MissingValue, 2.7});
  m.AddEvent(Aspect(0, 5), std::string("last"), {1, MissingValue, MissingValue, 2.7});
  const foundation::Result<std::string> text = m.SaveToText("");
  ASSERT_TRUE(text);

  TEvList back;
  const foundation::Result<int32_t> n = back.LoadFromText(*text, "");
  ASSERT_TRUE(n);
  ASSERT_EQ(*n, 3);
  EXPECT_EQ(Comments(back), (std::vector<std::string>{"t0", "a\x03" "1b", "last"}));
  const events::UserWave& w = back.ItemRef(1).Event.Wave.UWAVE;
  EXPECT_TRUE(events::SameWave(w, wave.Wave.UWAVE));
  // The value is exact in a float, so plain equality is right here.
  EXPECT_EQ(w.Harmonics[0].B, -2.25f);
  EXPECT_EQ(back.ItemRef(1).Weight, 2.5);
  EXPECT_TRUE(events::SameEvent(back.ItemRef(2).Event, m.ItemRef(2).Event));
}

// Constructing one is enough to receive the broadcasts in this test; it keeps the message number
// and first parameter in order of arrival.
struct Listener final : platform::MessageTarget {
  std::vector<std::pair<int, int>> got;
  void OnMessage(int msg, int wparam, intptr_t) override { got.emplace_back(msg, wparam); }
};

TEST(ModelsEvList, TheModelClipboardBroadcastsItsChanges) {
  Listener window;
  TEvList clipboard = Model("old", 3);
  const TEvList source = Model("new", 2);
  source.CopyToClipboard(clipboard);
  EXPECT_EQ(Comments(clipboard), Comments(source));

  TEvList pasted = Model("x", 5);
  pasted.PasteFromClipboard(clipboard);
  EXPECT_EQ(Comments(pasted), Comments(source));

  ClearModelClipboard(clipboard);
  EXPECT_EQ(clipboard.Count(), 0);
  using P = std::pair<int, int>;
  // Exactly two messages are expected: 1 after the copy, 0 after the clearing. Pasting only reads
  // the clipboard and sends none.
  EXPECT_EQ(window.got, (std::vector<P>{P{foundation::MsgModelClipboardChanged, 1},
                                        P{foundation::MsgModelClipboardChanged, 0}}));
  EXPECT_EQ(ModelHandOverFile(), platform::TempFolder() + "HypClip.$$$");
}

}  // namespace
}  // namespace models

// The file manager's previews of each kind of file, its file lists, and the deletion of chosen
// files with the companions of a Bradley model.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "eventtests/file_manager.h"
#include "eventtests_test_support.h"
#include "events/event_section.h"
#include "foundation/spec_ini_file.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using eventtests::FilePreview;
using eventtests::PreviewFile;
using eventtests::PreviewFont;
using testing_support::WriteHomeFile;

// Drops the fonts, so that a whole preview can be compared with a plain list of texts.
std::vector<std::string> Texts(const FilePreview& P) {
  std::vector<std::string> out;
  for (const auto& l : P.Lines) out.push_back(l.Text);
  return out;
}

// A model file whose options are Options ("KEY=value" lines) and whose events sit in Sections.
std::string WriteModelFile(const std::string& Name, const std::string& Options,
                           const std::vector<std::string>& Sections) {
  // The options must be on disk before the ini object opens the file and adds the events to it.
  // Options has to end with a line break.
  const std::string path = WriteHomeFile(Name, "[OPTIONS]\r\n" + Options);
  foundation::TSpecIniFile ini(path);
  // Section i gets the conjunction of object 0 with object i + 1, so the first section always
  // yields the text sun_moon and the second sun_mercury, whatever the section names are.
  for (size_t i = 0; i < Sections.size(); ++i)
    events::WriteEventSection(eventtests_test::Conjunction(0, static_cast<int>(i) + 1, 5, 1), ini,
                              Sections[i], -1, "", 0, 0);
  // The sections reach the disk only with this call; the preview reads the file, not the ini
  // object.
  EXPECT_TRUE(ini.UpdateFile());
  return path;
}

TEST(FileManager, ModelFilesShowTheirHeaderThenOneSymbolLinePerStoredEvent) {
  eventtests_test::Bench b;
  const events::EventTextSettings texts = b.Texts();
  const std::string sun_moon = events::EventText(eventtests_test::Conjunction(0, 1, 5, 1), texts);
  const std::string sun_mercury =
      events::EventText(eventtests_test::Conjunction(0, 2, 5, 1), texts);
  struct Case {
    std::string File, Options;
    std::vector<std::string> Sections, Expected;
  };
  // The section names probe the last index each kind reads: Event300 is shown and Event301 is not,
  // Event50 is shown and Event51 is not, and ITEM-51 is left out, while L51 still appears. Gaps in
  // the numbering do not end the listing. A CycType without a text, such as 9, still keeps its
  // header line, as an empty one.
  const std::vector<Case> cases = {
      {"DYN/lunar.hyp", "HEADER=Lunar aspects\r\n", {"Event0", "Event300", "Event301"},
       {"Lunar aspects", sun_moon, sun_mercury}},
      {"DYN/model.LMD", "USERNAME=Trader\r\nFORMULA=L1*L2\r\n", {"L1", "L51"},
       {"Trader", "L1*L2", "L1 " + sun_moon, "L51 " + sun_mercury}},
      {"DYN/moons.CYC", "CycType=1\r\n", {"Event0", "Event50", "Event51"},
       {"We are analysing the charts for new moon", "0 " + sun_moon, "50 " + sun_mercury}},
      {"DYN/odd.CYC", "CycType=9\r\n", {"Event2"}, {"", "2 " + sun_moon}},
      {"DYN/base.KNW", "", {"ITEM-0", "ITEM-51"}, {sun_moon}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    const FilePreview p = PreviewFile(WriteModelFile(c.File, c.Options, c.Sections), true, texts);
    EXPECT_EQ(Texts(p), c.Expected);
    ASSERT_FALSE(p.Lines.empty());
    EXPECT_EQ(p.Lines.back().Font, PreviewFont::Symbols);
    // Symbols were asked for, yet these kinds offer no choice of font: their event lines use the
    // symbol font by themselves.
    EXPECT_FALSE(p.SymbolsChoice);
    EXPECT_TRUE(p.Picture.empty());
  }
}

TEST(FileManager, TextFilesShowTheirLinesAndInformationFilesFollowTheFontChoice) {
  eventtests_test::Bench b;
  const std::string history = WriteHomeFile("TIME_SET/a.txt", "Date,Close\r\n20030101,100\r\n");
  const FilePreview text = PreviewFile(history, true, b.Texts());
  EXPECT_EQ(Texts(text), (std::vector<std::string>{"Date,Close", "20030101,100"}));
  EXPECT_EQ(text.Lines[0].Font, PreviewFont::Plain);
  EXPECT_FALSE(text.SymbolsChoice);

  const std::string info = WriteHomeFile("notes.INF", "abc\r\n");
  const FilePreview symbols = PreviewFile(info, true, b.Texts());
  const FilePreview plain = PreviewFile(info, false, b.Texts());
  EXPECT_TRUE(symbols.SymbolsChoice);
  // at() throws on an empty preview, which fails the test instead of reading past the end.
  EXPECT_EQ(symbols.Lines.at(0).Font, PreviewFont::Symbols);
  EXPECT_EQ(plain.Lines.at(0).Font, PreviewFont::Plain);

  // An extension without a preview and a file that does not exist both give an empty preview, not
  // an error.
  EXPECT_TRUE(PreviewFile(WriteHomeFile("x.doc", "abc"), true, b.Texts()).Lines.empty());
  EXPECT_TRUE(PreviewFile(testing_support::TestHome() + "missing.TXT", true, b.Texts()).Lines.empty());
}

TEST(FileManager, ABradleyModelShowsItsDescriptionAndItsCompanionsInAnyCase) {
  eventtests_test::Bench b;
  const std::string model = WriteHomeFile(
      "BRADLEY/dow.BMD",
      "[OPTIONS]\r\nSTOCK_FILE=dow.csv\r\nANALYZING_INDEX=Close\r\nTESTING_INTERVAL=1990-2000\r\n");
  const std::string notes = WriteHomeFile("BRADLEY/dow.txt", "kept for 2025\r\n");
  FilePreview p = PreviewFile(model, true, b.Texts());
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"Stock File - dow.csv", "Index - Close",
                                                "Interval - 1990-2000", "kept for 2025"}));
  // No picture exists yet. Once it is written, the same call finds it, so companions are looked up
  // on each preview.
  EXPECT_TRUE(p.Picture.empty());
  const std::string picture = WriteHomeFile("BRADLEY/dow.BMP", "BM");
  EXPECT_EQ(PreviewFile(model, true, b.Texts()).Picture, picture);

  // A model takes its companions with it; deleting a text file leaves the model alone.
  const std::string other = WriteHomeFile("BRADLEY/sp.BMD", "[OPTIONS]\r\n");
  const std::string other_notes = WriteHomeFile("BRADLEY/sp.TXT", "x");
  // The companions are followed in one direction only, from the model to its text and picture.
  // Deleting sp.TXT must therefore leave sp.BMD in place.
  EXPECT_TRUE(eventtests::DeleteChosenFiles({other_notes}).Outcome.ok());
  EXPECT_TRUE(fs::exists(other));
  const eventtests::DeleteResult r = eventtests::DeleteChosenFiles({model});
  EXPECT_TRUE(r.Outcome.ok());
  // One chosen file counts as three erased: the model, dow.txt and dow.BMP.
  EXPECT_EQ(r.Erased, 3);
  EXPECT_FALSE(fs::exists(model) || fs::exists(notes) || fs::exists(picture));
}

TEST(FileManager, ADeletionThatFailsSaysWhichFileAndKeepsWhatWasErased) {
  const std::string first = WriteHomeFile("DYN/a.HYP", "x");
  const std::string stuck = WriteHomeFile("DYN/sub/inner.HYP", "x");
  // A folder with a file in it cannot be removed, which gives a failure that does not depend on
  // access rights.
  const std::string folder = fs::path(stuck).parent_path().string();  // a folder that is not empty
  // The order matters: the first file is gone before the second fails, and it is neither restored
  // nor left out of the count.
  const eventtests::DeleteResult r = eventtests::DeleteChosenFiles({first, folder});
  EXPECT_FALSE(r.Outcome.ok());
  EXPECT_NE(r.Outcome.message().find(folder), std::string::npos);
  EXPECT_EQ(r.Erased, 1);
  EXPECT_FALSE(fs::exists(first));
}

TEST(FileManager, AKindListsTheFilesOfItsMaskInAnyCase) {
  WriteHomeFile("DYN/b.hyp", "");
  WriteHomeFile("DYN/a.HYP", "");
  // The mask has to match the name to its end, so hypx is not taken for HYP.
  WriteHomeFile("DYN/c.hypx", "");
  WriteHomeFile("DYN/d.LMD", "");
  // The expected lists are complete, so this test needs a home folder without the DYN files that
  // other tests write, such as lunar.hyp.
  EXPECT_EQ(eventtests::FilesMatching(eventtests::FileKindFolder(2), "*.HYP"),
            (std::vector<std::string>{"a.HYP", "b.hyp"}));
  // Several masks give one list sorted by name: d.LMD comes last although its mask stands first.
  EXPECT_EQ(eventtests::FilesMatching(eventtests::FileKindFolder(2), "*.LMD;*.HYP"),
            (std::vector<std::string>{"a.HYP", "b.hyp", "d.LMD"}));
}

}  // namespace

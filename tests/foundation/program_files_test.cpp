/*
 * Checks the helpers around the program's files and start-up: folder and file names, read-only
 * checks, glyph font settings as text, the report header, code page conversion, chart notes, bar
 * times, pop-up placement and the symbol font. Tests that touch the disk work below the test home
 * folder, which stands in as the program's root. Paths are often given with backslashes or in
 * another letter case, because the helpers must still find the real file. The text conversions are
 * checked in both directions where both exist, including what is lost on the way.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/symbol_font.h"
#include "platform/program_folder.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace {

using foundation::FontSpec;
using testing_support::TestHome;
using testing_support::WriteHomeFile;

// ---------------------------------------------------------------------------------------------
// Program folder and files

TEST(ProgramFolder, EveryResultIsBelowTheRootAndEndsWithOneSlash) {
  QDir().mkpath(QString::fromStdString(TestHome() + "ini"));  // an existing folder in lower case
  const std::string root = TestHome();
  struct Case {
    const char* sub;
    std::string expected;
  } cases[] = {
      {"", root},
      {"DYN\\", root + "DYN/"},
      {"Temp", root + "Temp/"},
      {"Solutions\\Doc", root + "Solutions/Doc/"},
      {"INI\\", root + "ini/"},
      {"Ini", root + "ini/"},
      {"\\Lib\\\\Doc\\", root + "Lib/Doc/"},
  };
  for (const Case& c : cases) EXPECT_EQ(foundation::ProgramFolder(c.sub), c.expected) << c.sub;
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(root + "DYN"))) << "creates nothing";
}

TEST(ProgramFolder, MainSettingsFileNames) {
  EXPECT_EQ(foundation::MainIniFileName(), "Quarvel_ini1b_0.ini");
  EXPECT_EQ(foundation::StockIndexIniFileName(), "QV_StockIndex1_0.ini");
}

TEST(ProgramFiles, IsReadOnlyFile) {
  const std::string writable = WriteHomeFile("Ini/open.ini", "x");
  const std::string locked = WriteHomeFile("Ini/locked.ini", "x");
  // Only read permissions are left, which is what makes the file count as read only.
  QFile::setPermissions(QString::fromStdString(locked), QFile::ReadOwner | QFile::ReadGroup);

  // A missing file does not count as read only, so the check does not stop a caller from creating
  // it.
  EXPECT_FALSE(foundation::IsReadOnlyFile(TestHome() + "Ini/missing.ini"));
  EXPECT_FALSE(foundation::IsReadOnlyFile(writable));
  EXPECT_TRUE(foundation::IsReadOnlyFile(locked));
  EXPECT_TRUE(foundation::CheckNotReadOnly(TestHome() + "Ini/missing.ini").ok());
  EXPECT_TRUE(foundation::CheckNotReadOnly(writable).ok());

  // The warning names the file as the caller spelt it.
  const std::string spelled = TestHome() + "INI\\LOCKED.INI";
  EXPECT_TRUE(foundation::IsReadOnlyFile(spelled));
  const foundation::Outcome warning = foundation::CheckNotReadOnly(spelled);
  EXPECT_EQ(warning.code(), foundation::ReadOnlyFileCode);
  EXPECT_EQ(warning.message(), "The file " + spelled + " is read only!");
}

TEST(ProgramFiles, EraseFileRemovesTheFileAndIgnoresAMissingOne) {
  const std::string file = WriteHomeFile("Temp/old.$$$", "x");
  // The file is found although case and separator differ from the name it was written under.
  foundation::EraseFile(TestHome() + "TEMP\\OLD.$$$");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(file)));
  foundation::EraseFile(TestHome() + "Temp/old.$$$");  // nothing there any more: no effect
}

// ---------------------------------------------------------------------------------------------
// Glyph font settings as text

FontSpec Font(uint16_t ch, uint16_t size, uint8_t style, int32_t color, const char* name = "CorvaFont") {
  // The face defaults to CorvaFont because that is the face reading back gives, whatever the
  // default font says.
  return {.Ch = ch, .Name = name, .Size = size, .Style = style, .Color = color};
}

// The fields are compared one by one so that a failure names the field, with the text that was
// read as its label.
void ExpectSameFont(const FontSpec& got, const FontSpec& want, const std::string& what) {
  EXPECT_EQ(got.Ch, want.Ch) << what;
  EXPECT_EQ(got.Size, want.Size) << what;
  EXPECT_EQ(got.Style, want.Style) << what;
  EXPECT_EQ(got.Color, want.Color) << what;
  EXPECT_EQ(got.Name, want.Name) << what;
}

TEST(FontText, WrittenFormReadsBack) {
  // Style is a sum of flags, 1 for bold and 2 for italic, so 3 writes both words and 0 writes
  // none. The face name is not written.
  EXPECT_EQ(foundation::FontToText(Font(165, 14, 3, 255)),
            "F_Ch:165,F_Size:14,F_Color:255,fsBold,fsItalic");
  EXPECT_EQ(foundation::FontToText(Font(91, 12, 0, -16777201)), "F_Ch:91,F_Size:12,F_Color:-16777201");
  // The default differs from each font in every numeric field, so an item that was not read back
  // would show up as the default's value.
  for (const FontSpec& f : {Font(165, 14, 3, 255), Font(91, 12, 0, -16777201), Font(201, 9, 2, 0)})
    ExpectSameFont(foundation::TextToFont(foundation::FontToText(f), Font(1, 2, 1, 3)), f,
                   foundation::FontToText(f));
}

TEST(FontText, ReadingOverDefaults) {
  // Style behaves unlike the other items: any text that is not empty sets it afresh from the flag
  // words. F_Size:20 alone therefore turns the default's 3 into 0, while a missing size, character
  // or colour keeps the default. Flag words are case-sensitive, so fsbold is ignored. 70000 does
  // not fit the 16-bit character code, nor 99999999999 the 32-bit colour.
  const FontSpec def = Font(97, 12, 3, 0x8E0000, "Arial");
  struct Case {
    const char* text;
    FontSpec want;
  } cases[] = {
      {"", Font(97, 12, 3, 0x8E0000)},  // Default unchanged, but the face is always CorvaFont
      {",fsItalic", Font(97, 12, 2, 0x8E0000)},
      {"F_Size:20", Font(97, 20, 0, 0x8E0000)},
      {"F_Ch:0,F_Size:9", Font(97, 9, 0, 0x8E0000)},  // a character code 0 is Default's
      // A number that does not read keeps that item's default; the rest is still read.
      {"F_Ch:9x,F_Size:20,fsBold", Font(97, 20, 1, 0x8E0000)},
      {"F_Ch:165,F_Size:,F_Color:12", Font(165, 12, 0, 12)},
      {"F_Ch:70000,F_Size:-1,F_Color:99999999999", Font(97, 12, 0, 0x8E0000)},  // out of range
      {"F_Color:-16777201,,fsBold,unknown", Font(97, 12, 1, -16777201)},
      {"fsbold", Font(97, 12, 0, 0x8E0000)},
  };
  for (const Case& c : cases) ExpectSameFont(foundation::TextToFont(c.text, def), c.want, c.text);
}

// ---------------------------------------------------------------------------------------------

TEST(HtmlReport, HeaderNamesTheMomentAndLinksTheProduct) {
  // Single-digit day, month, hour, minute and second show that each is padded to two digits, with
  // the day written first.
  const QDateTime when(QDate(2024, 3, 5), QTime(9, 7, 2));
  EXPECT_EQ(foundation::HtmlReportHeader(when),
            "<b><center><b><font size=\"3\">Report created: 05.03.2024 09:07:02</font>"
            "<font size=\"3\"><font color=\"#FF0000\"><br><p><b>"
            "<a href=\"https://quarvel.example.org\">https://quarvel.example.org</a></p>"
            "<b><center>Quarvel<br></font>");
}

// ---------------------------------------------------------------------------------------------
// Code pages 866 and 1251

std::string Bytes(std::initializer_list<int> codes) {
  // The codes come as int because values above 127 could not be listed as char without a narrowing
  // error where char is signed.
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

TEST(CodePages, CyrillicLettersMapBothWays) {
  std::string dos, win;
  // Code page 866 splits the lower-case letters into two runs, while 1251 has the whole alphabet
  // in one run from 192 to 255. Both strings hold 66 letters: 48 + 18 on one side, 64 + 2 on the
  // other. Ё and ё lie outside the 1251 run, at 168 and 184, so they are appended last to match
  // 240 and 241.
  for (int c = 128; c <= 175; ++c) dos += static_cast<char>(c);  // А..Я а..п
  for (int c = 224; c <= 241; ++c) dos += static_cast<char>(c);  // р..я Ё ё
  for (int c = 192; c <= 255; ++c) win += static_cast<char>(c);
  win += Bytes({168, 184});
  EXPECT_EQ(foundation::DosToWin(dos), win);
  EXPECT_EQ(foundation::WinToDos(win), dos);
  // ASCII characters and line ends pass through unchanged in both directions.
  EXPECT_EQ(foundation::DosToWin("Sun 2024;\r\n"), "Sun 2024;\r\n");
  EXPECT_EQ(foundation::WinToDos("Sun 2024;\r\n"), "Sun 2024;\r\n");
}

TEST(CodePages, SignsAndCharactersWithoutCounterpart) {
  // Characters without a counterpart, such as the box-drawing ones, become a space, so the length
  // of the text does not change. 249, 250 and 254 all become the middle dot 183.
  struct Case {
    int dos, win;
  } dos_to_win[] = {{176, ' '}, {200, ' '}, {223, ' '}, {242, 171}, {243, 187}, {244, 34},
                    {245, 34},  {246, ' '}, {248, 176}, {249, 183}, {250, 183}, {253, 164},
                    {254, 183}, {255, ' '}};
  for (const Case& c : dos_to_win)
    EXPECT_EQ(foundation::DosToWin(Bytes({c.dos})), Bytes({c.win})) << c.dos;
  // The way back is not an exact inverse: 183 returns as 249, so an original 250 or 254 is not
  // restored.
  struct Back {
    int win, dos;
  } win_to_dos[] = {{164, 253}, {171, 242}, {176, 248}, {183, 249}, {187, 243},
                    {128, ' '}, {150, ' '}, {161, ' '}, {185, ' '}, {191, ' '}};
  for (const Back& c : win_to_dos)
    EXPECT_EQ(foundation::WinToDos(Bytes({c.win})), Bytes({c.dos})) << c.win;
}

// ---------------------------------------------------------------------------------------------
// Chart notes

TEST(ChartNotes, NoteToLinesSkipsEmptyLinesAndCutsTheName) {
  foundation::NoteRecord note;
  note.Title = "Москва, Красная площадь";
  // Each line of a note ends with a carriage return, so two in a row hold an empty line between
  // them, which reading drops.
  note.Text = "ул. Тверская\r\rд. 7\r";
  // The old content must be replaced, not added to.
  std::vector<std::string> lines = {"stale"};
  std::string name;
  // The limit counts characters, not bytes: the six letters kept take twelve bytes in UTF-8. A
  // limit of 0 gives an empty name.
  foundation::NoteToLines(note, lines, name, 6);
  EXPECT_EQ(lines, (std::vector<std::string>{"ул. Тверская", "д. 7"}));
  EXPECT_EQ(name, "Москва");
  foundation::NoteToLines(note, lines, name, 0);
  EXPECT_EQ(name, "");
}

TEST(ChartNotes, LinesToNoteEndsEveryLineWithCrAndCutsToTheFields) {
  foundation::NoteRecord note;
  // Writing keeps the empty line as a lone carriage return, although NoteToLines would skip it
  // when reading.
  foundation::LinesToNote({"first", "", "третья"}, "Title", note);
  EXPECT_EQ(note.Text, "first\r\rтретья\r");
  EXPECT_EQ(note.Title, "Title");

  const std::string long_line(40, 'a'), long_name(80, 'n');
  // The first line and its carriage return take 41 of the 69 characters, which leaves 28 for the
  // second. A cut text therefore loses its closing carriage return. The title has its own limit of
  // 70.
  foundation::LinesToNote({long_line, long_line}, long_name, note);
  EXPECT_EQ(note.Text, long_line + "\r" + std::string(28, 'a'));  // 69 characters
  EXPECT_EQ(note.Title, std::string(70, 'n'));

  std::vector<std::string> lines;
  std::string name;
  // The record still holds the long note from above, so this also shows that a shorter one leaves
  // nothing of it behind.
  foundation::LinesToNote({"one", "two"}, "N", note);
  foundation::NoteToLines(note, lines, name, 70);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
}

// ---------------------------------------------------------------------------------------------

TEST(PriceBar, TimeOfDayIsMissingUntilSetAndCountsAsMidnight) {
  foundation::TSData bar;
  EXPECT_TRUE(foundation::IsMissing(bar.Time));
  bar.Year = 2003;
  bar.Month = 7;
  bar.Day = 14;
  // While Time is missing, GetT must treat it as hour 0 and not let the missing marker enter the
  // sum.
  EXPECT_DOUBLE_EQ(bar.GetT(), foundation::DateToT(2003, 7, 14, 0));
  // Time is in hours with a decimal fraction, so 15.5 is half past three in the afternoon and adds
  // 15.5 / 24 of a day.
  bar.Time = 15.5;
  EXPECT_DOUBLE_EQ(bar.GetT(), foundation::DateToT(2003, 7, 14, 15.5));
  EXPECT_NEAR(bar.GetT() - foundation::DateToT(2003, 7, 14, 0), 15.5 / 24 * foundation::OneDay, 1e-15);
}

TEST(StartUpTables, WeekdayNamesStartOnSunday) {
  // The names are read from index 1 to 7, not from 0, with Sunday first and Saturday last.
  EXPECT_EQ(foundation::ShortDayNames[1], "Вс");
  EXPECT_EQ(foundation::ShortDayNames[2], "Пн");
  EXPECT_EQ(foundation::ShortDayNames[4], "Ср");
  EXPECT_EQ(foundation::ShortDayNames[7], "Сб");
}

// ---------------------------------------------------------------------------------------------
// Pop-up placement

TEST(PlaceNearCursor, PositionRules) {
  // The control goes left of the pointer if enough room remains there: 600 - 200 = 400 will do,
  // 209 - 200 = 9 will not. Near the right edge it is set flush instead, 1024 - 200 = 824.
  // Vertically it starts at the pointer unless it would pass the bottom: 700 + 100 exceeds 768, so
  // it moves up to 600.
  const QSize screen(1024, 768), control(200, 100);
  // A coordinate that is not asked for keeps its value from here.
  const QPoint current(500, 400);
  struct Case {
    const char* what;
    QPoint cursor;
    bool set_left, set_top;
    QPoint expected;
  } cases[] = {
      {"left of the pointer when there is room", {600, 300}, true, true, {400, 300}},
      {"at the pointer near the left edge", {150, 300}, true, true, {150, 300}},
      {"just 9 pixels of room is too little", {209, 300}, true, true, {209, 300}},
      {"against the right edge", {900, 300}, true, true, {824, 300}},
      {"above the pointer near the bottom", {600, 700}, true, true, {400, 600}},
      {"only the left is asked for", {600, 700}, true, false, {400, 400}},
      {"only the top is asked for", {600, 700}, false, true, {500, 600}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(foundation::NearCursorPosition(c.cursor, control, screen, current, c.set_left,
                                             c.set_top),
              c.expected)
        << c.what;
  // Wider and taller than the screen: a negative place becomes 1.
  EXPECT_EQ(foundation::NearCursorPosition({1000, 50}, {1100, 900}, screen, current, true, true),
            QPoint(1, 1));
}

// ---------------------------------------------------------------------------------------------
// The symbol font

TEST(SymbolFont, MissingFontFileIsReportedInRussianAndTheProgramGoesOn) {
  // With the font already loaded the missing file would not be noticed and no message would come.
  if (foundation::IsFontInstalled(nullptr, "CorvaFont")) GTEST_SKIP() << "font already loaded";
  testing_support::ScriptedPrompts prompts;
  // One answer is queued for each of the two calls below, as each shows its message once.
  prompts.Answer(platform::PromptAnswer::Ok).Answer(platform::PromptAnswer::Ok);
  EXPECT_FALSE(foundation::EnsureSymbolFont());
  WriteHomeFile("CorvaFont.ttf", "not a font");  // a damaged file is no better
  EXPECT_FALSE(foundation::EnsureSymbolFont());
  // The text tells the user to install the font before starting work, and it is the same for a
  // missing and a damaged file.
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>(
                2, "Вы должны установить фонт CorvaFont.ttf, прежде чем начнете работу с программой"));
  EXPECT_EQ(prompts.Asked()[0].caption, "");
}

TEST(SymbolFont, FontFileOfTheProgramFolderIsAdded) {
  const QString shipped = QString::fromStdString(platform::ResourcesFolder() + "CorvaFont.ttf");
  if (!QFileInfo::exists(shipped)) GTEST_SKIP() << "resources/CorvaFont.ttf not built";
  // The font file has to lie in the program folder, here the test home, before EnsureSymbolFont is
  // called.
  ASSERT_TRUE(QFile::copy(shipped, QString::fromStdString(TestHome() + "CorvaFont.ttf")));
  testing_support::ScriptedPrompts prompts;  // no message expected
  EXPECT_TRUE(foundation::EnsureSymbolFont());
  // Font names are compared without regard to case but as a whole, so CorvaFont2 does not match.
  EXPECT_TRUE(foundation::IsFontInstalled(nullptr, "CORVAFONT"));
  EXPECT_TRUE(foundation::IsFontInstalled(nullptr, "corvafont"));
  EXPECT_FALSE(foundation::IsFontInstalled(nullptr, "CorvaFont2"));
}

}  // namespace

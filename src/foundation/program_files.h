#pragma once
// What binds the program to its installation: the program folder and the names of its data
// folders and main settings files, read-only checks, the text form of a glyph's font settings,
// the heading of HTML reports, the two Cyrillic code pages of older data files, chart note
// lines and the imported price bar TSData. The codes of the messages windows broadcast to each
// other are foundation/message_codes.h.

#include <QDateTime>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/binary_io.h"
#include "foundation/chart_record.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/message_codes.h"
#include "foundation/outcome.h"

namespace foundation {

// ---------------------------------------------------------------------------------------------
// The program folder

// Data folders below the program folder, as the callers name them (give them to ProgramFolder).
inline constexpr const char* DynFolder = "DYN\\";
inline constexpr const char* SolutionsFolder = "Solutions";
inline constexpr const char* SolutionsDocFolder = "Solutions\\Doc";
inline constexpr const char* LibFolder = "Lib";
inline constexpr const char* LibDocFolder = "Lib\\Doc";
inline constexpr const char* IniFolder = "Ini";  // also written "INI"; the resolver finds either
inline constexpr const char* HelpFolder = "Help";
inline constexpr const char* TimeSetFolder = "TIME_SET\\";
inline constexpr const char* ReportsFolder = "Reports";
inline constexpr const char* TempFolderName = "Temp";
inline constexpr const char* PortfolioFolder = "Portfolio";
inline constexpr const char* PortfolioDataFolder = "Portfolio_Data";
inline constexpr const char* PortfolioReportsFolder = "Portfolio_Reports";
inline constexpr const char* NeuralNetFolder = "QV_Neural_Net";
inline constexpr const char* NeuralNetDocFolder = "QV_Neural_Net\\Doc";
inline constexpr const char* UtilsFolder = "QV_Utils";
inline constexpr const char* BayerFolder = "BAYER\\";
inline constexpr const char* BradleyFolder = "BRADLEY\\";
inline constexpr const char* EphemFolder = "EPHEM";  // the outside ephemeris routine's data
inline constexpr const char* KnowledgeFolder = "AstroKnowlDB\\";
// The symbol font file, in the program folder itself.
inline constexpr const char* SymbolFontFileName = "CorvaFont.ttf";

// The data folders the program makes in the program folder where they are missing, at every
// start: those above that windows read or write (EPHEM belongs to the outside ephemeris
// routine, which the program does not use).
inline constexpr std::array<const char*, 19> ProgramDataFolders = {
    DynFolder,       SolutionsFolder,     SolutionsDocFolder,  LibFolder,
    LibDocFolder,    IniFolder,           HelpFolder,          TimeSetFolder,
    ReportsFolder,   TempFolderName,      PortfolioFolder,     PortfolioDataFolder,
    PortfolioReportsFolder, NeuralNetFolder, NeuralNetDocFolder, UtilsFolder,
    BayerFolder,     BradleyFolder,       KnowledgeFolder};

// Makes every folder of ProgramDataFolders that the program folder lacks (a folder already
// there in another spelling, "INI" for "Ini", is kept and counts). False when one cannot be
// made.
bool MakeProgramFolders();

// The program folder (platform::ProgramRoot) with Sub appended, "\" read as "/", each part
// matched case-insensitively against existing folders (a missing part keeps the spelling
// given); the result always ends with one "/". ProgramFolder("") is the program folder itself,
// ProgramFolder("DYN\\") is "<root>/DYN/". Creates nothing.
std::string ProgramFolder(std::string_view Sub = {});

// The names (without folder) of the two main settings files: "Quarvel_ini1b_0.ini" and
// "QV_StockIndex1_0.ini".
std::string MainIniFileName();
std::string StockIndexIniFileName();

// ---------------------------------------------------------------------------------------------
// Files

// True when the file exists and may not be written: its owner has no write permission, or this
// process cannot write it. False for a missing file. Callers test a file with it before
// overwriting it.
bool IsReadOnlyFile(const std::string& FileName);
// The same as the warning callers need: success for a missing or writable file, otherwise
// ReadOnlyFileCode with "The file <FileName> is read only!" (shown in a box with an empty
// caption).
inline constexpr int ReadOnlyFileCode = 5;
Outcome CheckNotReadOnly(const std::string& FileName);

// Deletes the file when it exists; any failure is ignored.
void EraseFile(const std::string& FileName);

// ---------------------------------------------------------------------------------------------
// Glyph font settings as text

// "F_Ch:<Ch>,F_Size:<Size>,F_Color:<Color>" then ",fsBold" and ",fsItalic" as set.
std::string FontToText(const FontSpec& Font);

// Reads the text of FontToText over Default: Default's values where the text says nothing, the
// style bits only from the text (when it is not empty), the face name always "CorvaFont". Items
// are separated by ","; a number that does not read (or does not fit its field) keeps Default's
// value for that item and the rest of the text is still read; a character code 0 becomes
// Default's.
FontSpec TextToFont(std::string_view S, const FontSpec& Default);

// ---------------------------------------------------------------------------------------------
// HTML reports

// The product's name and web address, as the report heading links them.
inline constexpr const char* ProductName = "Quarvel";
inline constexpr const char* ProductWebAddress = "https://quarvel.example.org";

// The heading line that opens every generated report: the moment of creation (dd.MM.yyyy
// hh:mm:ss), a link to the product's web address and the product's name.
std::string HtmlReportHeader(const QDateTime& Created = QDateTime::currentDateTime());

// ---------------------------------------------------------------------------------------------
// Code pages of older data files (bytes in, bytes out; not UTF-8)

// Code page 866 to Windows-1251 and back, byte by byte; characters without a counterpart become
// blanks. Used for the older chart database files.
std::string DosToWin(std::string_view S);
std::string WinToDos(std::string_view S);

// ---------------------------------------------------------------------------------------------
// Chart notes

// Lines := the note's text split at CR (empty pieces skipped); Name := its title cut to MaxLen
// characters.
void NoteToLines(const NoteRecord& Note, std::vector<std::string>& Lines, std::string& Name,
                 int MaxLen);
// Text := every line followed by CR, cut to 69 characters; Title := Name cut to 70 characters.
void LinesToNote(const std::vector<std::string>& Lines, std::string_view Name, NoteRecord& Note);

// ---------------------------------------------------------------------------------------------
// One imported price bar

class TSData {
public:
  int16_t Year = 0, Month = 0, Day = 0;
  Real48 Open, High, Low, Close, Volume, OpenInterest;
  double Time = MissingValue;  // decimal hours; MissingValue when the bar has no time of day

  // The bar's moment on the time scale; 0h when it has no time of day.
  double GetT() const;
};

// ---------------------------------------------------------------------------------------------
// Start-up tables

// Short weekday names, index 1..7 with 1 = Sunday (index 0 unused).
inline constexpr std::array<std::string_view, 8> ShortDayNames = {"",   "Вс", "Пн", "Вт",
                                                                  "Ср", "Чт", "Пт", "Сб"};

// The speeds of slots 0..14 handed to the wheel drawing when a wheel is drawn from bare
// positions: none known.
inline constexpr std::array<double, 15> BareWheelSpeeds = {
    MissingValue, MissingValue, MissingValue, MissingValue, MissingValue,
    MissingValue, MissingValue, MissingValue, MissingValue, MissingValue,
    MissingValue, MissingValue, MissingValue, MissingValue, MissingValue};

}  // namespace foundation

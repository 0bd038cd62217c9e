#pragma once
// The option arrays: the astrological and display settings kept in memory for the whole run
// (wheel colours and orientation, the calculation options, the rulership tables, the active
// aspects, the orb vectors, the default object flags of charts 1 and 2), moved between memory
// and an ini file group by group. Beside them the system options (window scale, the last save
// place of the chart-data dialog, the orb-figure settings, the computer's location) and the
// glyph fonts, kept in two files of the system folder shared with the companion program.
//
// The records are program state (the program block owns them); the loaders and savers take the
// ones they move as an OptionRecords. Records read elsewhere live with their lowest reader:
// astro::CalcOptionsRecord (with the sidereal mode), astro::AspectDefinitionsRecord,
// foundation::RulershipTablesRecord, foundation::DateOptions and foundation::GlyphSettings.

#include <array>
#include <cstdint>
#include <string>

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "foundation/chart_record.h"
#include "foundation/colour.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/object_set.h"
#include "foundation/outcome.h"
#include "foundation/rulerships.h"

namespace chartdata {

// ---------------------------------------------------------------------------------------------
// Option groups

// The groups to move: a set whose members name them. Other members select nothing.
using OptionGroups = foundation::ObjectSet;
inline constexpr int GroupDisplay = 0;        // DOCUMENT_DESIGNER, ZODIAC, ASPECTS, OPTIONS
inline constexpr int GroupCalculation = 1;    // CALCULATION, OPTIONS
inline constexpr int GroupPlaceAndFlags = 2;  // TIME_ZONE, AST1, AST2
inline constexpr int GroupSavedCharts = 3;    // AST1..AST3, only while AutoSave_Natal_Chart
inline constexpr int GroupWheelColours = 25;  // ZODIAC colours alone

// The option-array files in the program folder.
inline constexpr const char* OptionArraysFileName = "VezevoZezavor2_O1_39RE1.ini";
inline constexpr const char* WheelColoursFileName = "Corvane8_V3_39AV1.ini";
// The system and font files in the system folder (full paths).
std::string SystemOptionsFileName();  // "Corva_System_39V1.ini"
std::string FontOptionsFileName();    // "Corva_Font_v1_39AV1.ini"

// ---------------------------------------------------------------------------------------------
// Display options (group 0)

// Colours are blue-green-red values (red in the low byte).
using foundation::Rgb;

struct WheelColoursRecord {
  int32_t ColorsColor_SkyColor = Rgb(255, 255, 255);        // background of the wheel
  int32_t ColorsColor_Circle = 0;                           // circles
  int32_t ColorsColor_Deg_Metka = 0;                        // degree marks
  int32_t ColorsColor_PLanets_Metka_Chart1 = Rgb(255, 0, 0);  // object marks, inner chart
  int32_t ColorsColor_PLanets_Metka_Chart2 = Rgb(0, 0, 255);  // object marks, outer chart
  int32_t Color_Second_Wheel_Filler = Rgb(248, 240, 255);   // fill of the second ring
  // The element colours: sign n is filled with ZodiacColor[(n - 1) mod 4] when elements are
  // drawn (keys ColorsColor_ZodiacColor1..4).
  std::array<int32_t, 4> ZodiacColor = {Rgb(230, 204, 255), Rgb(168, 81, 255),
                                        Rgb(248, 240, 255), Rgb(202, 149, 255)};

  friend bool operator==(const WheelColoursRecord&, const WheelColoursRecord&) = default;
};

// The orb vectors: row 0 harmonic 1, row 1 harmonics above 1; column i the coordinate kind i
// (0..10). A natal value of -1 marks the cell whose orbs come from the aspect-by-object table.
// Edited in the Orbs dialog and stored; no computation reads them.
inline constexpr int OrbVectorColumns = 11;
using OrbVectorTable = std::array<std::array<double, OrbVectorColumns>, 2>;
struct OrbVectorsRecord {
  OrbVectorTable Natal;
  OrbVectorTable Synastry;

  friend bool operator==(const OrbVectorsRecord&, const OrbVectorsRecord&) = default;
};
OrbVectorsRecord DefaultOrbVectors();

// The display options of group 0 (the date order of the group is foundation::DateOptions).
struct DisplayOptionsRecord {
  WheelColoursRecord WheelColours;
  bool DocDesigner_Use_Printer = true;  // kept and written back
  uint8_t Det_0_12_or_0_24 = 0;         // time-of-day entry: 0 "0..12" with AM/PM, 1 "0..24"
  bool Left_Right_Circle = true;        // wheel orientation
  bool Relative_Asc = true;
  bool Draw_Elements = true;            // fill the signs with the element colours
  bool Draw_Info_In_Screen = true;      // kept and written back
  bool Point_Intercepted_Sign = false;  // kept and written back
  bool Point_Intercepted_House = false; // read by the wheel drawing
  OrbVectorsRecord OrbVectors = DefaultOrbVectors();

  friend bool operator==(const DisplayOptionsRecord&, const DisplayOptionsRecord&) = default;
};

// ---------------------------------------------------------------------------------------------
// System options (the system file)

// The orb-strength shape settings of the event engine.
struct OrbFigureRecord {
  uint8_t OrbFigureKind = 1;
  double OrbFigureExpCoef = 2.7;
  bool OrbFigureExpEqZero = true;

  friend bool operator==(const OrbFigureRecord&, const OrbFigureRecord&) = default;
};

struct SystemOptionsRecord {
  // "Scale_Font_To": windows derived from the scaling base windows open this many percent of
  // their designed size.
  uint8_t WindowScalePercent = 100;
  char D_Data_SaveDrive = ' ';             // last drive of the chart-data dialog, blank if none
  std::string D_Data_SaveDirectory;        // its last folder
  std::string D_Data_SaveFileN;            // its last chart file
  int32_t D_Data_ListBox1ItemIndex = 0;    // its last list choice
  OrbFigureRecord OrbFigure;
  // The computer's location: zone (packed hours), latitude and longitude (packed degrees), place.
  double Location_DGreen = 3.0;
  double Location_Lat = 55.45;
  double Location_Long = 37.35;
  std::string Location_Place = "Москва";  // at most 78 characters
  // The tracking lines and cross-hairs of the charts (not stored in the file).
  bool TrackLineOption = true;

  friend bool operator==(const SystemOptionsRecord&, const SystemOptionsRecord&) = default;
};

// ---------------------------------------------------------------------------------------------
// The records the option files move: the program state's own, by reference. The loaders fill
// them; the savers only read them.

struct OptionRecords {
  astro::CalcOptionsRecord& Calc;
  astro::AspectDefinitionsRecord& Aspects;
  foundation::RulershipTablesRecord& Rulerships;
  foundation::GlyphSettings& Glyphs;
  foundation::DateOptions& Dates;
  DisplayOptionsRecord& Display;
  SystemOptionsRecord& System;
  // Charts 1..3: their place and object flags (group 2) and their headers (group 3).
  foundation::ChartTableArray& Charts;
};

// Every record the option files, the orb file and the font file move, each at its default, with
// the chart table as the program starts it, held together for code that stands alone (a test, a
// fuzz harness). The program keeps its own in the program state.
struct OptionRecordSet {
  OptionRecordSet() { foundation::InitChartTable(charts); }

  astro::CalcOptionsRecord calc;
  astro::AspectDefinitionsRecord aspects;
  foundation::RulershipTablesRecord rulerships;
  foundation::GlyphSettings glyphs;
  foundation::DateOptions dates;
  DisplayOptionsRecord display;
  SystemOptionsRecord system;
  foundation::ChartTableArray charts;

  OptionRecords Records() {
    return {calc, aspects, rulerships, glyphs, dates, display, system, charts};
  }
};

// ---------------------------------------------------------------------------------------------
// Operations

// Reads the keys of every group in Groups from FileName (a full path) into Records, each with the
// value in memory as its default.
void LoadOptionArrays(const std::string& FileName, const OptionGroups& Groups,
                      const OptionRecords& Records);
// Writes the keys of every group in Groups from Records into FileName; the file's other keys
// stay. The failure when the file cannot be written.
foundation::Outcome SaveOptionArrays(const std::string& FileName, const OptionGroups& Groups,
                                     const OptionRecords& Records);

// Reads the system options and the glyph fonts (aspects 1..MaxNumAspects), then rebuilds the
// glyph tables.
void LoadSystemAndFontOptions(const OptionRecords& Records);
// Reads the fonts of the added aspects 25..MaxNumAspects once the orb file has defined them:
// size and style come from the font file, character and colour stay the orb file's.
void LoadAddedAspectFonts(const OptionRecords& Records);
// Writes the system options and the glyph fonts (aspects 1..MaxNumAspects). Only these keys are
// updated: the files are shared with the companion program and keep everything else. Both are
// written even when the first fails; the first failure is returned.
foundation::Outcome SaveSystemAndFontOptions(const OptionRecords& Records);

// Start-up: system and font options, the option arrays, the wheel colours, the orb file, the
// fonts of added aspects; then the house system is set to 0 and object flags 10..14 of chart 1
// are cleared. Giving chart 1 its default header is the caller's, and so is showing the orb
// file's warning (LoadOrbFile), which this answers.
foundation::Outcome LoadOptionsAtStartup(const OptionRecords& Records);
// Shut-down: the option arrays, the orb file, the wheel colours, the system and font options;
// every file is written, and the first failure is returned.
foundation::Outcome SaveOptionsAtShutdown(const OptionRecords& Records);

}  // namespace chartdata

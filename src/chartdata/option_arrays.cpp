#include "chartdata/option_arrays.h"

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "chartdata/ini_binder.h"
#include "chartdata/orb_file.h"
#include "chartdata/rulership_file.h"
#include "foundation/chart_record.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "foundation/rulerships.h"
#include "foundation/spec_ini_file.h"
#include "foundation/time_scale.h"
#include "foundation/window_scale.h"

namespace chartdata {

WheelColoursRecord WheelColours;
bool DocDesigner_Use_Printer = true;
uint8_t Det_0_12_or_0_24 = 0;
bool Left_Right_Circle = true;
bool Relative_Asc = true;
bool Draw_Elements = true;
bool Draw_Info_In_Screen = true;
bool Point_Intercepted_Sign = false;
bool Point_Intercepted_House = false;

OrbVectorsRecord DefaultOrbVectors() {
  constexpr std::array<double, OrbVectorColumns> kRow = {2, 0.1, 2, 1, 2, 2, 2, 2, 2, 2, 1};
  OrbVectorsRecord v;
  v.Natal = {kRow, kRow};
  v.Natal[0][0] = -1;
  v.Synastry = {kRow, kRow};
  return v;
}
OrbVectorsRecord OrbVectors = DefaultOrbVectors();

char D_Data_SaveDrive = ' ';
std::string D_Data_SaveDirectory;
std::string D_Data_SaveFileN;
int32_t D_Data_ListBox1ItemIndex = 0;
uint8_t OrbFifure_Kind = 1;
double OrbFifure_DefaultExpCoof = 2.7;
bool OrbFigure_ForExpEqZero = true;
double Location_DGreen = 3.0;
double Location_Lat = 55.45;
double Location_Long = 37.35;
std::string Location_Place = "Москва";

namespace {

// Several files are saved whatever happens to one of them; the first failure is the one told.
void KeepFirstFailure(foundation::Outcome& result, foundation::Outcome next) {
  if (result.ok()) result = std::move(next);
}

constexpr int kPathChars = 81;
constexpr int kPlaceChars = 78;

std::string Num(int n) { return std::to_string(n); }

std::string InSystemFolder(const char* name) {
  std::string folder;
  foundation::WindowsFolder(folder);
  return folder + "/" + name;
}

void BindWheelColours(IniBinder& io) {
  WheelColoursRecord& c = WheelColours;
  io.Integer("ZODIAC", "ColorsColor_SkyColor", c.ColorsColor_SkyColor);
  io.Integer("ZODIAC", "ColorsColor_Circle", c.ColorsColor_Circle);
  io.Integer("ZODIAC", "ColorsColor_Deg_Metka", c.ColorsColor_Deg_Metka);
  io.Integer("ZODIAC", "ColorsColor_PLanets_Metka_Chart1", c.ColorsColor_PLanets_Metka_Chart1);
  io.Integer("ZODIAC", "ColorsColor_PLanets_Metka_Chart2", c.ColorsColor_PLanets_Metka_Chart2);
  io.Integer("ZODIAC", "Color_Second_Wheel_Filler", c.Color_Second_Wheel_Filler);
  for (int n = 0; n < 4; ++n)
    io.Integer("ZODIAC", "ColorsColor_ZodiacColor" + Num(n + 1), c.ZodiacColor[n]);
}

void BindDisplay(IniBinder& io) {
  io.Bool("DOCUMENT_DESIGNER", "DocDesigner_Use_Printer", DocDesigner_Use_Printer);
  io.Integer("ZODIAC", "Det_0_12_or_0_24", Det_0_12_or_0_24);
  io.Bool("ZODIAC", "Left_Right_Circle", Left_Right_Circle);
  io.Bool("ZODIAC", "Relative_Asc", Relative_Asc);
  io.Bool("ZODIAC", "Draw_Elements", Draw_Elements);
  BindWheelColours(io);
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < OrbVectorColumns; ++i) {
      const std::string cell = Num(r) + "_" + Num(i);
      io.Real("ASPECTS", "Natal_OrbV_" + cell, OrbVectors.Natal[r][i]);
      io.Real("ASPECTS", "Synastry_OrbV_" + cell, OrbVectors.Synastry[r][i]);
    }
  io.Integer("OPTIONS", "TimeStyle", foundation::DateOrder);
  io.Bool("OPTIONS", "Draw_Info_In_Screen", Draw_Info_In_Screen);
  io.Bool("OPTIONS", "Point_Intercepted_Sign", Point_Intercepted_Sign);
  io.Bool("OPTIONS", "Point_Intercepted_House", Point_Intercepted_House);
}

void BindCalculation(IniBinder& io) {
  BindRulerships(io, "CALCULATION", foundation::RulershipTables);
  astro::CalcOptionsRecord& o = astro::CalcOptions;
  const std::string calc = "CALCULATION";
  io.Integer(calc, "House_System", o.House_System);
  io.Integer(calc, "Helio_Cusps", o.Helio_Cusps);
  io.Integer(calc, "Aspects_Order", o.Aspects_Order);
  io.Bool(calc, "Aspects_Order_Apply_First", o.Aspects_Order_Apply_First);
  io.Integer(calc, "Aspects_Apply_Width", o.Aspects_Apply_Width);
  io.Integer(calc, "Aspects_Separate_Width", o.Aspects_Separate_Width);
  io.Integer(calc, "AutoScanning_DT", o.AutoScanning_DT);
  io.Bool(calc, "Pars_UseDayNight", o.Pars_UseDayNight);
  io.Real(calc, "DeclinationOrbis", o.DeclinationOrbis);
  io.Bool(calc, "Paralaks_Detect", o.Paralaks_Detect);
  io.Bool(calc, "Use_V_Light", o.Use_V_Light);
  io.Bool(calc, "Mean_Moon_Node", o.Mean_Moon_Node);
  io.Bool(calc, "AutoSave_Natal_Chart", o.AutoSave_Natal_Chart);
  io.Integer(calc, "CurrentSiderialMode", foundation::CurrentSiderialMode);
  io.String(calc, "Swess_Path", o.Swess_Path, kPathChars);
  io.String(calc, "Swess_Path_Add", o.Swess_Path_Add, kPathChars);
  io.Integer(calc, "Use_Swiss_Ephem_Status", o.Use_Swiss_Ephem_Status);
  io.Integer(calc, "Mundane_Second_Chart_Status", o.Mundane_Second_Chart_Status);
  io.Integer(calc, "Algorithm_Calculate_White_Moon", o.Algorithm_Calculate_White_Moon);
  io.Integer("OPTIONS", "Rising_Algorithm_Kind", o.Rising_Algorithm_Kind);
  io.Bool("OPTIONS", "Rising_Algorithm_Use_Refraction", o.Rising_Algorithm_Use_Refraction);
  io.Set(calc, "Aspects_Set", o.Aspects_Set);
}

void BindPlaceAndFlags(IniBinder& io) {
  foundation::ChartRecord& chart1 = foundation::ChartTable[foundation::ChartNatal];
  if (io.Writing()) {
    // Stored for the companion program; reading them changes nothing.
    std::string place = chart1.Place.str();
    io.Real("TIME_ZONE", "DefaultDGreen", chart1.Zone);
    io.Real("TIME_ZONE", "DefaultLat", chart1.Latitude);
    io.Real("TIME_ZONE", "DefaultLong", chart1.Longitude);
    io.String("TIME_ZONE", "DefaultPlace", place);
  }
  io.Flags("AST1", "AST1_MASKA", chart1.ObjectFlags);
  io.Flags("AST2", "AST2_MASKA", foundation::ChartTable[foundation::ChartSecond].ObjectFlags);
}

void BindChartFields(IniBinder& io, const std::string& section, foundation::ChartRecord& c,
                     bool withDate) {
  if (withDate) {
    std::string name = c.Name.str();
    io.String(section, "AstName", name);
    c.Name = name;
    io.Integer(section, "IYear", c.Year);
    io.Integer(section, "IMonth", c.Month);
    io.Integer(section, "IDay", c.Day);
  }
  // The event chart's time is written for the companion program but not read back.
  if (withDate || io.Writing()) io.Real(section, "DHNatal", c.LocalTime);
  io.Real(section, "DLatitude", c.Latitude);
  io.Real(section, "DLongitude", c.Longitude);
  io.Real(section, "DGreen", c.Zone);
  io.Real(section, "DHeight", c.Height);
  std::string place = c.Place.str();
  io.String(section, "Place", place, kPlaceChars);
  c.Place = place;
}

void BindSavedCharts(IniBinder& io) {
  if (!astro::CalcOptions.AutoSave_Natal_Chart) return;
  BindChartFields(io, "AST1", foundation::ChartTable[foundation::ChartNatal], true);
  BindChartFields(io, "AST2", foundation::ChartTable[foundation::ChartSecond], true);
  BindChartFields(io, "AST3", foundation::ChartTable[foundation::ChartEvent], false);
}

void BindOptionArrays(IniBinder& io, const OptionGroups& groups) {
  if (groups.Contains(GroupDisplay)) BindDisplay(io);
  if (groups.Contains(GroupCalculation)) BindCalculation(io);
  if (groups.Contains(GroupPlaceAndFlags)) BindPlaceAndFlags(io);
  if (groups.Contains(GroupSavedCharts)) BindSavedCharts(io);
  if (groups.Contains(GroupWheelColours)) BindWheelColours(io);
}

void BindSystemOptions(IniBinder& io) {
  io.Integer("OPTIONS", "Scale_Font_To", foundation::WindowScalePercent);
  std::string drive(1, D_Data_SaveDrive);
  io.String("OPTIONS", "D_Data_SaveDrive", drive);
  if (io.Reading()) D_Data_SaveDrive = drive.size() == 1 ? drive[0] : ' ';
  io.String("OPTIONS", "D_Data_SaveDirectory", D_Data_SaveDirectory, 0, std::string());
  io.String("OPTIONS", "D_Data_SaveFileN", D_Data_SaveFileN, 0, std::string());
  io.Integer("OPTIONS", "D_Data_ListBox1ItemIndex", D_Data_ListBox1ItemIndex, 0);
  io.Integer("OPTIONS", "OrbFifure_Kind", OrbFifure_Kind);
  io.Real("OPTIONS", "OrbFifure_DefaultExpCoof", OrbFifure_DefaultExpCoof);
  io.Bool("OPTIONS", "OrbFigure_ForExpEqZero", OrbFigure_ForExpEqZero);
  io.Real("COMPUTER_LOCATION", "Location_DGreen", Location_DGreen);
  io.Real("COMPUTER_LOCATION", "Location_Lat", Location_Lat);
  io.Real("COMPUTER_LOCATION", "Location_Long", Location_Long);
  io.String("COMPUTER_LOCATION", "Location_Place", Location_Place, kPlaceChars);
}

// One glyph font in the FontSpec text form, the font in memory as default.
void BindFont(IniBinder& io, const std::string& key, foundation::FontSpec& font) {
  if (io.Writing()) {
    io.Ini().WriteString("ZODIAC", key, foundation::FontToText(font));
  } else if (io.Ini().ValueExists("ZODIAC", key)) {
    font = foundation::TextToFont(io.Ini().ReadString("ZODIAC", key, ""), font);
  }
}

void BindFonts(IniBinder& io, int firstAspect) {
  if (firstAspect == 1) {
    for (int n = 0; n < foundation::NumObjectSlots; ++n)
      BindFont(io, "ObjectFonts" + Num(n), foundation::ObjectFontSpecs[n]);
    for (int n = 1; n <= foundation::NumSigns; ++n)
      BindFont(io, "ZodiacFonts" + Num(n), foundation::SignFontSpecs[n]);
  }
  const int last = std::min(foundation::MaxNumAspects, foundation::MaxAspects);
  for (int k = firstAspect; k <= last; ++k)
    BindFont(io, "AspectFonts" + Num(k), foundation::AspectFontSpecs[k]);
}

}  // namespace

std::string SystemOptionsFileName() { return InSystemFolder("Corva_System_39V1.ini"); }
std::string FontOptionsFileName() { return InSystemFolder("Corva_Font_v1_39AV1.ini"); }

void LoadOptionArrays(const std::string& FileName, const OptionGroups& Groups) {
  foundation::TSpecIniFile ini(FileName);
  IniBinder io(ini, IniBinder::Mode::Read);
  BindOptionArrays(io, Groups);
}

foundation::Outcome SaveOptionArrays(const std::string& FileName, const OptionGroups& Groups) {
  foundation::TSpecIniFile ini(FileName);
  IniBinder io(ini, IniBinder::Mode::Write);
  BindOptionArrays(io, Groups);
  return io.Finish();
}

void LoadSystemAndFontOptions() {
  {
    foundation::TSpecIniFile ini(SystemOptionsFileName());
    IniBinder io(ini, IniBinder::Mode::Read);
    BindSystemOptions(io);
  }
  {
    foundation::TSpecIniFile ini(FontOptionsFileName());
    IniBinder io(ini, IniBinder::Mode::Read);
    BindFonts(io, 1);
  }
  foundation::InitGlyphTables();
}

void LoadAddedAspectFonts() {
  foundation::TSpecIniFile ini(FontOptionsFileName());
  IniBinder io(ini, IniBinder::Mode::Read);
  const int last = std::min(foundation::MaxNumAspects, foundation::MaxAspects);
  for (int k = astro::BuiltInAspectCount + 1; k <= last; ++k) {
    foundation::FontSpec& font = foundation::AspectFontSpecs[k];
    const uint16_t ch = font.Ch;
    const int32_t color = font.Color;
    BindFont(io, "AspectFonts" + Num(k), font);
    font.Ch = ch;
    font.Color = color;
  }
  foundation::InitGlyphTables();
}

foundation::Outcome SaveSystemAndFontOptions() {
  foundation::Outcome result;
  {
    foundation::TSpecIniFile ini(SystemOptionsFileName());
    IniBinder io(ini, IniBinder::Mode::Write);
    BindSystemOptions(io);
    KeepFirstFailure(result, io.Finish());
  }
  {
    foundation::TSpecIniFile ini(FontOptionsFileName());
    IniBinder io(ini, IniBinder::Mode::Write);
    BindFonts(io, 1);
    KeepFirstFailure(result, io.Finish());
  }
  return result;
}

foundation::Outcome LoadOptionsAtStartup() {
  LoadSystemAndFontOptions();
  LoadOptionArrays(foundation::ProgramFolder() + OptionArraysFileName,
                   {GroupDisplay, GroupCalculation, GroupPlaceAndFlags});
  LoadOptionArrays(foundation::ProgramFolder() + WheelColoursFileName, {GroupWheelColours});
  foundation::Outcome orbs = LoadOrbFile(foundation::ProgramFolder() + DefaultOrbFileName);
  LoadAddedAspectFonts();
  astro::CalcOptions.House_System = 0;
  for (int slot = 10; slot <= 14; ++slot)
    foundation::ChartTable[foundation::ChartNatal].ObjectFlags[slot] = foundation::ObjectNotWanted;
  return orbs;
}

foundation::Outcome SaveOptionsAtShutdown() {
  foundation::Outcome result =
      SaveOptionArrays(foundation::ProgramFolder() + OptionArraysFileName,
                       {GroupDisplay, GroupCalculation, GroupPlaceAndFlags});
  KeepFirstFailure(result, SaveOrbFile(foundation::ProgramFolder() + DefaultOrbFileName));
  KeepFirstFailure(result, SaveOptionArrays(foundation::ProgramFolder() + WheelColoursFileName,
                                            {GroupWheelColours}));
  KeepFirstFailure(result, SaveSystemAndFontOptions());
  return result;
}

}  // namespace chartdata

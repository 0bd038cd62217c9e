#include "chartdata/option_arrays.h"

#include "chartdata/ini_binder.h"
#include "chartdata/orb_file.h"
#include "chartdata/rulership_file.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"

namespace chartdata {

OrbVectorsRecord DefaultOrbVectors() {
  constexpr std::array<double, OrbVectorColumns> kRow = {2, 0.1, 2, 1, 2, 2, 2, 2, 2, 2, 1};
  OrbVectorsRecord v;
  v.Natal = {kRow, kRow};
  v.Natal[0][0] = -1;
  v.Synastry = {kRow, kRow};
  return v;
}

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

void BindWheelColours(IniBinder& io, WheelColoursRecord& c) {
  io.Integer("ZODIAC", "ColorsColor_SkyColor", c.ColorsColor_SkyColor);
  io.Integer("ZODIAC", "ColorsColor_Circle", c.ColorsColor_Circle);
  io.Integer("ZODIAC", "ColorsColor_Deg_Metka", c.ColorsColor_Deg_Metka);
  io.Integer("ZODIAC", "ColorsColor_PLanets_Metka_Chart1", c.ColorsColor_PLanets_Metka_Chart1);
  io.Integer("ZODIAC", "ColorsColor_PLanets_Metka_Chart2", c.ColorsColor_PLanets_Metka_Chart2);
  io.Integer("ZODIAC", "Color_Second_Wheel_Filler", c.Color_Second_Wheel_Filler);
  for (int n = 0; n < 4; ++n)
    io.Integer("ZODIAC", "ColorsColor_ZodiacColor" + Num(n + 1), c.ZodiacColor[n]);
}

void BindDisplay(IniBinder& io, DisplayOptionsRecord& d, foundation::DateOptions& dates) {
  io.Bool("DOCUMENT_DESIGNER", "DocDesigner_Use_Printer", d.DocDesigner_Use_Printer);
  io.Integer("ZODIAC", "Det_0_12_or_0_24", d.Det_0_12_or_0_24);
  io.Bool("ZODIAC", "Left_Right_Circle", d.Left_Right_Circle);
  io.Bool("ZODIAC", "Relative_Asc", d.Relative_Asc);
  io.Bool("ZODIAC", "Draw_Elements", d.Draw_Elements);
  BindWheelColours(io, d.WheelColours);
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < OrbVectorColumns; ++i) {
      const std::string cell = Num(r) + "_" + Num(i);
      io.Real("ASPECTS", "Natal_OrbV_" + cell, d.OrbVectors.Natal[r][i]);
      io.Real("ASPECTS", "Synastry_OrbV_" + cell, d.OrbVectors.Synastry[r][i]);
    }
  io.Integer("OPTIONS", "TimeStyle", dates.DateOrder);
  io.Bool("OPTIONS", "Draw_Info_In_Screen", d.Draw_Info_In_Screen);
  io.Bool("OPTIONS", "Point_Intercepted_Sign", d.Point_Intercepted_Sign);
  io.Bool("OPTIONS", "Point_Intercepted_House", d.Point_Intercepted_House);
}

void BindCalculation(IniBinder& io, const OptionRecords& records) {
  BindRulerships(io, "CALCULATION", records.Rulerships);
  astro::CalcOptionsRecord& o = records.Calc;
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
  io.Integer(calc, "CurrentSiderialMode", o.CurrentSiderialMode);
  io.String(calc, "Swess_Path", o.Swess_Path, kPathChars);
  io.String(calc, "Swess_Path_Add", o.Swess_Path_Add, kPathChars);
  io.Integer(calc, "Use_Swiss_Ephem_Status", o.Use_Swiss_Ephem_Status);
  io.Integer(calc, "Mundane_Second_Chart_Status", o.Mundane_Second_Chart_Status);
  io.Integer(calc, "Algorithm_Calculate_White_Moon", o.Algorithm_Calculate_White_Moon);
  io.Integer("OPTIONS", "Rising_Algorithm_Kind", o.Rising_Algorithm_Kind);
  io.Bool("OPTIONS", "Rising_Algorithm_Use_Refraction", o.Rising_Algorithm_Use_Refraction);
  io.Set(calc, "Aspects_Set", o.Aspects_Set);
}

void BindPlaceAndFlags(IniBinder& io, foundation::ChartTableArray& charts) {
  foundation::ChartRecord& chart1 = charts[foundation::ChartNatal];
  if (io.Writing()) {
    // Stored for the companion program; reading them changes nothing.
    std::string place = chart1.Place.str();
    io.Real("TIME_ZONE", "DefaultDGreen", chart1.Zone);
    io.Real("TIME_ZONE", "DefaultLat", chart1.Latitude);
    io.Real("TIME_ZONE", "DefaultLong", chart1.Longitude);
    io.String("TIME_ZONE", "DefaultPlace", place);
  }
  io.Flags("AST1", "AST1_MASKA", chart1.ObjectFlags);
  io.Flags("AST2", "AST2_MASKA", charts[foundation::ChartSecond].ObjectFlags);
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

void BindSavedCharts(IniBinder& io, const OptionRecords& records) {
  if (!records.Calc.AutoSave_Natal_Chart) return;
  foundation::ChartTableArray& charts = records.Charts;
  BindChartFields(io, "AST1", charts[foundation::ChartNatal], true);
  BindChartFields(io, "AST2", charts[foundation::ChartSecond], true);
  BindChartFields(io, "AST3", charts[foundation::ChartEvent], false);
}

void BindOptionArrays(IniBinder& io, const OptionGroups& groups, const OptionRecords& records) {
  if (groups.Contains(GroupDisplay)) BindDisplay(io, records.Display, records.Dates);
  if (groups.Contains(GroupCalculation)) BindCalculation(io, records);
  if (groups.Contains(GroupPlaceAndFlags)) BindPlaceAndFlags(io, records.Charts);
  if (groups.Contains(GroupSavedCharts)) BindSavedCharts(io, records);
  if (groups.Contains(GroupWheelColours)) BindWheelColours(io, records.Display.WheelColours);
}

void BindSystemOptions(IniBinder& io, SystemOptionsRecord& o) {
  io.Integer("OPTIONS", "Scale_Font_To", o.WindowScalePercent);
  std::string drive(1, o.D_Data_SaveDrive);
  io.String("OPTIONS", "D_Data_SaveDrive", drive);
  if (io.Reading()) o.D_Data_SaveDrive = drive.size() == 1 ? drive[0] : ' ';
  io.String("OPTIONS", "D_Data_SaveDirectory", o.D_Data_SaveDirectory, 0, std::string());
  io.String("OPTIONS", "D_Data_SaveFileN", o.D_Data_SaveFileN, 0, std::string());
  io.Integer("OPTIONS", "D_Data_ListBox1ItemIndex", o.D_Data_ListBox1ItemIndex, 0);
  OrbFigureRecord& f = o.OrbFigure;
  io.Integer("OPTIONS", "OrbFifure_Kind", f.OrbFigureKind);
  io.Real("OPTIONS", "OrbFifure_DefaultExpCoof", f.OrbFigureExpCoef);
  io.Bool("OPTIONS", "OrbFigure_ForExpEqZero", f.OrbFigureExpEqZero);
  io.Real("COMPUTER_LOCATION", "Location_DGreen", o.Location_DGreen);
  io.Real("COMPUTER_LOCATION", "Location_Lat", o.Location_Lat);
  io.Real("COMPUTER_LOCATION", "Location_Long", o.Location_Long);
  io.String("COMPUTER_LOCATION", "Location_Place", o.Location_Place, kPlaceChars);
}

// One glyph font in the FontSpec text form, the font in memory as default.
void BindFont(IniBinder& io, const std::string& key, foundation::FontSpec& font) {
  if (io.Writing()) {
    io.Ini().WriteString("ZODIAC", key, foundation::FontToText(font));
  } else if (io.Ini().ValueExists("ZODIAC", key)) {
    font = foundation::TextToFont(io.Ini().ReadString("ZODIAC", key, ""), font);
  }
}

void BindFonts(IniBinder& io, foundation::GlyphSettings& glyphs, int aspectCount) {
  for (int n = 0; n < foundation::NumObjectSlots; ++n)
    BindFont(io, "ObjectFonts" + Num(n), glyphs.ObjectFontSpecs[n]);
  for (int n = 1; n <= foundation::NumSigns; ++n)
    BindFont(io, "ZodiacFonts" + Num(n), glyphs.SignFontSpecs[n]);
  const int last = std::min(aspectCount, foundation::MaxAspects);
  for (int k = 1; k <= last; ++k)
    BindFont(io, "AspectFonts" + Num(k), glyphs.AspectFontSpecs[k]);
}

}  // namespace

std::string SystemOptionsFileName() { return InSystemFolder("Corva_System_39V1.ini"); }
std::string FontOptionsFileName() { return InSystemFolder("Corva_Font_v1_39AV1.ini"); }

void LoadOptionArrays(const std::string& FileName, const OptionGroups& Groups,
                      const OptionRecords& Records) {
  foundation::TSpecIniFile ini(FileName);
  IniBinder io(ini, IniBinder::Mode::Read);
  BindOptionArrays(io, Groups, Records);
}

foundation::Outcome SaveOptionArrays(const std::string& FileName, const OptionGroups& Groups,
                                     const OptionRecords& Records) {
  foundation::TSpecIniFile ini(FileName);
  IniBinder io(ini, IniBinder::Mode::Write);
  BindOptionArrays(io, Groups, Records);
  return io.Finish();
}

void LoadSystemAndFontOptions(const OptionRecords& Records) {
  {
    foundation::TSpecIniFile ini(SystemOptionsFileName());
    IniBinder io(ini, IniBinder::Mode::Read);
    BindSystemOptions(io, Records.System);
  }
  {
    foundation::TSpecIniFile ini(FontOptionsFileName());
    IniBinder io(ini, IniBinder::Mode::Read);
    BindFonts(io, Records.Glyphs, Records.Aspects.MaxNumAspects);
  }
  Records.Glyphs.InitGlyphTables();
}

void LoadAddedAspectFonts(const OptionRecords& Records) {
  foundation::TSpecIniFile ini(FontOptionsFileName());
  IniBinder io(ini, IniBinder::Mode::Read);
  const int last = std::min(Records.Aspects.MaxNumAspects, foundation::MaxAspects);
  for (int k = astro::BuiltInAspectCount + 1; k <= last; ++k) {
    foundation::FontSpec& font = Records.Glyphs.AspectFontSpecs[k];
    const uint16_t ch = font.Ch;
    const int32_t color = font.Color;
    BindFont(io, "AspectFonts" + Num(k), font);
    font.Ch = ch;
    font.Color = color;
  }
  Records.Glyphs.InitGlyphTables();
}

foundation::Outcome SaveSystemAndFontOptions(const OptionRecords& Records) {
  foundation::Outcome result;
  {
    foundation::TSpecIniFile ini(SystemOptionsFileName());
    IniBinder io(ini, IniBinder::Mode::Write);
    BindSystemOptions(io, Records.System);
    KeepFirstFailure(result, io.Finish());
  }
  {
    foundation::TSpecIniFile ini(FontOptionsFileName());
    IniBinder io(ini, IniBinder::Mode::Write);
    BindFonts(io, Records.Glyphs, Records.Aspects.MaxNumAspects);
    KeepFirstFailure(result, io.Finish());
  }
  return result;
}

foundation::Outcome LoadOptionsAtStartup(const OptionRecords& Records) {
  LoadSystemAndFontOptions(Records);
  LoadOptionArrays(foundation::ProgramFolder() + OptionArraysFileName,
                   {GroupDisplay, GroupCalculation, GroupPlaceAndFlags}, Records);
  LoadOptionArrays(foundation::ProgramFolder() + WheelColoursFileName, {GroupWheelColours},
                   Records);
  foundation::Outcome orbs = LoadOrbFile(foundation::ProgramFolder() + DefaultOrbFileName, Records);
  LoadAddedAspectFonts(Records);
  Records.Calc.House_System = 0;
  for (int slot = 10; slot <= 14; ++slot)
    Records.Charts[foundation::ChartNatal].ObjectFlags[slot] = foundation::ObjectNotWanted;
  return orbs;
}

foundation::Outcome SaveOptionsAtShutdown(const OptionRecords& Records) {
  foundation::Outcome result =
      SaveOptionArrays(foundation::ProgramFolder() + OptionArraysFileName,
                       {GroupDisplay, GroupCalculation, GroupPlaceAndFlags}, Records);
  KeepFirstFailure(result,
                   SaveOrbFile(foundation::ProgramFolder() + DefaultOrbFileName, Records));
  KeepFirstFailure(result, SaveOptionArrays(foundation::ProgramFolder() + WheelColoursFileName,
                                            {GroupWheelColours}, Records));
  KeepFirstFailure(result, SaveSystemAndFontOptions(Records));
  return result;
}

}  // namespace chartdata

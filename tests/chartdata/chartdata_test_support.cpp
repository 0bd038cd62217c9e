#include "chartdata_test_support.h"

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "chartdata/option_arrays.h"
#include "foundation/chart_record.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/rulerships.h"
#include "foundation/time_scale.h"
#include "foundation/window_scale.h"
#include "support/test_support.h"

namespace chartdata_test {

std::string CopyFixture(const std::string& name, const std::string& relative) {
  return testing_support::WriteHomeFile(
      relative, testing_support::ReadFileBytes(testing_support::TestDataPath("chartdata/" + name)));
}

std::string CopyFixture(const std::string& name) { return CopyFixture(name, name); }

void ResetSettings() {
  using namespace chartdata;
  WheelColours = {};
  DocDesigner_Use_Printer = true;
  Det_0_12_or_0_24 = 0;
  Left_Right_Circle = Relative_Asc = Draw_Elements = Draw_Info_In_Screen = true;
  Point_Intercepted_Sign = Point_Intercepted_House = false;
  OrbVectors = DefaultOrbVectors();
  D_Data_SaveDrive = ' ';
  D_Data_SaveDirectory.clear();
  D_Data_SaveFileN.clear();
  D_Data_ListBox1ItemIndex = 0;
  OrbFifure_Kind = 1;
  OrbFifure_DefaultExpCoof = 2.7;
  OrbFigure_ForExpEqZero = true;
  Location_DGreen = 3.0;
  Location_Lat = 55.45;
  Location_Long = 37.35;
  Location_Place = "Москва";
  astro::CalcOptions = {};
  astro::ResetAspectDefinitions();
  foundation::RulershipTables = foundation::ModernRulerships();
  foundation::CurrentSiderialMode = 1;
  foundation::DateOrder = 0;
  foundation::WindowScalePercent = 100;
  foundation::ResetFontSpecs();
  foundation::InitGlyphTables();
  foundation::InitChartTable();
}

}  // namespace chartdata_test

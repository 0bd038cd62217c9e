#pragma once
// The calculation settings that the astronomical engine and the aspect finder read. The option
// files of the chart-data subsystem load and save them; the engine takes them as an argument and
// only reads them.

#include <cstdint>
#include <string>

#include "foundation/object_set.h"
#include "foundation/time_scale.h"

namespace astro {

struct CalcOptionsRecord {
  uint8_t House_System = 1;        // 0..11, see HouseSystemName
  uint8_t Helio_Cusps = 0;         // 0 missing, 1 cusp n at (n-1)*30, 2 geocentric copies
  uint8_t Aspects_Order = 0;       // order of found aspect lists
  bool Aspects_Order_Apply_First = true;  // kept and written back
  int32_t Aspects_Apply_Width = 3;        // kept and written back
  int32_t Aspects_Separate_Width = 1;     // kept and written back
  int32_t AutoScanning_DT = 1000;         // kept and written back
  bool Pars_UseDayNight = true;    // Part of Fortune swaps its formula at night
  double DeclinationOrbis = 1.0 / 6.0;  // orb of parallels, degrees
  bool Paralaks_Detect = false;    // topocentric positions
  bool Use_V_Light = true;         // apparent positions (light time and aberration)
  bool Mean_Moon_Node = false;     // false true node, true mean node
  bool AutoSave_Natal_Chart = true;
  int32_t CurrentSiderialMode = foundation::DefaultSiderealMode;  // 0..17, SiderealModeNames
  std::string Swess_Path = "c:\\Corvane\\ephe\\";  // at most 81 characters
  std::string Swess_Path_Add;      // at most 81 characters
  int32_t Use_Swiss_Ephem_Status = 0;  // 0 none, 1 Pluto outside 1897..2050, 2 all bodies
  int32_t Mundane_Second_Chart_Status = 0;  // kept and written back
  uint8_t Algorithm_Calculate_White_Moon = 1;  // 1 the linear White Moon formula
  uint8_t Rising_Algorithm_Kind = 1;
  bool Rising_Algorithm_Use_Refraction = true;
  foundation::ObjectSet Aspects_Set = foundation::ObjectSet{1, 2, 3, 4, 5};
  // How solar eclipses are sought ("Calculate Eclipse"): 0 for the chart's place, 1 anywhere on
  // the Earth (EclipseForPlace, EclipseAnywhere); any other value finds no eclipse.
  uint8_t EclipseMode = 1;
};

}  // namespace astro

#pragma once
// The folders of the outside ephemeris library: whether a folder holds data the library can
// use, the search of a folder tree for such folders, and the count of the asteroids it can
// compute.

#include <functional>
#include <string>

#include "astro/calc_options.h"
#include "astro/swiss_ephemeris.h"

namespace chartdata {

// The library's settings of the calculation options.
struct EphemerisSettings {
  int32_t Use_Swiss_Ephem_Status = 0;  // 0 not used, 1 for Pluto only, 2 used
  std::string Swess_Path;              // at most 81 characters
  std::string Swess_Path_Add;          // at most 81 characters

  friend bool operator==(const EphemerisSettings&, const EphemerisSettings&) = default;
};
EphemerisSettings EphemerisSettingsOf(const astro::CalcOptionsRecord& Calc);
// Stores the settings into Calc, the folders cut to 81 characters.
void StoreEphemerisSettings(const EphemerisSettings& Settings, astro::CalcOptionsRecord& Calc);

// The library answers for body 15 on 1950 January 1, 0 h with Folder as its only data folder.
// A folder that does not exist never works (the library would answer from its own folders).
bool EphemerisFolderWorks(const astro::SwissFunctionTableRecord& Library,
                          const astro::CalcOptionsRecord& Calc, const std::string& Folder);

// Visits every folder below Root depth first (hidden folders and symbolic links left out):
// Visiting is told each folder before it is tested, Found each one that works. Stops when
// KeepGoing, asked after each folder, answers false.
void FindEphemerisFolders(const astro::SwissFunctionTableRecord& Library,
                          const astro::CalcOptionsRecord& Calc, const std::string& Root,
                          const std::function<void(const std::string&)>& Visiting,
                          const std::function<void(const std::string&)>& Found,
                          const std::function<bool()>& KeepGoing);

// How many of the asteroids 1..Last the library computes on 1990 January 1, 0 h with Folder as
// its data folder (none when the folder does not exist). Progress is told (found, n) every 50
// numbers and asked whether to go on.
int CountAvailableAsteroids(const astro::SwissFunctionTableRecord& Library,
                            const astro::CalcOptionsRecord& Calc, const std::string& Folder,
                            int Last, const std::function<bool(int Found, int N)>& Progress);

}  // namespace chartdata

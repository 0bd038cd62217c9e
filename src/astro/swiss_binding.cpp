// The binding of the outside ephemeris library to the system's Swiss Ephemeris shared library,
// loaded at run time: the program builds and runs without it, and binds it where the system has
// it installed (Debian: libswe2.0, with its data files in swe-basic-data).
//
// The library keeps its state per thread (its data files and folder included), so each thread
// sets the data folder once before its first call; the entries of the table are plain functions
// that pass the calls on through the entry points found when the library was loaded.

#include <QLibrary>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "astro/swiss_ephemeris.h"
#include "platform/path_resolver.h"

namespace astro {

namespace {

// The library's own entry points.
struct LibraryEntries {
  int32_t (*calc)(double tjd, int ipl, int32_t iflag, double* xx, char* serr) = nullptr;
  int32_t (*fixstar)(char* star, double tjd, int32_t iflag, double* xx, char* serr) = nullptr;
  char* (*get_planet_name)(int ipl, char* spname) = nullptr;
  void (*set_ephe_path)(const char* path) = nullptr;
  double (*julday)(int year, int month, int day, double hour, int gregflag) = nullptr;
  double (*deltat)(double tjd) = nullptr;
  void (*close)() = nullptr;
};

// Sizes the library's texts need: its error texts and body names (AS_MAXCH), and a fixed star's
// name, which it writes back at up to twice its longest name.
constexpr size_t kTextBytes = 256;
constexpr size_t kStarBytes = 2 * 256 + 1;

LibraryEntries g_entries;       // set once, while the first binding holds g_bind_mutex
QLibrary* g_library = nullptr;  // loaded once, never unloaded
std::mutex g_bind_mutex;
// Counts the closes: a thread sets its data folder again after one.
std::atomic<int> g_closes{0};

void CopyText(char* To, size_t Size, const char* From) {
  if (!To || Size == 0) return;
  size_t n = From ? std::strlen(From) : 0;
  if (n >= Size) n = Size - 1;
  if (n) std::memcpy(To, From, n);
  To[n] = '\0';
}

void BodyName(int32_t Body, char* Name, int32_t NameSize) {
  char name[kTextBytes] = {};
  g_entries.get_planet_name(Body, name);
  name[kTextBytes - 1] = '\0';
  CopyText(Name, NameSize > 0 ? static_cast<size_t>(NameSize) : 0, name);
}

double JulianDay(int32_t Year, int32_t Month, int32_t Day, double Hours, int32_t Gregorian) {
  return g_entries.julday(Year, Month, Day, Hours, Gregorian);
}

int32_t BodyPosition(double JulianDayEt, int32_t Body, int32_t Flags, SwissValues& Values,
                     char* Error) {
  char error[kTextBytes] = {};
  const int32_t r = g_entries.calc(JulianDayEt, Body, Flags, Values, error);
  error[kTextBytes - 1] = '\0';
  CopyText(Error, kTextBytes, error);
  return r < 0 ? -1 : r;
}

int32_t StarPosition(const char* Star, double JulianDayEt, int32_t Flags, SwissValues& Values,
                     char* Error) {
  // The library writes the star's full name back into its argument.
  char star[kStarBytes] = {};
  CopyText(star, kTextBytes, Star);
  char error[kTextBytes] = {};
  const int32_t r = g_entries.fixstar(star, JulianDayEt, Flags, Values, error);
  error[kTextBytes - 1] = '\0';
  CopyText(Error, kTextBytes, error);
  return r < 0 ? -1 : r;
}

// The data folder of the calls on this thread. A folder that does not exist (the Windows
// default "c:\Corvane\ephe\" here) leaves the library at its own data folders, where the
// system's data files lie. Each change makes the library close its files, so a folder is passed
// on only when it differs from the last one given on this thread.
void SetEphemerisPath(const char* Path) {
  thread_local std::string last;
  thread_local int closes = -1;
  const std::string path = Path ? Path : "";
  if (closes == g_closes.load() && path == last) return;
  last = path;
  closes = g_closes.load();
  std::string folder = path.empty() ? std::string() : platform::ResolvePath(path);
  std::error_code ec;
  if (folder.size() >= kTextBytes || !std::filesystem::is_directory(folder, ec)) folder.clear();
  g_entries.set_ephe_path(folder.empty() ? nullptr : folder.c_str());
}

double DeltaT(double JulianDay) { return g_entries.deltat(JulianDay); }

void Close() {
  g_entries.close();
  g_closes.fetch_add(1);
}

bool LoadLibrary() {
  if (g_library) return true;
  for (const auto& [name, version] : {std::pair{"swe", 2}, std::pair{"swe", -1}}) {
    auto* library = version < 0 ? new QLibrary(name) : new QLibrary(name, version);
    if (!library->load()) {
      delete library;
      continue;
    }
    LibraryEntries e;
    const auto find = [&](auto& entry, const char* symbol) {
      entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(library->resolve(symbol));
      return entry != nullptr;
    };
    if (find(e.calc, "swe_calc") && find(e.fixstar, "swe_fixstar") &&
        find(e.get_planet_name, "swe_get_planet_name") &&
        find(e.set_ephe_path, "swe_set_ephe_path") && find(e.julday, "swe_julday") &&
        find(e.deltat, "swe_deltat") && find(e.close, "swe_close")) {
      g_entries = e;
      g_library = library;
      return true;
    }
    library->unload();
    delete library;
  }
  return false;
}

}  // namespace

bool BindSwissEphemeris(SwissFunctionTableRecord& Library) {
  {
    const std::lock_guard lock(g_bind_mutex);
    if (!LoadLibrary()) return false;
  }
  Library.BodyName = &BodyName;
  Library.JulianDay = &JulianDay;
  Library.BodyPosition = &BodyPosition;
  Library.Close = &Close;
  Library.SetEphemerisPath = &SetEphemerisPath;
  Library.StarPosition = &StarPosition;
  Library.DeltaT = &DeltaT;
  Library.LibraryHandle = g_library;
  Library.Available = true;
  return true;
}

}  // namespace astro

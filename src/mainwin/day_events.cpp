#include "mainwin/day_events.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

#include "astro/search.h"
#include "events/event_kinds.h"
#include "events/event_periods.h"
#include "foundation/chart_accessors.h"
#include "foundation/file_replace.h"
#include "foundation/spec_ini_file.h"
#include "foundation/time_scale.h"
#include "platform/codepage.h"

namespace mainwin {

namespace {

const char* const Section = "OPTIONS";
const char* const KindKeys[NumDayEventKinds] = {"CheckBox1", "CheckBox2", "CheckBox3",
                                                "CheckBox4", "CheckBox5"};

// The search orb of culmination aspects while the day's events are searched.
constexpr double DayCulminationOrb = 14;
constexpr double AspectOrb = 6.0;

// Runs Work(first, last) over 0 .. Count - 1 in blocks, each block split among the threads;
// Between() runs on the calling thread after each block and stops the run when it answers false.
void RunInBlocks(int32_t Count, int Threads, const std::function<void(int32_t, int32_t)>& Work,
                 const std::function<bool(int32_t)>& Between) {
  constexpr int32_t BlockPerThread = 256;
  const int32_t block = BlockPerThread * Threads;
  for (int32_t first = 0; first < Count; first += block) {
    const int32_t last = std::min(Count, first + block);
    if (Threads <= 1) {
      Work(first, last);
    } else {
      std::vector<std::thread> pool;
      const int32_t share = (last - first + Threads - 1) / Threads;
      for (int32_t a = first; a < last; a += share)
        pool.emplace_back([&Work, a, b = std::min(last, a + share)] { Work(a, b); });
      for (std::thread& t : pool) t.join();
    }
    if (!Between(last)) return;
  }
}

}  // namespace

void ReadDayAspects(const std::string& FileName, DayEventsSettings& S) {
  foundation::TSpecIniFile ini(FileName);
  ini.ReadSet(Section, "RadixSet", S.RadixSet, S.RadixSet);
  ini.ReadSet(Section, "UseTrans", S.UseTrans, S.UseTrans);
  ini.ReadSet(Section, "UseAspects", S.UseAspects, S.UseAspects);
  for (int i = 0; i < NumDayEventKinds; ++i) S.Kinds[i] = ini.ReadBool(Section, KindKeys[i], S.Kinds[i]);
  S.Days = std::clamp(ini.ReadInteger(Section, "SpinEdit2", S.Days), 1, MaxDays);
}

foundation::Outcome WriteDayAspects(const std::string& FileName, const DayEventsSettings& S) {
  foundation::TSpecIniFile ini(FileName);
  ini.WriteSet(Section, "RadixSet", S.RadixSet);
  ini.WriteSet(Section, "UseTrans", S.UseTrans);
  ini.WriteSet(Section, "UseAspects", S.UseAspects);
  for (int i = 0; i < NumDayEventKinds; ++i) ini.WriteBool(Section, KindKeys[i], S.Kinds[i]);
  ini.WriteInteger(Section, "SpinEdit2", S.Days);
  return ini.UpdateFile();
}

int32_t DayStepsPerDay(const foundation::ObjectSet& UseTrans, int32_t Days) {
  foundation::ObjectSet fast = foundation::ObjectSet::Range(18, 29);
  for (int p : {35, 36, 38, 39}) fast.Include(p);
  if ((UseTrans & fast).IsEmpty()) return 60;
  return Days <= 4 ? 600 : 300;
}

int32_t CalendarYear(int32_t Year) { return std::clamp(Year, FirstCalendarYear, LastCalendarYear); }

int32_t DaysInMonth(int32_t Year, int32_t Month) {
  static constexpr int32_t Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  if (Month != 2) return Lengths[Month - 1];
  const bool leap = Year < 1583 ? Year % 4 == 0
                                : (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
  return leap ? 29 : 28;
}

CalendarDate ChangeMonth(const CalendarDate& Date, int32_t Month) {
  CalendarDate d{CalendarYear(Date.Year), std::clamp(Month, 1, 12), Date.Day};
  if (d.Day < 1 || d.Day > DaysInMonth(d.Year, d.Month)) {
    d.Day = 1;
    d.Year = CalendarYear(d.Year - 1);
  }
  return d;
}

std::vector<events::EventRecord> DayEventDefinitions(const DayEventsSettings& S) {
  std::vector<events::EventRecord> defs;
  const auto add = [&defs](events::EventRecord e) {
    e._CM = 1;
    defs.push_back(e);
  };
  const auto aspects = [&](const foundation::ObjectSet& Second, uint8_t SecondChart) {
    events::EventRecord e{};
    e._T = events::KindAspects;
    auto& a = e.Aspects;
    a.A0 = events::ChartTransit;
    a.A1 = S.UseTrans;
    a.A2 = S.UseAspects - foundation::ObjectSet{22, 23};
    a.A3 = SecondChart;
    a.A4 = Second;
    a.A6 = AspectOrb;
    a.V7 = events::CoordGeoLongitude;
    a.A8 = 0;
    a.A9 = 1;
    a.A55 = false;
    add(e);
    // The parallels: conjunctions in declination.
    a.A2 = (S.UseAspects.Contains(22) || S.UseAspects.Contains(23)) ? foundation::ObjectSet{1}
                                                                     : foundation::ObjectSet{};
    a.V7 = events::CoordDeclination;
    add(e);
  };
  if (S.Kinds[DayTransitTransit]) aspects(S.UseTrans, events::ChartTransit);
  if (S.Kinds[DayNatalTransit]) aspects(S.RadixSet, events::ChartNatal);
  // Ingresses into signs (P3) or houses (P2).
  const auto ingress = [&](bool Houses) {
    events::EventRecord e{};
    e._T = events::KindZodiac;
    e.Zodiac.P0 = events::ChartTransit;
    e.Zodiac.P1 = S.UseTrans;
    (Houses ? e.Zodiac.P2 : e.Zodiac.P3) = foundation::ObjectSet::Range(1, 12);
    add(e);
  };
  if (S.Kinds[DaySignIngress]) ingress(false);
  if (S.Kinds[DayHouseIngress]) ingress(true);
  if (S.Kinds[DayDirection]) {
    events::EventRecord e{};
    e._T = events::KindDirectRetro;
    e.DirectRetro.V0 = events::ChartTransit;
    foundation::ObjectSet moving = foundation::ObjectSet::Range(0, 9);
    moving.Include(30);
    e.DirectRetro.V1 = S.UseTrans & moving;
    e.DirectRetro.V2 = 0;
    e.DirectRetro.V3 = 0;
    e.DirectRetro.V4 = 3;
    e.DirectRetro.V5 = 0;
    add(e);
  }
  if (S.PlanetaryHours) {
    events::EventRecord start{};
    for (int i = 0; i <= 6; ++i) add(events::MakePlanetaryHourEvent(start, {i}, 1));
  }
  return defs;
}

foundation::ChartRecord DayWorkChart(const DayEventsPlace& Place, const DayEventsSettings& S,
                                     const foundation::ChartRecord& Template) {
  foundation::ChartRecord c = Template;
  c.Year = Place.Date.Year;
  c.Month = Place.Date.Month;
  c.Day = Place.Date.Day;
  c.LocalTime = 12;
  c.Height = 0;
  foundation::SetChartZone(c, Place.ZoneHours);
  c.Latitude = static_cast<double>(foundation::DegToDms(Place.Latitude));
  c.Longitude = static_cast<double>(foundation::DegToDms(Place.Longitude));
  for (int i = 0; i < foundation::NumObjectSlots; ++i)
    c.ObjectFlags[i] = (i < 40 && S.UseTrans.Contains(i)) ? 1 : 0;
  return c;
}

double DayStepMoment(double T0, int32_t Days, int32_t Steps, int32_t K) {
  if (Steps <= 1) return T0;
  return T0 + Days * foundation::OneDay * (K - 1) / Steps;
}

bool SearchDayEvents(const DayEventsSettings& S, const DayEventsPlace& Place,
                     const DayEventsInput& In, int32_t StepsPerDay, events::TSingleEventsList& List,
                     const DayEventsProgress& Progress, int Threads) {
  List.Clear();
  if (Threads <= 0) Threads = std::max(1u, std::thread::hardware_concurrency());
  const int32_t days = std::clamp(S.Days, 1, MaxDays);
  const int32_t n = days * std::max(StepsPerDay, 1);
  DayEventsSettings s = S;
  for (int i = 0; i < foundation::NumObjectSlots; ++i)
    if (In.Natal.ObjectFlags[i] == 0) s.RadixSet.Exclude(i);
  const foundation::ChartRecord work = DayWorkChart(Place, s, In.Place);
  const double t0 = foundation::ChartDateT(work);
  const double lat = Place.Latitude, lon = Place.Longitude;
  const auto percent = [&Progress](int P) {
    if (Progress.Percent) Progress.Percent(P);
  };
  const auto stopped = [&Progress] { return Progress.Stopped && Progress.Stopped(); };

  // The sky at every step.
  std::vector<events::PositionRecord> positions(static_cast<size_t>(n) + 3);
  const int32_t total = n + 3;
  bool stop = false;
  RunInBlocks(
      total, Threads,
      [&](int32_t First, int32_t Last) {
        foundation::ChartRecord chart = work;
        for (int32_t k = First; k < Last; ++k) {
          chart.T = DayStepMoment(t0, days, n, k);
          events::PositionRecord& r = positions[k];
          events::ClearPositionRecord(r);
          if (!astro::ComputeChart(chart, 1, In.Charts)) continue;
          if (s.PlanetaryHours) {
            astro::PlanetaryHourTable hours;
            uint8_t index = 0;
            if (astro::PlanetaryHours(hours, index, chart.T, lat, lon, In.Charts) && index >= 1 &&
                index <= 24) {
              r.HourRuler = hours[index].Ruler;
              r.HourStart = hours[index].Start;
            }
          }
          events::FillPositionRecord(chart, r);
        }
      },
      [&](int32_t Done) {
        percent(static_cast<int>(100LL * Done / (2LL * (n + 2))));
        stop = stopped();
        return !stop;
      });
  if (stop) return false;

  // The events at every step, each thread into its own list; the lists join in step order.
  events::EventOptions options = In.Scan.Options;
  options.PictureCulminationOrb = DayCulminationOrb;
  events::ScanSettings scan = In.Scan;
  events::ScanSettings settings{scan.Aspects, scan.OrbFigure, scan.Rulerships, scan.Calc,
                                scan.Zones,   options,        scan.PlanetaryTimes, scan.Library};
  std::vector<events::EventScan> prepared;
  for (const events::EventRecord& e : DayEventDefinitions(s))
    if (auto p = events::PrepareEventScan(e)) prepared.push_back(*p);
  const double step_days = static_cast<double>(days) / n;
  std::vector<std::unique_ptr<events::TSingleEventsList>> parts;
  std::vector<int32_t> part_first;
  std::mutex parts_lock;
  RunInBlocks(
      n, Threads,
      [&](int32_t First, int32_t Last) {
        auto part = std::make_unique<events::TSingleEventsList>();
        events::MomentValues values;
        for (int32_t k = First; k < Last; ++k) {
          values.Clear();
          events::ScanMoment m{
              .Positions = {positions[k], positions[k + 1], positions[k + 2], positions[k + 3]},
              .Charts = {In.Natal, In.Natal, In.Natal, In.Natal},
              .StepDays = step_days,
              .ChartStepDays = 1,
              .T = DayStepMoment(t0, days, n, k + 1),
              .ChartT = In.Natal.T,
              .ExactMoment = true,
              .MovingNatal = false,
              .Latitude = lat,
              .Longitude = lon,
              .Values = &values};
          for (const events::EventScan& e : prepared) e.Scan(m, settings, part.get());
        }
        std::lock_guard<std::mutex> hold(parts_lock);
        parts.push_back(std::move(part));
        part_first.push_back(First);
      },
      [&](int32_t Done) {
        percent(50 + static_cast<int>(100LL * Done / (2LL * (n + 2))));
        stop = stopped();
        return !stop;
      });
  if (stop) return false;
  std::vector<size_t> order(parts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&part_first](size_t a, size_t b) { return part_first[a] < part_first[b]; });
  events::EventOccurrence occ;
  for (size_t i : order)
    for (int32_t j = 0; j < parts[i]->Count(); ++j) {
      parts[i]->GetItem(j, occ);
      if (!List.Add(occ)) break;
    }
  List.SortByTime();
  return true;
}

int32_t DueAlarm(const std::vector<double>& Moments, const std::vector<uint8_t>& Marks,
                 double Now, int32_t Minutes) {
  const size_t count = std::min(Moments.size(), Marks.size());
  for (size_t i = 0; i < count; ++i)
    if (Marks[i] == 1 && Now + Minutes * foundation::OneDay / 1440 > Moments[i])
      return static_cast<int32_t>(i);
  return -1;
}

int32_t MinutesUntil(double Moment, double Now) {
  return static_cast<int32_t>(std::nearbyint((Moment - Now) / foundation::OneDay * 1440));
}

std::string AlarmText(int32_t Minutes) {
  return "Через " + std::to_string(Minutes) + " минут кульминирует событие !";
}

namespace {

// The codes of Daytr.lst: objects 1..13, aspects by number; 0 where there is none.
int ObjectCode(uint8_t Slot) {
  if (Slot <= 9) return Slot + 1;
  if (Slot == 30) return 11;
  if (Slot == 18) return 12;
  if (Slot == 27) return 13;
  return 0;
}
int AspectCode(uint8_t Aspect) {
  static constexpr int Codes[6] = {0, 1, 5, 4, 3, 2};
  return Aspect <= 5 ? Codes[Aspect] : 0;
}

}  // namespace

TMemoInfo::TMemoInfo(const std::string& FileName) {
  if (std::optional<std::vector<std::string>> lines = foundation::ReadTextLines(FileName)) lines_ = std::move(*lines);
}

bool TMemoInfo::Lookup(uint8_t NatalObject, uint8_t AspectNumber, uint8_t TransitObject,
                       std::string& Text) const {
  const int natal = ObjectCode(NatalObject), transit = ObjectCode(TransitObject),
            aspect = AspectCode(AspectNumber);
  if (natal == 0 || transit == 0 || aspect == 0) return false;
  const std::string key =
      std::to_string(natal) + " " + std::to_string(transit) + " " + std::to_string(aspect) + " ";
  for (const std::string& line : lines_) {
    if (line.rfind(key, 0) != 0) continue;
    std::string t = line;
    const size_t quote = t.find('\'');
    t = quote == std::string::npos ? std::string() : t.substr(quote + 1);
    if (!t.empty() && t.back() == '\'') t.pop_back();
    Text = t;
    return true;
  }
  return false;
}

}  // namespace mainwin

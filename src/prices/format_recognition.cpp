#include "prices/format_recognition.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "prices/price_import.h"
#include "prices/price_series.h"
#include "prices/price_text_file.h"

namespace prices {
namespace {

bool StartsWith(std::string_view S, std::string_view Prefix) {
  return S.substr(0, Prefix.size()) == Prefix;
}

// A line the loaders pass over: nothing but blanks and control characters, or a comment or
// markup.
bool PassedOverByLoad(std::string_view Line) {
  const bool blank = std::all_of(Line.begin(), Line.end(),
                                 [](char c) { return static_cast<unsigned char>(c) <= ' '; });
  return blank || Line.find("{$") != std::string_view::npos ||
         Line.find("//") != std::string_view::npos || Line.find("<!") != std::string_view::npos;
}

bool IsSampleLine(std::string_view Line) {
  static constexpr foundation::CharSet kWordBreaks("\t ,.");
  if (PassedOverByLoad(Line) || StartsWith(Line, "/*")) return false;
  return foundation::WordCount(Line, kWordBreaks) > 1;
}

// Sample line K as the loaders read it: control characters other than the tab are blanks.
std::string AsLoaded(const std::string& Line) {
  const bool controls = std::any_of(Line.begin(), Line.end(), [](char c) {
    return static_cast<unsigned char>(c) < 32 && c != '\t';
  });
  return controls ? ControlCharsToBlanks(Line) : Line;
}

class SampleBuilder {
 public:
  void Add(const std::string& Line, bool Last) {
    ++count_;
    if (count_ <= PreviewLineCount) sample_.Preview.push_back(Line);
    if (count_ > 1 && !Last && IsSampleLine(Line)) sample_.Lines.push_back(AsLoaded(Line));
  }
  bool Full() const { return count_ >= RecognitionLineLimit; }
  TextSample Take() { return std::move(sample_); }

 private:
  int count_ = 0;
  TextSample sample_;
};

// Some field the map names holds a comma, the fields split as with the decimal comma.
bool MappedFieldHoldsComma(std::string Line, int DateLayout, int TimeLayout,
                           const LineReading& Reading) {
  std::replace(Line.begin(), Line.end(), '"', ' ');
  std::string rest;
  int32_t s = 0, mi = 0, h = 0, d = 0, m = 0, y = 0;
  if (!ExtractLineFields(Line, DateLayout, TimeLayout, nullptr, DefaultMaxRest, rest, s, mi, h, d,
                         m, y, Reading.Y2000, Reading.PrefixType))
    return false;
  std::array<std::string_view, 256> fields{};
  const int n = SplitValueFields(rest, true, fields.data(), static_cast<int>(fields.size()));
  for (uint8_t f : Reading.Map)
    if (f > 0 && f <= n && fields[f - 1].find(',') != std::string_view::npos) return true;
  return false;
}

// A pair tried over the sample, with the moments it reads.
struct PairTrial {
  LayoutTrial Trial;
  std::vector<double> Moments;
};

PairTrial TryPair(std::span<const std::string> Sample, int DateLayout, int TimeLayout,
                  const LineReading& Reading) {
  PairTrial r;
  LayoutTrial& trial = r.Trial;
  std::vector<double>& moments = r.Moments;
  moments.reserve(Sample.size());
  std::string message;
  for (const std::string& line : Sample) {
    double moment = foundation::MissingValue;
    if (!ParsePriceLine(line, DateLayout, TimeLayout, &message, moment, Reading.Y2000,
                        Reading.PrefixType, Reading.Settings, Reading.Zones)) {
      trial.Message = foundation::CutToChars(message, LayoutMessageMax);
      return r;
    }
    moments.push_back(moment);
  }
  if (Sample.empty()) return r;

  // The values as the load reads them, with the decimal point and with the decimal comma.
  PriceSettings point = Reading.Settings, comma = Reading.Settings;
  point.DecimalCommaMode = 0;
  comma.DecimalCommaMode = 1;
  foundation::ObjectSet visible;
  const BarSource pointSource{point, Reading.Zones, visible};
  const BarSource commaSource{comma, Reading.Zones, visible};
  PriceLineBuffers buffers;
  TSingle_Time_Set bar;
  bool pointReads = true, commaReads = true, commaSeen = false;
  const std::string* unread = nullptr;
  for (const std::string& line : Sample) {
    const auto reads = [&](const BarSource& Source) {
      return bar.FromTextLine(line, DateLayout, TimeLayout, Reading.PrefixType, Reading.Map, 0,
                              Reading.Y2000, Source, buffers);
    };
    if (pointReads && !reads(pointSource)) {
      pointReads = false;
      unread = &line;
    }
    if (commaReads && !reads(commaSource)) commaReads = false;
    if (commaReads && !commaSeen) commaSeen = MappedFieldHoldsComma(line, DateLayout, TimeLayout, Reading);
    if (!pointReads && !commaReads) break;
  }
  if (!pointReads && !commaReads) {
    trial.Message = foundation::CutToChars("Values do not read: " + *unread, LayoutMessageMax);
    return r;
  }
  trial.DecimalComma = commaReads && (commaSeen || !pointReads);

  trial.Ok = true;
  trial.FirstMoment = moments[moments.size() >= 2 ? 1 : 0];
  uint64_t digest = 1469598103934665603ULL;  // FNV-1a over the moments' bits
  for (double m : moments) {
    uint64_t bits = 0;
    std::memcpy(&bits, &m, sizeof bits);
    for (int k = 0; k < 8; ++k) digest = (digest ^ (bits >> (8 * k) & 0xFF)) * 1099511628211ULL;
  }
  trial.Reading = digest;
  double sum = 0;
  for (size_t k = 1; k < moments.size(); ++k) {
    trial.Reversed |= moments[k] < moments[k - 1];
    sum += std::fabs(moments[k] - moments[k - 1]);
  }
  if (moments.size() < 2) return r;
  const double mean = sum / static_cast<double>(moments.size() - 1);
  double kept = 0;
  int n = 0;
  for (size_t k = 1; k < moments.size(); ++k) {
    const double diff = std::fabs(moments[k] - moments[k - 1]);
    if (diff < 7 * mean) {
      kept += diff;
      ++n;
    }
  }
  trial.Step = n > 0 ? kept / n : 0;
  return r;
}

// How many of the first steps between sample moments are whole multiples of Bar (T).
int StepsFittingBar(const std::vector<double>& Moments, double Bar) {
  constexpr size_t kFirstSteps = 10;
  if (!(Bar > 0)) return 0;
  int fitting = 0;
  for (size_t k = 1; k < Moments.size() && k <= kFirstSteps; ++k) {
    const double bars = std::fabs(Moments[k] - Moments[k - 1]) / Bar;
    const double whole = std::round(bars);
    fitting += whole >= 1 && std::fabs(bars - whole) <= 0.01;
  }
  return fitting;
}

// How the steps between a reading's moments run, for telling a day-first from a month-first
// reading of dates whose days never exceed 12: read the wrong way round, the bars of a few days
// of one month become bars a month or more apart.
enum class StepPattern { Other, Days, Months };

StepPattern StepsOf(const std::vector<double>& Moments) {
  constexpr double kLongestDayStep = 7.5;  // a week and a holiday's rounding
  constexpr double kShortestMonthStep = 27.5;
  double longest = 0;
  bool monthly = true, anyMonth = false;
  for (size_t k = 1; k < Moments.size(); ++k) {
    const double days = std::fabs(Moments[k] - Moments[k - 1]) / foundation::OneDay;
    longest = std::max(longest, days);
    // Bars within one day may lie between the month steps of an intraday file.
    if (days >= kShortestMonthStep)
      anyMonth = true;
    else if (days >= 1)
      monthly = false;
  }
  if (monthly && anyMonth) return StepPattern::Months;
  if (longest > 0 && longest <= kLongestDayStep) return StepPattern::Days;
  return StepPattern::Other;
}

// The date layouts that read a year of two digits (0 YYMMDD, 1..4, 11).
bool TwoDigitYearLayout(int DateLayout) { return DateLayout <= 4 || DateLayout == 11; }

// The year of Line as written (without the two-digit-year switch) has two digits or fewer in a
// layout that writes four.
bool ShortYearInLongLayout(const std::string& Line, int DateLayout, int TimeLayout,
                           int PrefixType) {
  if (TwoDigitYearLayout(DateLayout)) return false;
  std::string rest;
  int32_t s = 0, mi = 0, h = 0, d = 0, m = 0, y = 0;
  return ExtractLineFields(Line, DateLayout, TimeLayout, nullptr, DefaultMaxRest, rest, s, mi, h,
                           d, m, y, false, PrefixType) &&
         y >= 0 && y <= 200;
}

// How well a usable pair reads the file, for the choice among the date layouts of one time
// layout: the year as the layout writes it, then steps of days rather than of months where
// another reading of the same time layout steps by days, then the steps fitting the bar size;
// higher is better.
struct Fit {
  bool YearAsWritten = false;
  bool NotMonthsBesideDays = true;
  int FittingSteps = 0;
  bool operator==(const Fit&) const = default;
  bool operator<(const Fit& Other) const {
    if (YearAsWritten != Other.YearAsWritten) return !YearAsWritten;
    if (NotMonthsBesideDays != Other.NotMonthsBesideDays) return !NotMonthsBesideDays;
    return FittingSteps < Other.FittingSteps;
  }
};

// Every pair tried with one prefix kind.
FormatRecognition TryEveryPair(const TextSample& Sample, const LineReading& Reading,
                               BarSizeTable BarSizes, int NoStepBarSize) {
  FormatRecognition R;
  R.PrefixType = Reading.PrefixType;
  std::array<std::array<Fit, NumRecognisedTimeLayouts>, NumDateLayouts> fits{};
  std::array<std::array<uint64_t, NumRecognisedTimeLayouts>, NumDateLayouts> readings{};
  std::array<std::array<bool, NumRecognisedTimeLayouts>, NumDateLayouts> commas{};
  std::array<std::array<StepPattern, NumRecognisedTimeLayouts>, NumDateLayouts> steps{};
  for (int t = 0; t < NumRecognisedTimeLayouts; ++t) {
    for (int d = 0; d < NumDateLayouts; ++d) {
      PairTrial tried = TryPair(Sample.Lines, d, t, Reading);
      LayoutTrial& trial = tried.Trial;
      R.Messages[d][t] = std::move(trial.Message);
      if (!trial.Ok) continue;
      LayoutEntry& e = R.Table[d][t];
      e.Usable = 1;
      e.FirstMoment = trial.FirstMoment;
      e.Reversed = trial.Reversed;
      const int row = trial.Step > 0 ? Nearest_DT(BarSizes, trial.Step) : NoStepBarSize;
      e.BarSizeRow = static_cast<uint8_t>(std::clamp(row, 0, 255));
      const double bar = e.BarSizeRow < BarSizes.size() ? BarSizeStep(BarSizes[e.BarSizeRow]) : 0;
      const std::string& firstLine = Sample.Lines[Sample.Lines.size() >= 2 ? 1 : 0];
      fits[d][t] = {.YearAsWritten = !ShortYearInLongLayout(firstLine, d, t, Reading.PrefixType),
                    .FittingSteps = StepsFittingBar(tried.Moments, bar)};
      readings[d][t] = trial.Reading;
      commas[d][t] = trial.DecimalComma;
      steps[d][t] = StepsOf(tried.Moments);
      ++R.UsablePairs;
    }
    // A reading by days beside one by months: the dates are read the wrong way round in the
    // latter (never a month bar for a daily file).
    bool days = false;
    for (int d = 0; d < NumDateLayouts; ++d)
      days |= R.Table[d][t].Usable && fits[d][t].YearAsWritten && steps[d][t] == StepPattern::Days;
    if (days)
      for (int d = 0; d < NumDateLayouts; ++d)
        if (R.Table[d][t].Usable && steps[d][t] == StepPattern::Months)
          fits[d][t].NotMonthsBesideDays = false;
  }
  R.Found = R.UsablePairs > 0;
  if (!R.Found)
    R.Message = Sample.Lines.empty()
                    ? "Too few price lines to recognise their layout"
                    : foundation::CutToChars("No layout reads the line: " + Sample.Lines.front(),
                                             LayoutMessageMax + 26);

  // Ambiguous: the date layouts (of readings after 1400) that the year and the steps cannot
  // tell apart, when they read the sample in more than one way.
  std::array<int, NumRecognisedTimeLayouts> readingsLeft{};
  readingsLeft.fill(1);
  for (int t = 0; t < NumRecognisedTimeLayouts; ++t) {
    const auto late = [&R, t](int d) {
      return R.Table[d][t].Usable && R.Table[d][t].FirstMoment > AmbiguousAfter;
    };
    std::optional<Fit> best;
    for (int d = 0; d < NumDateLayouts; ++d)
      if (late(d) && (!best || *best < fits[d][t])) best = fits[d][t];
    if (!best) continue;
    const auto remains = [&](int d) { return late(d) && fits[d][t] == *best; };
    std::vector<uint64_t> distinct;
    for (int d = 0; d < NumDateLayouts; ++d)
      if (remains(d) && std::find(distinct.begin(), distinct.end(), readings[d][t]) == distinct.end())
        distinct.push_back(readings[d][t]);
    readingsLeft[t] = std::max<int>(1, static_cast<int>(distinct.size()));
    if (distinct.size() > 1)
      for (int d = 0; d < NumDateLayouts; ++d)
        if (remains(d)) R.Table[d][t].Ambiguous = 1;
  }

  // The proposal: the highest time layout that reads the file (the clock and am/pm layouts
  // come after the plainer ones, which read the same dates and take a wrong or no time), and
  // with it the best date layout, the higher-numbered one first.
  for (int t = NumRecognisedTimeLayouts - 1; t >= 0; --t) {
    int best = -1;
    for (int d = NumDateLayouts - 1; d >= 0; --d) {
      const LayoutEntry& e = R.Table[d][t];
      if (!e.Usable) continue;
      if (best < 0 || fits[best][t] < fits[d][t] ||
          (fits[best][t] == fits[d][t] &&
           std::fabs(e.FirstMoment) < std::fabs(R.Table[best][t].FirstMoment)))
        best = d;
    }
    if (best < 0) continue;
    R.TimeLayout = t;
    R.DateLayout = best;
    R.BarSizeRow = R.Table[best][t].BarSizeRow;
    R.DecimalComma = commas[best][t];
    R.Readings = R.Table[best][t].Ambiguous ? readingsLeft[t] : 1;
    break;
  }
  return R;
}

}  // namespace

foundation::Result<TextSample> ReadTextSample(const std::string& FileName) {
  PriceTextLines file;
  if (const int r = file.Open(FileName, false); r != LoadOk) return TextFileOutcome(r, FileName);
  SampleBuilder builder;
  std::string line;
  bool last = false;
  while (!builder.Full() && file.Next(line, last)) builder.Add(line, last);
  if (file.Failed()) return TextFileOutcome(LoadReadError, FileName);
  return builder.Take();
}

TextSample SampleOfLines(std::span<const std::string> Lines, bool ReachedEnd) {
  SampleBuilder builder;
  for (size_t k = 0; k < Lines.size() && !builder.Full(); ++k)
    builder.Add(Lines[k], ReachedEnd && k + 1 == Lines.size());
  return builder.Take();
}

LayoutTrial TryLayout(std::span<const std::string> Sample, int DateLayout, int TimeLayout,
                      const LineReading& Reading) {
  return TryPair(Sample, DateLayout, TimeLayout, Reading).Trial;
}

FormatRecognition RecognizeTextFormat(const TextSample& Sample, const LineReading& Reading,
                                      BarSizeTable BarSizes, int NoStepBarSize) {
  FormatRecognition first = TryEveryPair(Sample, Reading, BarSizes, NoStepBarSize);
  if (first.Found) return first;
  for (int kind = 0; kind < NumPrefixKinds; ++kind) {
    if (kind == Reading.PrefixType) continue;
    const LineReading other{kind, Reading.Y2000, Reading.Settings, Reading.Zones, Reading.Map};
    FormatRecognition r = TryEveryPair(Sample, other, BarSizes, NoStepBarSize);
    if (r.Found) return r;
  }
  // Nothing reads the file: the prefix kind first given stays, with its complaints.
  return first;
}

}  // namespace prices

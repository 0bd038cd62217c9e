/*
 * Turns a typed record into a price text line, works out how the dates and times of a file to
 * append are written, and proposes the moment of the next bar. One shared lister takes the sample,
 * from a file or from lines already in memory. Recognition then tries the line parser with every
 * date and time layout pair on that sample and proposes a layout from the pairs that read all of
 * it.
 */
#include "prices/record_adding.h"

#include <algorithm>
#include <cmath>

#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "prices/price_text_file.h"
#include "prices/price_text_parser.h"

namespace prices {

int TypedDateLayout(const foundation::DateOptions& Dates) { return Dates.DateOrder == 1 ? 7 : 8; }

TypedRecord TypedRecordLine(const TypedCells& Cells) {
  TypedRecord record;
  std::string date = Cells[0];
  size_t p = std::string::npos;  // the last first-occurrence of the four markers
  // In "10:30 pm" the marker is found at 6 and the blank at 5 is erased, giving "10:30pm"; the
  // later marker counts when several occur.
  for (const char* marker : {"am", "AM", "pm", "PM"}) {
    const size_t at = date.find(marker);
    if (at != std::string::npos && (p == std::string::npos || at > p)) p = at;
  }
  if (p != std::string::npos) {
    record.TimeLayout = TypedAmPmTimeLayout;
    if (p >= 2 && date[p - 1] == ' ') date.erase(p - 1, 1);
  }
  const auto price = [&](int k) {
    std::string cell = Cells[static_cast<size_t>(k)];
    if (const size_t comma = cell.find(','); comma != std::string::npos) cell[comma] = '.';
    return cell;
  };
  record.Line = date;
  for (int k = 1; k <= 4; ++k) record.Line += " " + price(k);
  // The fields stand in the line by position alone, so an Open Int without a Volume before it
  // would land in the Volume's place.
  if (Cells[5].find("**") == std::string::npos) {
    record.Line += " " + price(5);
    if (Cells[6].find("**") == std::string::npos) record.Line += " " + price(6);
  }
  return record;
}

namespace {

class SampleLister {
 public:
  void Add(std::string Line) {
    if (Line.size() > static_cast<size_t>(AppendLineChars)) Line.resize(AppendLineChars);
    // The first line is put aside even when blank; later blank lines are dropped but still count
    // towards the limit.
    if (seen_++ == 0) {
      sample_.FirstLine = std::move(Line);
    } else if (!Line.empty() && Line != " ") {
      sample_.Lines.push_back(std::move(Line));
    }
  }
  bool Full() const { return seen_ >= AppendSampleLines; }
  AppendSample Take() { return std::move(sample_); }

 private:
  AppendSample sample_;
  int seen_ = 0;
};

}  // namespace

foundation::Result<AppendSample> ReadAppendSample(const std::string& FileName) {
  PriceTextLines file;
  if (const int r = file.Open(FileName, false); r != LoadOk) return TextFileOutcome(r, FileName);
  SampleLister lister;
  std::string line;
  bool last = false;
  while (!lister.Full() && file.Next(line, last)) lister.Add(line);
  if (file.Failed()) return TextFileOutcome(LoadReadError, FileName);
  return lister.Take();
}

AppendSample AppendSampleOf(std::span<const std::string> FileLines) {
  SampleLister lister;
  for (size_t k = 0; k < FileLines.size() && !lister.Full(); ++k) lister.Add(FileLines[k]);
  return lister.Take();
}

AppendRecognition RecognizeAppendLayouts(const AppendSample& Sample, const LineReading& Reading) {
  AppendRecognition r;
  const std::vector<std::string>& lines = Sample.Lines;
  const int count = static_cast<int>(lines.size());
  const auto moment = [&](int i, int c, int j, double& t) {
    return ParsePriceLine(lines[static_cast<size_t>(i)], c, j, nullptr, t, Reading.Y2000,
                          Reading.PrefixType, Reading.Settings, Reading.Zones);
  };
  struct Trial {
    bool Ok = false;
    bool Reversed = false;
    double Probe = 0;
  };
  std::array<std::array<Trial, AppendDateLayouts>, NumRecognisedTimeLayouts> trials{};
  for (int j = 0; j < NumRecognisedTimeLayouts; ++j) {
    for (int c = 0; c < AppendDateLayouts; ++c) {
      Trial& trial = trials[j][c];
      double previous = foundation::MissingValue;
      int failed = -1;
      for (int i = 0; i < count && failed < 0; ++i) {
        double t = foundation::MissingValue;
        if (!moment(i, c, j, t)) {
          failed = i;
          break;
        }
        if (i > 0 && t < previous) trial.Reversed = true;
        // The probe is the moment of the second listed line, or of the only one when there is just
        // one.
        if (i == std::min(1, count - 1)) trial.Probe = t;
        previous = t;
      }
      if (failed < 0) {
        // An empty sample makes no pair usable, so Found stays false.
        trial.Ok = count > 0;
        continue;
      }
      // A failing line near the end, or one among good lines, is worth naming.
      bool name = failed > count - 6;
      // With 20 listed lines, a failure at index 15 or later is named at once; an earlier one,
      // from index 2 on, only if one of the next four lines reads.
      for (int k = failed + 1; !name && failed >= 2 && k <= std::min(failed + 4, count - 1); ++k) {
        double t = 0;
        name = moment(k, c, j, t);
      }
      if (name) {
        // Later trials overwrite the message, so the last pair to name a line is the one reported.
        r.Message = "That is possible there is an error in the line number " +
                    std::to_string(failed + 2) + " !";
        r.ErrorDateLayout = c;
        r.ErrorTimeLayout = j;
      }
    }
  }
  // The proposal: time layouts upwards, date layouts downwards within each; a later pair moves
  // the date only when its probe lies nearer to the epoch than that of the pair just before.
  double before = 0;
  for (int j = 0; j < NumRecognisedTimeLayouts; ++j) {
    for (int c = AppendDateLayouts - 1; c >= 0; --c) {
      const Trial& trial = trials[j][c];
      if (!trial.Ok) continue;
      if (!r.Found || std::fabs(trial.Probe) < std::fabs(before)) r.DateLayout = c;
      r.TimeLayout = j;
      r.Found = true;
      before = trial.Probe;
      LayoutEntry& e = r.Table[c][j];
      e.Usable = 1;
      e.FirstMoment = trial.Probe;
      e.Reversed = trial.Reversed ? 1 : 0;
    }
    // Within one time layout, several date layouts with probes this late all read the sample, so
    // each of them is marked; a single one is not.
    std::vector<int> recent;
    for (int c = 0; c < AppendDateLayouts; ++c)
      if (trials[j][c].Ok && trials[j][c].Probe > AmbiguousAfter) recent.push_back(c);
    if (recent.size() > 1)
      for (int c : recent) r.Table[c][j].Ambiguous = 1;
  }
  // A pair that reads all the lines outweighs the failures other pairs met, so their message is
  // cleared.
  if (r.Found) {
    r.Message.clear();
    r.ErrorDateLayout = r.ErrorTimeLayout = -1;
    double t = 0;
    r.FirstLineIsHeading =
        !ParsePriceLine(Sample.FirstLine, r.DateLayout, r.TimeLayout, nullptr, t, Reading.Y2000,
                        Reading.PrefixType, Reading.Settings, Reading.Zones);
  }
  return r;
}

double NextBarMoment(const TTime_Set& Series, double ModelStart) {
  if (Series.Count() == 0) return ModelStart;
  const double last = Series.Bar(Series.Count()).Time;
  const double step = Series.Tick;
  double next = last + step;
  // A zero, negative or NaN step could not carry the loop below forward.
  if (!(step > 0)) return next;
  const double limit = last + 366 * foundation::OneDay;
  while (Series.IsNonTradingMoment(next) && next + step <= limit) next += step;
  // With a daily step, a last bar on Friday and weekends excluded, Saturday and Sunday are passed
  // and Monday is returned. If the search reaches its limit without a trading moment, the plain
  // next step is proposed.
  return Series.IsNonTradingMoment(next) ? last + step : next;
}

void AfterBarsChanged(TTime_Set& Series) { Series.FreeIndexColumns(); }

}  // namespace prices

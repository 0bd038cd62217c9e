/*
 * Draws a time axis one pixel column at a time: the column's time is split into a calendar moment,
 * compared with the moment one column away, and labelled when a calendar unit changed between
 * them. DrawTimeAxisWithZones cuts the strip where the time zone changes and hands each part to
 * DrawTimeAxis, which picks one step code from the scale and calls AxisTickLabel for each column.
 * The marks gathered over all columns then decide what the caption must still say. The trading
 * calendar tints closed columns, and its settings and holidays convert to and from text.
 * DrawIntegerScale shares none of this.
 */
#include "astro/time_axis.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/date_texts.h"
#include "foundation/axes.h"
#include "foundation/date_options.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"

namespace astro {

namespace {

using foundation::OneDay;
using foundation::ScreenRect;

// ---------------------------------------------------------------------------------------------
// Trading calendar

// The angle of weekday Day at decimal hours Hours on the week's circle of 360 degrees.
double WeekAngle(int32_t Day, double Hours) {
  // Day 1 at 0 hours is angle 0, and day 7 at 24 hours is 360, the same point. Day 4 at noon gives
  // 3.5 * 360 / 7 = 180.
  constexpr double DayArc = 360.0 / 7;
  return (Day - 1) * DayArc + Hours / 24 * DayArc;
}

bool IsHoliday(const HolidayTable& Days, int32_t Month, int32_t Day) {
  // The range tests come first because they guard the table index. The table has no year, so a
  // holiday returns on the same date every year.
  return Month >= 1 && Month <= 12 && Day >= 1 && Day <= 31 && Days[Month - 1][Day - 1];
}

// ---------------------------------------------------------------------------------------------
// Axis labels

// Axis month texts, index = month 1..12, and the caption's month texts.
constexpr std::array<const char*, 13> AxisMonthTexts = {
    "", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Index 0 stays empty so that the month number serves as the index unchanged.
constexpr std::array<const char*, 13> CaptionMonthTexts = {
    "",     "Jan.", "Febr.", "Mar.", "Apr.", "May", "Jun.",
    "Jul.", "Aug.", "Sep.",  "Oct.", "Nov.", "Dec."};

struct Moment {
  int32_t Year = 0, Month = 0, Day = 0;
  double Hours = 0;
};

Moment SplitMoment(double T) {
  Moment m;
  // TToDate also delivers a packed form of the hours, which the axis has no use for.
  double packed = 0;
  foundation::TToDate(T, m.Year, m.Month, m.Day, m.Hours, packed);
  return m;
}

// The slot of the hour's fraction: Trunc(Frac(H) * Parts).
int32_t HourSlot(double H, int Parts) {
  // 13.75 hours gives slot 45 of 60 parts and slot 4 of 6 parts.
  return static_cast<int32_t>((H - std::trunc(H)) * Parts);
}

std::string DayMonthText(const Moment& m, const foundation::DateOptions& dates) {
  return dates.DateOrder == 0 ? TwoDigits(m.Day) + "." + TwoDigits(m.Month)
                              : TwoDigits(m.Month) + "." + TwoDigits(m.Day);
}

// "HH:00" or, with Minutes, "HH:NN", in the clock of AmPmClock.
std::string ClockLabel(const Moment& m, bool Minutes, const foundation::DateOptions& dates) {
  double shown = 0;
  std::string suffix;
  ClockHours(m.Hours, shown, suffix, dates);
  // The hour comes from the clock conversion, the minutes from the unconverted hours.
  const int32_t hours = static_cast<int32_t>(shown);
  return TwoDigits(hours) + ":" + (Minutes ? TwoDigits(HourSlot(m.Hours, 60)) : "00") + suffix;
}

// The labels of the century code (0).
std::string CenturyLabel(const Moment& now, const Moment& before, double M, double Step) {
  const int32_t y = now.Year;
  if (y >= 1) {
    // One column can span several years and jump over the round year itself, so a wrap of the
    // remainder counts too. From 1897 to 1903 the remainder falls from 97 to 3, and the label is
    // 1903 - 3 = 1900. From 1948 to 1952 only the remainder of 50 wraps, which gives the longer
    // tick. The century test runs first because a century is also a multiple of 50.
    const int32_t y1 = before.Year;
    if (y == y1) return {};
    if (y % 100 == 0 || (y1 % 100 > 50 && y % 100 < 50)) return std::to_string(y - y % 100);
    if (y % 50 == 0 || (y1 % 50 > 25 && y % 50 < 25)) return "**";
    return {};
  }
  // Before the era the years count backwards: compare with the next pixel instead.
  const int32_t a = std::abs(y);
  // Going right the year numbers shrink, so a round year is passed when the next column's
  // remainder jumps up.
  const int32_t b = std::abs(SplitMoment(M + Step).Year);
  if (a == b) return {};
  if (a % 100 == 0 || (a % 100 < 50 && b % 100 > 50))
    return std::to_string((a + 99) / 100 * 100) + " BC";
  // From 152 to 148 the remainder of 50 goes from 2 to 48, which gives the longer tick.
  if (a % 50 == 0 || (a % 50 < 25 && b % 50 > 25)) return "**";
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Trading calendar

bool IsNonTradingTime(const TradingCalendar& Cal, const HolidayTable& Days, int32_t Year,
                      int32_t Month, int32_t Day, double Hours, bool ByHours) {
  const bool holiday = IsHoliday(Days, Month, Day);
  const int32_t w = WeekdayOfDate(Year, Month, Day);
  switch (Cal.Mode) {
    case 0:
    case 1: {
      // Weekends and holidays close the whole day, whatever the hour. Opening hours count only in
      // mode 1 and only when the caller asks by the hour; DayStart and DayEnd themselves are open.
      // DayStart must not exceed DayEnd: with 22 and 4 each hour would meet one of the two tests
      // and the day would be closed throughout.
      if ((Cal.ExcludeWeekends && (w == 1 || w == 7)) || holiday) return true;
      return Cal.Mode == 1 && ByHours && (Hours < Cal.DayStart || Hours > Cal.DayEnd);
    }
    case 2: {
      // The week is treated as a circle so that a closed stretch may run over the join between day
      // 7 and day 1. With a week from day 2 at 0 hours to day 6 at 24 hours, start is 51.4 and end
      // 308.6, so the closed arc is 102.9 degrees long. Day 7 at noon lies 25.7 past the end and
      // is closed; day 4 at noon lies 231.4 past it and is open.
      const double x = WeekAngle(w, Hours);
      double start = 0, end = 0;
      if (ByHours) {
        start = WeekAngle(Cal.WeekStartDay, Cal.WeekStartHour);
        end = WeekAngle(Cal.WeekEndDay, Cal.WeekEndHour);
      } else {
        // Without hours the trading week is widened to whole days, from the start day's first
        // moment to the end day's last.
        start = WeekAngle(Cal.WeekStartDay, 0);
        end = WeekAngle(Cal.WeekEndDay, 24);
      }
      // Closed from the week's end forward to its start.
      const bool closed = foundation::RealMod(360, x - end) <= foundation::RealMod(360, start - end);
      return closed || holiday;
    }
    // Any other mode means no closed time at all, holidays included. TradeTimeFromText can store
    // such a mode, since it accepts 0 to 255.
    default:
      return false;
  }
}

bool IsNonTradingTime(const TradingTimeSettings& Trading, int32_t Year, int32_t Month,
                      int32_t Day, double Hours, bool ByHours) {
  return IsNonTradingTime(Trading.ProgramTradingCalendar, Trading.Holidays, Year, Month, Day,
                          Hours, ByHours);
}

// Writes eight fields whose order is the contract with TradeTimeFromText, which finds them by
// position. A new field can only go at the end if texts already stored are to keep their meaning.
std::string TradeTimeToText(const TradingCalendar& Cal) {
  using foundation::RealToText;
  return std::to_string(Cal.Mode) + ";" + (Cal.ExcludeWeekends ? "1" : "0") + ";" +
         RealToText(Cal.DayStart) + ";" + RealToText(Cal.DayEnd) + ";" +
         std::to_string(Cal.WeekStartDay) + ";" + RealToText(Cal.WeekStartHour) + ";" +
         std::to_string(Cal.WeekEndDay) + ";" + RealToText(Cal.WeekEndHour);
}

// Reads over the values already in Cal: a number that is absent or unreadable keeps its present
// value, so the caller sets the defaults beforehand. The weekend flag is the exception.
void TradeTimeFromText(TradingCalendar& Cal, std::string_view S) {
  const foundation::CharSet semicolon(";");
  auto field = [&](int n) { return foundation::ExtractWord(n, S, semicolon); };
  const int32_t mode = foundation::StrToIntDef(field(1), Cal.Mode);
  // The range test keeps the narrowing cast from wrapping; 256 would otherwise turn into mode 0.
  if (mode >= 0 && mode <= 255) Cal.Mode = static_cast<uint8_t>(mode);
  // An absent weekend field counts as 1 and switches the exclusion on. A number other than 0 or 1
  // leaves the flag as it was.
  const int32_t weekends = foundation::StrToIntDef(field(2), 1);
  if (weekends == 1) Cal.ExcludeWeekends = true;
  if (weekends == 0) Cal.ExcludeWeekends = false;
  Cal.DayStart = foundation::StrToRealDef(field(3), Cal.DayStart);
  Cal.DayEnd = foundation::StrToRealDef(field(4), Cal.DayEnd);
  Cal.WeekStartDay = foundation::StrToIntDef(field(5), Cal.WeekStartDay);
  Cal.WeekStartHour = foundation::StrToRealDef(field(6), Cal.WeekStartHour);
  Cal.WeekEndDay = foundation::StrToIntDef(field(7), Cal.WeekEndDay);
  Cal.WeekEndHour = foundation::StrToRealDef(field(8), Cal.WeekEndHour);
}

// 1 January and 25 December become "1;1@12;25@", each item closed by its own separator. An empty
// table gives an empty text.
std::string HolidaysToText(const HolidayTable& Days) {
  std::string s;
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= 31; ++d)
      if (Days[m - 1][d - 1]) s += std::to_string(m) + ";" + std::to_string(d) + "@";
  return s;
}


// Takes the month first, then the day, with a comma or a semicolon between. A missing number
// becomes -1 and fails the same range test as a wrong one, and the outputs are written only on
// success. Days up to 31 pass for every month; an entry such as 2;30 simply matches no date.
bool ParseHolidayItem(std::string_view Item, int32_t& Month, int32_t& Day) {
  const foundation::CharSet separators(",;");
  const int32_t month = foundation::StrToIntDef(foundation::ExtractWord(1, Item, separators), -1);
  const int32_t day = foundation::StrToIntDef(foundation::ExtractWord(2, Item, separators), -1);
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  Month = month;
  Day = day;
  return true;
}

void HolidaysFromText(HolidayTable& Days, std::string_view S) {
  // The text replaces the table rather than adding to it, so an empty text removes all holidays.
  // Items that do not parse are skipped and the rest still count.
  Days = {};
  const foundation::CharSet at("@");
  const int32_t items = foundation::WordCount(S, at);
  for (int32_t k = 1; k <= items; ++k) {
    int32_t month = 0, day = 0;
    if (ParseHolidayItem(foundation::ExtractWord(k, S, at), month, day))
      Days[month - 1][day - 1] = true;
  }
}


// ---------------------------------------------------------------------------------------------
// Axis step and labels

uint8_t AxisStepCode(double SpanPer3Px) {
  // Converts to days per 3 pixels and takes the first limit that exceeds it. The codes are names,
  // not an order: 31 lies between 4 and 3 in scale. A year over 1000 pixels gives 3 * 365 / 1000 =
  // 1.095 and thus code 31; one day over 1000 pixels gives 0.003 and code 71. A negative span ends
  // in the finest code, 110.
  const double a = SpanPer3Px / OneDay;
  if (std::isnan(a)) return 0;
  if (a < 1e-6) return 110;
  if (a < 5e-6) return 100;
  if (a < 1e-5) return 91;
  if (a < 2e-4) return 92;
  if (a <= 5e-4) return 93;
  if (a < 0.002) return 7;
  if (a < 0.0032) return 71;
  if (a < 0.012) return 72;
  if (a < 0.05) return 6;
  if (a < 0.12) return 51;
  if (a < 0.3) return 5;
  if (a < 0.8) return 4;
  if (a < 1.4) return 31;
  if (a < 2.6) return 3;
  if (a < 19) return 2;
  if (a < 300) return 1;
  return 0;
}

// Decides one column's label: empty for nothing, "*" for a short tick, "**" for a longer one, any
// other text to be written out. M must already be in local time. Marks is only added to, never
// cleared, so that one set can collect over a whole axis.
void AxisTickLabel(uint8_t Code, foundation::ObjectSet& Marks, bool& NonTrading, double M,
                   double Step, std::string& Label, const TimeAxisSettings& Settings) {
  const foundation::DateOptions& dates = Settings.Dates;
  Label.clear();
  const Moment now = SplitMoment(M);
  // A label falls on the first column at or after a change, because each column is compared with
  // the one to its left.
  const Moment before = SplitMoment(M - Step);
  // Years before 1 are never shown as closed.
  NonTrading = now.Year >= 1 &&
               IsNonTradingTime(Settings.Trading, now.Year, now.Month, now.Day, now.Hours, true);

  const bool yearChanged = now.Year != before.Year;
  const bool monthChanged = now.Month != before.Month;
  const bool dayChanged = now.Day != before.Day;
  const bool tenthOrTwentieth = now.Day == 10 || now.Day == 20;
  const int32_t hour = static_cast<int32_t>(now.Hours);
  const bool hourChanged = hour != static_cast<int32_t>(before.Hours);
  auto slotChanged = [&](int parts) {
    return HourSlot(now.Hours, parts) != HourSlot(before.Hours, parts);
  };
  // Labels of codes 3 and up show day and month in the date order; another order shows none.
  const bool labels = Code <= 2 || dates.DateOrder <= 1;
  const std::string yearText = std::to_string(now.Year);

  // A year change records the year alone, even when a month and a day change with it. DrawTimeAxis
  // reads these marks to learn which parts of the date the labels already give.
  auto markYearOrDay = [&](bool dayMark) {
    if (yearChanged) {
      Marks.Include(YearMark);
    } else if (dayMark) {
      Marks.Include(MonthMark);
      Marks.Include(DayMark);
    }
  };

  std::string label;
  switch (Code) {
    case 0:
      label = CenturyLabel(now, before, M, Step);
      // Set for every column, changed or not, so the coarse codes 0 to 2 never get a caption.
      Marks.Include(YearMark);
      break;
    case 1:
      // 1990 is written out, 1985 gets the longer tick and 1987 the short one.
      if (yearChanged) label = now.Year % 10 == 0 ? yearText : now.Year % 5 == 0 ? "**" : "*";
      Marks.Include(YearMark);
      break;
    case 2:
      if (yearChanged) label = yearText;
      else if (monthChanged) label = "*";
      Marks.Include(YearMark);
      break;
    case 3:
      if (yearChanged) label = yearText;
      else if (monthChanged) label = foundation::TextAt(AxisMonthTexts, now.Month);
      // A month mark is set even in columns without a change, so a strip that meets no new year is
      // captioned with its year.
      Marks.Include(yearChanged ? YearMark : MonthMark);
      break;
    case 31:
      if (yearChanged) label = yearText;
      else if (monthChanged) label = foundation::TextAt(AxisMonthTexts, now.Month);
      else if (dayChanged && tenthOrTwentieth) label = "**";
      // The ticks at the 10th and 20th leave no mark, as they name no date. A strip holding only
      // those still gets the full date as its caption.
      markYearOrDay(monthChanged);
      break;
    case 4:
      if (yearChanged) label = yearText;
      else if (monthChanged) label = foundation::TextAt(AxisMonthTexts, now.Month);
      else if (dayChanged && tenthOrTwentieth) label = "**";
      else if (dayChanged) label = "*";
      if (yearChanged) Marks.Include(YearMark);
      if (monthChanged || (dayChanged && tenthOrTwentieth)) {
        Marks.Include(MonthMark);
        Marks.Include(DayMark);
      }
      break;
    case 5:
      if (yearChanged) label = yearText;
      else if (monthChanged) label = foundation::TextAt(AxisMonthTexts, now.Month);
      else if (dayChanged && tenthOrTwentieth) label = DayMonthText(now, dates);
      else if (dayChanged) label = "*";
      // Here the 10th and 20th are written as dates, so they count as marks and the caption needs
      // only the year.
      markYearOrDay(monthChanged || (dayChanged && tenthOrTwentieth));
      break;
    case 51: {
      // Odd days from the 3rd on are dated and even days get a short tick; the 1st normally shows
      // the month's name through the branch before.
      const bool oddDay = now.Day % 2 == 1;
      if (yearChanged) label = yearText;
      else if (monthChanged) label = foundation::TextAt(AxisMonthTexts, now.Month);
      else if (dayChanged && ((oddDay && now.Day >= 3) ||
                              (now.Day == 1 && before.Day != 31 && before.Day != 29)))
        label = DayMonthText(now, dates);
      else if (dayChanged) label = "*";
      markYearOrDay(!monthChanged && (dayChanged || oddDay));
      break;
    }
    case 6:
    case 7:
    case 71:
    case 72:
    case 91:
    case 92:
    case 93:
    case 100:
    case 110:
      // The largest change wins: midnight on New Year shows the year, any other midnight the date,
      // and only then is the hour looked at.
      if (yearChanged) label = yearText;
      else if (dayChanged) label = DayMonthText(now, dates);
      else if (hourChanged) {
        switch (Code) {
          // At this scale hours are too dense to show, so the column stays empty.
          case 6: break;
          case 71: label = hour % 2 == 1 ? "*" : ClockLabel(now, false, dates); break;
          case 72:
            // Midnight needs no case here, because the day change has already labelled it.
            label = hour == 6 || hour == 12 || hour == 18 ? ClockLabel(now, false, dates) : "*";
            break;
          default: label = ClockLabel(now, false, dates); break;
        }
      } else if (Code != 6 && Code != 71 && Code != 72) {
        // Within the hour: 10-minute (93, 7) or 5-minute (92) labels, minute labels (91, 100,
        // 110), minute ticks, and 10-second ticks (110).
        const int labelSlots = Code == 93 ? 6 : Code == 92 ? 12 : 60;
        // The coarser slot is tested before the finer one, since each 10-minute boundary is a
        // minute boundary too. With code 93, passing 10:20 moves the 6-part slot from 1 to 2 and
        // writes the time, while passing 10:21 changes only the 60-part slot and gives a tick.
        if (Code == 7) {
          if (slotChanged(6)) label = "**";
        } else if (slotChanged(labelSlots)) {
          label = ClockLabel(now, true, dates);
        } else if ((Code == 93 || Code == 92) && slotChanged(60)) {
          label = "*";
        } else if (Code == 110 && slotChanged(360)) {
          label = "*";
        }
      }
      // A strip inside a single day therefore collects no mark, and its caption gives the whole
      // date.
      markYearOrDay(dayChanged);
      break;
    default:
      break;
  }
  // Marks have been recorded by now even when the label is withheld, so the caption does not
  // depend on this.
  if (labels) Label = label;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void DrawTimeAxis(QPainter& Canvas, const ScreenRect& Rect, const std::string& FontName,
                  double TLeft, double TRight, double Zone, const ScreenRect* GridRect,
                  bool ShowCaption, const TimeAxisSettings& Settings) {
  QFont font = Canvas.font();
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  Canvas.setFont(font);
  Canvas.setPen(QPen(Qt::black, 1));
  // A strip of no width would divide by zero below. It can occur when a zone change falls on the
  // pixel of an edge.
  if (Rect.Right == Rect.Left) return;

  const int width = Rect.Right - Rect.Left;
  // The 3 pixels are meant at 96 dpi. On a 600 dpi device they become 18.75, so labels keep the
  // same distance on paper as on screen.
  const double dpi = Canvas.device() ? Canvas.device()->logicalDpiX() : 96;
  const uint8_t code = AxisStepCode((TRight - TLeft) * (dpi / 96 * 3) / width);
  // The unit for the sizes below. A strip 60 high gives 0.85 * 6 = 5.1, so r is 5 and the three
  // tick lengths are 3, 6 and 8 pixels.
  const int r = static_cast<int>(foundation::Round(0.85 * ((Rect.Bottom - Rect.Top) / 10)));

  // The labels rise at 54 degrees.
  const QFont labelFont = foundation::MakeAxisFont("Arial", 2 * r, r);
  constexpr double Slant = 54.0;
  const double cosSlant = std::cos(Slant * std::numbers::pi / 180);
  const double sinSlant = std::sin(Slant * std::numbers::pi / 180);

  // Zone is in hours. The shift is applied to the times only, so columns keep their place while
  // their dates and hours read as local time.
  const double shift = Zone * OneDay / 24;
  const Moment first = SplitMoment(TLeft + shift);

  Canvas.setBackgroundMode(Qt::TransparentMode);
  Canvas.drawLine(Rect.Left, Rect.Top, Rect.Right, Rect.Top);

  const QFont replaced = Canvas.font();
  Canvas.setFont(labelFont);
  const QFontMetrics metrics(labelFont, Canvas.device());
  const bool maskMode =
      Canvas.paintEngine() && Canvas.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);

  // Declared outside the loop because the caption depends on what all columns recorded together.
  foundation::ObjectSet marks;
  const double step = (TRight - TLeft) / width;
  std::string label;
  for (int x = Rect.Left; x <= Rect.Right; ++x) {
    const double m = static_cast<double>(foundation::LinearInterp(
        TLeft + shift, TRight + shift, Rect.Left, Rect.Right, x));
    bool nonTrading = false;
    AxisTickLabel(code, marks, nonTrading, m, step, label, Settings);
    // Tinting is limited to scales where 3 pixels cover from 0.012 up to 0.8 of a day. It comes
    // before the test for an empty label, since closed columns mostly have none.
    if (nonTrading && (code == 4 || code == 5 || code == 6 || code == 51)) {
      const QPen pen = Canvas.pen();
      const QPainter::CompositionMode mode = Canvas.compositionMode();
      Canvas.setPen(QPen(foundation::BgrToQColor(0xADACFF), 1));
      // Combining by AND tints a light ground but keeps dark lines already drawn. A paint engine
      // without raster operations draws the plain colour.
      if (maskMode) Canvas.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
      Canvas.drawLine(x, Rect.Top + 1, x, Rect.Top + 1 + std::max(r / 3, 7));
      Canvas.setCompositionMode(mode);
      // The ticks of this same column follow and need the black pen back.
      Canvas.setPen(pen);
    }
    if (label.empty()) continue;
    if (label == "*") {
      Canvas.drawLine(x, Rect.Top, x, Rect.Top + (2 * r) / 3);
    } else if (label == "**") {
      Canvas.drawLine(x, Rect.Top, x, Rect.Top + (4 * r) / 3);
    } else {
      Canvas.setPen(QPen(Qt::red, 1));
      Canvas.drawLine(x, Rect.Top, x, Rect.Top + (12 * r) / 7);
      Canvas.setPen(QPen(Qt::black, 1));
      const QString text = QString::fromStdString(label);
      const int w = metrics.horizontalAdvance(text);
      // Places the start of the text so that its upper end meets the tick. With r = 5 and a text
      // 40 wide, tx is x + 3 - 5 - 24 = x - 26 and ty is Top + 10 + 32 = Top + 42; from there the
      // text rises to the right.
      const int tx = x + static_cast<int>(foundation::Round(cosSlant * r)) - r -
                     static_cast<int>(foundation::Round(w * cosSlant));
      const int ty = Rect.Top + 2 * r + static_cast<int>(foundation::Round(w * sinSlant));
      foundation::DrawRotatedText(Canvas, tx, ty, Slant, text);
      // Grid lines are drawn only at written labels, not at the plain ticks.
      if (GridRect) {
        const QPen pen = Canvas.pen();
        Canvas.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashDotLine));
        Canvas.drawLine(x, GridRect->Bottom, x, GridRect->Top);
        Canvas.setPen(pen);
      }
    }
  }

  QFont captionFont = replaced;
  captionFont.setFamily(QString::fromStdString(FontName));
  foundation::SetFontHeight(captionFont, 3 * r);
  Canvas.setFont(captionFont);

  // The caption adds what the labels leave out: the full date of the left edge when nothing was
  // marked, the year when only months or days were, and nothing once a year is on the axis.
  std::string caption;
  if (marks.IsEmpty())
    caption = std::to_string(first.Day) + " " +
              std::string(foundation::TextAt(CaptionMonthTexts, first.Month)) + " " +
              std::to_string(first.Year);
  else if (marks.Contains(MonthMark) && !marks.Contains(YearMark))
    caption = std::to_string(first.Year);
  caption = foundation::CutToChars(caption, 32);

  if (ShowCaption && !caption.empty()) {
    const QPen pen = Canvas.pen();
    Canvas.setPen(Qt::blue);
    const QString text = QString::fromStdString(caption);
    const QFontMetrics cm(captionFont, Canvas.device());
    const int cx = Rect.Left + (width - cm.horizontalAdvance(text)) / 2;
    // The baseline is raised by the descent so that letters reaching below it stay inside the
    // strip.
    Canvas.drawText(cx, Rect.Bottom - cm.descent(), text);
    Canvas.setPen(pen);
  }
}

void DrawTimeAxisWithZones(QPainter& Canvas, const ScreenRect& Rect, const T_TZ& Zones,
                           double TLeft, double TRight, double DefaultZone,
                           const std::string& FontName, const ScreenRect* GridRect,
                           const TimeAxisSettings& Settings) {
  // Over such a span a zone change is hardly visible: 270 days on 1000 pixels make about 6.5 hours
  // per column. One zone serves the whole strip.
  if (TRight - TLeft >= 270 * OneDay) {
    DrawTimeAxis(Canvas, Rect, FontName, TLeft, TRight, DefaultZone, GridRect, true, Settings);
    return;
  }
  const double zoneLeft = Zones.ZoneAt(TLeft, DefaultZone);
  const double zoneRight = Zones.ZoneAt(TRight, DefaultZone);
  // Only the two ends are compared, so a zone that changes and changes back within the range is
  // drawn as one strip.
  if (zoneLeft == zoneRight) {
    DrawTimeAxis(Canvas, Rect, FontName, TLeft, TRight, zoneLeft, GridRect, true, Settings);
    return;
  }
  const double change = Zones.FirstChangeBetween(TLeft, TRight);
  if (foundation::IsMissing(change)) {
    DrawTimeAxis(Canvas, Rect, FontName, TLeft, TRight, DefaultZone, GridRect, true, Settings);
    return;
  }
  // Each part gets its own time range and pixel range, meeting at the change, so the scale runs on
  // across the cut. Only the hour readings jump there.
  const int xc = foundation::ValueToPixel(Rect.Left, Rect.Right, TLeft, TRight, change);
  ScreenRect left = Rect;
  left.Right = xc;
  ScreenRect right = Rect;
  right.Left = xc;
  // The wider part has more room for the caption; at equal widths the right one takes it.
  const bool captionLeft = xc - Rect.Left > Rect.Right - xc;
  DrawTimeAxis(Canvas, left, FontName, TLeft, change, zoneLeft, GridRect, captionLeft, Settings);
  DrawTimeAxis(Canvas, right, FontName, change, TRight, zoneRight, GridRect, !captionLeft,
               Settings);

  // The zone-change sign: an arrow head on the axis line and a line across the strip.
  const QPen pen = Canvas.pen();
  const QBrush brush = Canvas.brush();
  Canvas.setPen(QPen(Qt::red, 1));
  Canvas.setBrush(Qt::yellow);
  const int top = Rect.Top;
  const int bottom = Rect.Bottom;
  Canvas.drawPolygon(QPolygon({QPoint(xc, top), QPoint(xc + 4, top + 13), QPoint(xc, top + 9),
                               QPoint(xc - 4, top + 13)}));
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.drawLine(xc, bottom, xc, top);
  // The circle reaches 30 pixels up from the bottom and the arrow 13 down from the top, so a lower
  // strip gets the arrow and line alone.
  if (bottom - top > 55) {
    Canvas.setBrush(foundation::BgrToQColor(0xD9C700));
    Canvas.drawEllipse(QPoint(xc, bottom - 20), 10, 10);
    Canvas.drawLine(xc, bottom - 20, xc + 3, bottom - 27);
    Canvas.drawLine(xc, bottom - 20, xc + 7, bottom - 20);
  }
  Canvas.setBrush(brush);
  Canvas.setPen(pen);
}

void DrawIntegerScale(QPainter& Canvas, const ScreenRect& Rect, double VLeft, double VRight) {
  const int height = Rect.Bottom - Rect.Top;
  // Whole-number division: a strip 50 high gives 2 and ticks of 6 pixels, one lower than 25 gives
  // 0.
  const int h = height / 25;
  QFont font = Canvas.font();
  font.setFamily(foundation::ChartFontName);
  foundation::SetFontHeight(font, height * 2 / 3);
  // Applied after the height, so a tall strip does not enlarge the numbers beyond 12 points.
  foundation::CapFontPoints(font, 12, Canvas.device());
  Canvas.setFont(font);
  Canvas.drawLine(Rect.Left, Rect.Top, Rect.Right, Rect.Top);
  // Converting a NaN or an infinity to an integer is undefined, so the scale stops at its base
  // line.
  if (!std::isfinite(VLeft) || !std::isfinite(VRight)) return;
  const int64_t first = static_cast<int64_t>(std::trunc(VLeft));
  const int64_t last = static_cast<int64_t>(std::trunc(VRight));
  // A scale of more integers than a screen has pixels many times over shows nothing readable.
  if (last - first > 1000000) return;
  const QFontMetrics metrics(font, Canvas.device());
  // When the right value truncates below the left one, the loop does not run and only the base
  // line remains.
  for (int64_t n = first; n <= last; ++n) {
    const int x = foundation::ValueToPixel(Rect.Left, Rect.Right, VLeft, VRight, n);
    const QString text = QString::number(n);
    Canvas.drawText(x - metrics.horizontalAdvance(text) / 2, Rect.Top + h + metrics.ascent(), text);
    Canvas.drawLine(x, Rect.Top, x, Rect.Top + 3 * h);
  }
}

}  // namespace astro

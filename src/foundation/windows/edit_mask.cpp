#include "foundation/windows/edit_mask.h"

#include <QApplication>
#include <QFocusEvent>
#include <algorithm>
#include <cstdlib>

#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"

namespace foundation {
namespace {

struct TypeInfo {
  const char* mask;
  int digits;      // characters of the degree (hour) field in the texts, a sign included
  int bound;       // the largest degree (hour) count
  double maxValue;
  const char* invalidText;
  bool hours;
  int lowest = 0;  // the smallest degree (hour) count
};

constexpr char kAngleInvalid3[] = "000  \xC2\xB0 00 '  00 \"";

const TypeInfo& Info(THEditMaskType type) {
  static const TypeInfo table[] = {
      {"!99  h 99 m  99 s;1;", 2, 23, 24, "12  h 00 m  00 s", true},
      // The 12-hour clock: 12 h 00 m to 12 h 59 m 59 s, then 1 h to 11 h 59 m 59 s.
      {"!99  h 99 m  99 s ;1;", 2, 12, 12.5959, "12  h 00 m  00 s", true, 1},
      {"!99  \xC2\xB0 99 '  99 \" ;1;", 2, 89, 90, "00  \xC2\xB0 00 '  00 \"", false},
      {"!999  \xC2\xB0 99 '  99 \" ;1;", 3, 179, 180, kAngleInvalid3, false},
      {"!999  \xC2\xB0 99 '  99 \" ;1;", 3, 359, 360, kAngleInvalid3, false},
      {"!####  \xC2\xB0 99 '  99 \" ;1;", 3, 359, 360, kAngleInvalid3, false},
      {"!99999  \xC2\xB0 99 '  99 \" ;1;", 5, 10000, 10000, kAngleInvalid3, false},
  };
  return table[static_cast<int>(type)];
}

// What SetValue shows for a value an L10000 edit cannot show.
constexpr char kL10000ValueInvalid[] = "00000  \xC2\xB0 00 '  00 \"";

CharSet AllBut(std::string_view kept) {
  CharSet set;
  for (int c = 0; c < 256; ++c)
    if (kept.find(static_cast<char>(c)) == std::string_view::npos) set.Add(static_cast<char>(c));
  return set;
}

const CharSet& DegreeDelimiters() {
  static const CharSet set = AllBut("-0123456789");
  return set;
}

const CharSet& NonDigits() {
  static const CharSet set = AllBut("0123456789");
  return set;
}

bool ReadInt(const std::string& word, int32_t& n) { return !word.empty() && ShortToInt(word, n); }

// An edit mask as a Qt input mask: "9" optional digit, "#" optional digit or
// sign, "0" required digit; other characters are literals (escaped where Qt gives them a
// meaning). Empty positions show a blank.
QString QtInputMask(const std::string& mask) {
  QString m = QString::fromStdString(mask);
  if (m.startsWith('!')) m.remove(0, 1);
  const qsizetype semicolon = m.indexOf(';');
  if (semicolon >= 0) m.truncate(semicolon);
  static const QString meta = QStringLiteral("AaNnXx90DdHhBb#><![]{}\\");
  QString out;
  for (const QChar c : m) {
    if (c == '9') {
      out += '0';
    } else if (c == '0') {
      out += '9';
    } else if (c == '#') {
      out += '#';
    } else {
      if (meta.contains(c)) out += '\\';
      out += c;
    }
  }
  return out + QStringLiteral("; ");
}

// The number of optional positions the mask has for its first field.
int FieldPositions(const std::string& mask) {
  std::size_t i = mask.starts_with('!') ? 1 : 0;
  int n = 0;
  while (i < mask.size() && (mask[i] == '9' || mask[i] == '#')) ++i, ++n;
  return n;
}

// A text in the layout of a mask with "!": the first field right-aligned in its positions.
QString DisplayText(const std::string& mask, const std::string& text) {
  std::size_t field = 0;
  while (field < text.size() && (text[field] == '-' || (text[field] >= '0' && text[field] <= '9')))
    ++field;
  const int missing = FieldPositions(mask) - static_cast<int>(field);
  return QString(std::max(missing, 0), ' ') + QString::fromStdString(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The texts and checks of THEditMask

namespace hedit {

std::string EditMask(THEditMaskType type) { return Info(type).mask; }

double DefaultMaxValue(THEditMaskType type) { return Info(type).maxValue; }

std::string InvalidText(THEditMaskType type) { return Info(type).invalidText; }

std::string ValueText(THEditMaskType type, double packed) {
  const TypeInfo& info = Info(type);
  int32_t d, m, s;
  SplitDms(packed, d, m, s);
  const bool negative = RoundEven(packed * 10000.0) < 0;
  // The sign takes one of the field's characters; the digits fill the rest with leading zeros.
  std::string degrees = PadLeft(std::to_string(std::abs(d)), '0',
                                static_cast<uint8_t>(info.digits - (negative ? 1 : 0)));
  if (negative) degrees = "-" + degrees;
  const std::string minutes = PadLeft(std::to_string(std::abs(m)), '0', 2);
  const std::string seconds = PadLeft(std::to_string(std::abs(s)), '0', 2);
  if (info.hours) return degrees + "  h " + minutes + " m  " + seconds + " s";
  return degrees + "  \xC2\xB0 " + minutes + " '  " + seconds + " \"";
}

bool ParseText(THEditMaskType type, double maxValue, const std::string& text, double& packed) {
  const std::string dWord = ExtractWordStr(1, text, DegreeDelimiters());
  int32_t d, m, s;
  if (!ReadInt(dWord, d) || !ReadInt(ExtractWordStr(2, text, NonDigits()), m) ||
      !ReadInt(ExtractWordStr(3, text, NonDigits()), s))
    return false;
  if (m >= 60 || s >= 60 || m < 0 || s < 0) return false;
  const bool negative = dWord.front() == '-';
  // Only the plus-minus type has room for a sign.
  if (negative && type != THEditMaskType::LPlusMinus360) return false;
  const int64_t magnitude = std::abs(static_cast<int64_t>(d));
  if (magnitude > Info(type).bound || magnitude < Info(type).lowest) return false;
  double x = DmsFromParts(std::abs(d), m, s);
  if (negative) x = -x;
  if (x > maxValue) return false;
  packed = x;
  return true;
}

}  // namespace hedit

// ---------------------------------------------------------------------------------------------
// THEditMask

THEditMask::THEditMask(QWidget* parent) : QLineEdit(parent) {
  SetHEditMaskType(THEditMaskType::H24);
}

void THEditMask::Show(const std::string& text) {
  LastText = CutToChars(text, 50);
  setText(DisplayText(editMask_, LastText));
}

QSize THEditMask::minimumSizeHint() const {
  QSize hint = QLineEdit::minimumSizeHint();
  const QFontMetrics fm = fontMetrics();
  // The frame, margins and cursor a line edit adds around its text, as its own size hint counts
  // them around 17 average characters.
  const int around = QLineEdit::sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
  int widest = fm.horizontalAdvance(displayText());
  for (const std::string& t :
       {hedit::ValueText(HEditMaskType, hedit::DefaultMaxValue(HEditMaskType)),
        hedit::InvalidText(HEditMaskType)})
    widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(t)));
  hint.setWidth(std::max(hint.width(),
                         widest + std::max(around, 0) + fm.horizontalAdvance(QLatin1Char(' '))));
  return hint;
}

void THEditMask::SetHEditMaskType(THEditMaskType type) {
  const std::string current = text().toStdString();
  HEditMaskType = type;
  editMask_ = hedit::EditMask(type);
  MaxValue = hedit::DefaultMaxValue(type);
  setInputMask(QtInputMask(editMask_));
  double x;
  std::string shown =
      hedit::ParseText(type, MaxValue, current, x) ? hedit::ValueText(type, x) : hedit::InvalidText(type);
  hedit::ParseText(type, MaxValue, shown, Value);
  Show(shown);
  updateGeometry();
}

void THEditMask::SetValue(double packed) {
  std::string shown = hedit::ValueText(HEditMaskType, packed);
  if (!hedit::ParseText(HEditMaskType, MaxValue, shown, Value)) {
    shown = HEditMaskType == THEditMaskType::L10000 ? kL10000ValueInvalid
                                                     : hedit::InvalidText(HEditMaskType);
    hedit::ParseText(HEditMaskType, MaxValue, shown, Value);
  }
  Show(shown);
}

double THEditMask::GetRealValue() const { return DmsToDeg(Value); }

void THEditMask::SetMaxValue(double x) {
  if (x != 0) MaxValue = x;
}

void THEditMask::focusOutEvent(QFocusEvent* event) {
  double x;
  if (hedit::ParseText(HEditMaskType, MaxValue, text().toStdString(), x)) {
    Value = x;
    LastText = CutToChars(text().toStdString(), 50);
  } else {
    setText(DisplayText(editMask_, LastText));
    Beep();
  }
  QLineEdit::focusOutEvent(event);
}

void THEditMask::Beep() { QApplication::beep(); }

// ---------------------------------------------------------------------------------------------
// TLongEditMask

TLongEditMask::TLongEditMask(QWidget* parent) : QLineEdit(parent) {
  UpdateMask();
  SetValue(0);
}

void TLongEditMask::UpdateMask() {
  const int32_t longer = std::abs(static_cast<int64_t>(MinValue)) > std::abs(static_cast<int64_t>(MaxValue))
                             ? MinValue
                             : MaxValue;
  const std::size_t n = std::to_string(longer).size();
  editMask_ = std::string(n + 1, '#') + ";1;";
  setInputMask(QtInputMask(editMask_));
  setText(QString::number(Value));
}

void TLongEditMask::SetValue(int32_t v) {
  Value = v;
  LastValue = v;
  setText(QString::number(v));
}

void TLongEditMask::SetMaxValue(int32_t v) {
  MaxValue = v;
  UpdateMask();
}

void TLongEditMask::SetMinValue(int32_t v) {
  MinValue = v;
  UpdateMask();
}

void TLongEditMask::SetLongType(TLongType type) {
  LongType = type;
  if (type == TLongType::L_1_12) MinValue = 1, MaxValue = 12;
  if (type == TLongType::L_1_31) MinValue = 1, MaxValue = 31;
  UpdateMask();
}

bool TLongEditMask::Validate(int32_t& v) const {
  int32_t n;
  if (!ReadInt(ExtractWordStr(1, text().toStdString(), DegreeDelimiters()), n)) return false;
  if (n < MinValue || n > MaxValue) return false;
  v = n;
  return true;
}

void TLongEditMask::focusOutEvent(QFocusEvent* event) {
  int32_t v;
  if (Validate(v)) {
    Value = v;
  } else {
    SetValue(LastValue);
    Beep();
  }
  QLineEdit::focusOutEvent(event);
}

void TLongEditMask::Beep() { QApplication::beep(); }

}  // namespace foundation

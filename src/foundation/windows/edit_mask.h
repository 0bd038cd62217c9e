#pragma once
// The masked edits of sexagesimal quantities and bounded integers.
//
// THEditMask edits a time of day, a zone, a latitude, a longitude or another angle as degrees (or
// hours), minutes and seconds and holds it as a packed D.MMSS value. TLongEditMask edits an
// integer between two bounds. Both check their text when the focus leaves them; invalid input
// beeps and puts back the text of the value the edit still holds, so what the edit shows and
// what GetValue returns always agree.
//
// The edit masks are kept in the edit-mask syntax of the form descriptions ("!99  h 99 m  99 s;1;":
// "9" an optional digit, "#" an optional digit or sign, "!" optional positions shown as leading
// blanks, ";1;" literals kept in the text); the line edit gets the same layout as a Qt input mask.

#include <QLineEdit>
#include <cstdint>
#include <string>

namespace foundation {

// H24 a time of day 0..23 h; H12 one on the 12-hour clock, whose hour runs 1..12 (12 h is the
// hour after midnight or noon); the L types angles up to 90°, 180°, 360°, ±360° and 10000°.
enum class THEditMaskType { H24, H12, L90, L180, L360, LPlusMinus360, L10000 };

// The checks and texts of THEditMask, without the widget.
namespace hedit {
// The edit mask of a type in the edit-mask syntax.
std::string EditMask(THEditMaskType type);
// The largest accepted value of a type.
double DefaultMaxValue(THEditMaskType type);
// The text shown for a value the type cannot show.
std::string InvalidText(THEditMaskType type);
// The text of a packed value: degrees (hours), minutes and seconds in the type's layout.
std::string ValueText(THEditMaskType type, double packed);
// Reads a text: the degrees (with "-" and digits), then the minutes and seconds (digits). False
// unless all three are integers, minutes and seconds below 60, the degrees within the type's
// bound and the value not above maxValue; a "-" before the degrees makes the whole value
// negative (so 0° 30' can be negative too).
bool ParseText(THEditMaskType type, double maxValue, const std::string& text, double& packed);
}  // namespace hedit

class THEditMask : public QLineEdit {
  Q_OBJECT

 public:
  explicit THEditMask(QWidget* parent = nullptr);

  // Sets the type, its mask and its MaxValue, and shows the current value again in the new
  // layout (the type's invalid text when the value does not fit the type).
  void SetHEditMaskType(THEditMaskType type);
  THEditMaskType GetHEditMaskType() const { return HEditMaskType; }
  // Shows a packed value. A value the type cannot show gives the type's invalid text, and the
  // value becomes what that text says.
  void SetValue(double packed);
  // The packed value (D.MMSS).
  double GetValue() const { return Value; }
  // The value in decimal degrees or hours.
  double GetRealValue() const;
  // The largest accepted value; 0 is ignored.
  void SetMaxValue(double x);
  double GetMaxValue() const { return MaxValue; }
  // The edit mask in the edit-mask syntax.
  const std::string& EditMask() const { return editMask_; }
  // Never narrower than the widest text of its type, so a layout cannot hide the degrees or hours.
  QSize minimumSizeHint() const override;

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  // The signal for rejected input.
  virtual void Beep();

 private:
  void Show(const std::string& text);

  THEditMaskType HEditMaskType = THEditMaskType::H24;
  double Value = 0;
  double MaxValue = 24;
  std::string LastText;  // the text of the value held, put back after invalid input
  std::string editMask_;
};

enum class TLongType { L_User, L_1_12, L_1_31 };

class TLongEditMask : public QLineEdit {
  Q_OBJECT

 public:
  // The bounds start at 0 and 0; callers set them or choose a type.
  explicit TLongEditMask(QWidget* parent = nullptr);

  // Value := V, and V becomes the value put back after invalid input.
  void SetValue(int32_t v);
  int32_t GetValue() const { return Value; }
  void SetMaxValue(int32_t v);
  int32_t GetMaxValue() const { return MaxValue; }
  void SetMinValue(int32_t v);
  int32_t GetMinValue() const { return MinValue; }
  // L_1_12 sets the bounds 1 and 12, L_1_31 the bounds 1 and 31, L_User keeps them.
  void SetLongType(TLongType type);
  TLongType GetLongType() const { return LongType; }
  // The edit mask in the edit-mask syntax: "#" once more than the longer bound has characters,
  // then ";1;" ("###;1;" for the bounds -5 and 3).
  const std::string& EditMask() const { return editMask_; }

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  virtual void Beep();

 private:
  void UpdateMask();
  bool Validate(int32_t& v) const;

  int32_t Value = 0;
  int32_t LastValue = 0;
  int32_t MaxValue = 0;
  int32_t MinValue = 0;
  TLongType LongType = TLongType::L_User;
  std::string editMask_;
};

}  // namespace foundation

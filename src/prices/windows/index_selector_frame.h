#pragma once
// TFrame_Stock_Index: the control through which an analysis window chooses the price index it
// works on, a kind (combo box) and that kind's parameters (one page per kind). The frame shows
// and edits one IndexDefinition and computes nothing; the host reads the definition back when it
// computes (TTime_Set::CalcIndex) and hears of every change the user makes through the message
// code it chose, broadcast with LParam = the host.

#include <QWidget>
#include <functional>
#include <optional>

#include "foundation/object_set.h"
#include "prices/index_definition.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace foundation {
class TLongEditMask;
}

namespace prices {

class NumberInput;
struct IndexFramePages;

// The definition every frame shows first: the relative price oscillator of the close (1, 10,
// 10, exponential), every other kind at its usual parameters (ADX 14 and Hurst 28 bars, as the
// parameter dialogs offer them).
IndexDefinition DefaultIndexDefinition();

// The filtered-wave window on a turning-point definition: the confirmed definition, or nothing.
using ZigzagEditor =
    std::function<std::optional<IndexDefinition>(QWidget* Parent, const IndexDefinition&)>;

class TFrame_Stock_Index : public QWidget {
  Q_OBJECT
 public:
  explicit TFrame_Stock_Index(QWidget* parent = nullptr);

  // Once, by the host: the notice code (-1 none), the host, the filtered-wave window (none
  // disables its speed button) and the kinds offered (members 0..11 of Kinds). Shows Default.
  void Setup(int Code, QWidget* Owner, ZigzagEditor Zigzag, const foundation::ObjectSet& Kinds,
             const IndexDefinition& Default = DefaultIndexDefinition());
  // After the model changed.
  void SetZigzagEditor(ZigzagEditor Zigzag) { zigzag_ = std::move(Zigzag); }

  // Shows a definition: the kind's entry (kept when the host does not offer the kind), its page
  // (none for kind -1) and its parameters. No notice leaves the frame meanwhile.
  void SetDefinition(const IndexDefinition& Definition);
  // The selected kind and that kind's fields into Definition; every other field stays.
  void GetDefinition(IndexDefinition& Definition) const;
  // The name of the selected kind.
  QString KindText() const;

  // The 300 ms tick: the alpha of the volatility's period, the filtered-wave button.
  void Timer1Timer();

 private:
  // The fields of Definition's kind from the controls.
  void ReadKind(IndexDefinition& Definition) const;
  void Notice();
  void ShowPage(int Kind);
  void BitBtn1Click();
  void BuildZigzagPage(QWidget* Page, QFormLayout* Form);

  // The table of the kinds' pages: how each makes, shows and reads its controls.
  friend struct IndexFramePages;

  bool updating_ = false;
  int code_ = -1;
  QWidget* owner_ = nullptr;
  ZigzagEditor zigzag_;
  std::vector<int> kind_list_;

  QComboBox* kinds_;
  QStackedWidget* pages_;
  QListWidget* quantity_;
  foundation::TLongEditMask* ma_window_;
  QComboBox* ma_method_;
  QComboBox* ma_field_;
  foundation::TLongEditMask* osc_window_;
  QComboBox* osc_method_;
  QComboBox* osc_field_;
  foundation::TLongEditMask* rpo_window1_;
  foundation::TLongEditMask* rpo_window2_;
  foundation::TLongEditMask* rpo_window3_;
  QComboBox* rpo_method_;
  QComboBox* rpo_field_;
  NumberInput* zz_change_;
  NumberInput* zz_curvature_;
  QComboBox* zz_sub_kind_;
  QCheckBox* zz_high_low_;
  QSpinBox* zz_passes_;
  QComboBox* zz_field_;
  QPushButton* zz_ok_;
  QToolButton* zz_open_;
  QComboBox* vol_source_;
  QComboBox* vol_method_;
  NumberInput* vol_period_;
  NumberInput* vol_alpha_;
  NumberInput* vol_zero_below_;
  QComboBox* big_mode_;
  NumberInput* big_min_change_;
  QLabel* big_unit_;
  QSpinBox* adx_window_;
  QSpinBox* hurst_window_;
  QComboBox* hurst_kind_;
  QTimer* timer_;
};

}  // namespace prices

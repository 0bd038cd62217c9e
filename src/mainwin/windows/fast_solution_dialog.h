#pragma once
// "Fast Solution": the style and the forecast target asked before a fast astro-cycle or
// spectrum solution of the main window. The target starts as the one of Solutions/Target.out
// (the default index definition without it) and OK writes the chosen one back there; the
// "Style" group shows the name of the style in force, which its button edits.

#include <functional>
#include <string>

#include "foundation/solution_style.h"
#include "foundation/windows/base_windows.h"
#include "prices/index_definition.h"
#include "prices/windows/index_selector_frame.h"

class QLabel;
class QPushButton;

namespace mainwin {

// The model a fast solution builds.
enum class FastSolutionKind { AstroCycles = 1, Spectrum = 2 };

struct FastSolutionInputs {
  FastSolutionKind Kind = FastSolutionKind::Spectrum;
  // The style in force, whose name the "Style" group shows.
  const foundation::T_QV_All_Options* Style = nullptr;
  // The style dialog for the models of Kind (true on OK); none leaves "Style" disabled.
  std::function<bool(QWidget* Parent, FastSolutionKind Kind)> EditStyle;
  // The filtered-wave window of the target frame's turning points.
  prices::ZigzagEditor Zigzag;
};

// The caption, and the hint of "Style" when no style dialog is given.
inline constexpr const char* FastSolutionCaption = "Fast Solution";
inline constexpr const char* StyleNotReachableHint = "The solution style cannot be edited here";

// The target of Solutions/Target.out over the default index definition.
prices::IndexDefinition ReadTargetIndex();

class TWWQV_Fast_Solution : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWQV_Fast_Solution(FastSolutionInputs Inputs, QWidget* parent = nullptr);

  // The target the frame shows.
  prices::IndexDefinition Target() const;
  prices::TFrame_Stock_Index* TargetFrame() const { return frame_; }

 private:
  void ShowStyleName();
  void StyleClick();
  void OkClick();

  FastSolutionInputs inputs_;
  prices::TFrame_Stock_Index* frame_;
  QLabel* style_name_;     // the "Style" group's panel
  QPushButton* style_;     // BitBtn4 "Style"
};

// Shows the dialog modally beside the pointer; true on OK (the target then written).
bool ShowFastSolution(QWidget* Parent, FastSolutionInputs Inputs);

}  // namespace mainwin

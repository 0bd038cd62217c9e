/*
 * Asks for the style and the forecast target before a fast solution is built. The constructor
 * fills the target frame from the target file, and Target() reads that file again and lets the
 * frame write its choice over it. OK stores the result in the same file and closes the dialog only
 * if the write succeeded, so ShowFastSolution returns true only with the target on disk.
 */
#include "mainwin/windows/fast_solution_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <filesystem>

#include "foundation/spec_ini_file.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/net_outputs.h"
#include "platform/message_loop.h"

namespace mainwin {

prices::IndexDefinition ReadTargetIndex() {
  // The defaults come first, so a missing file still gives a complete definition.
  prices::IndexDefinition target = prices::DefaultIndexDefinition();
  const std::string file = neuralnet::TargetOutFile();
  std::error_code error;
  // The overload with an error code keeps a file system error from throwing; it then counts as no
  // file.
  if (std::filesystem::is_regular_file(file, error))
    prices::ReadIndexDefinition(foundation::TSpecIniFile(file), "OUTPUT0", target);
  return target;
}

TWWQV_Fast_Solution::TWWQV_Fast_Solution(FastSolutionInputs Inputs, QWidget* parent)
    : foundation::TCorvaFontForm(parent), inputs_(std::move(Inputs)) {
  setObjectName("WWQV_Fast_Solution");
  setWindowTitle(FastSolutionCaption);
  auto* layout = new QVBoxLayout(this);

  auto* styleGroup = foundation::MakeControl<QGroupBox>(this, "GroupBox1", "Style");
  auto* styleRow = new QHBoxLayout(styleGroup);
  style_name_ = foundation::MakeControl<QLabel>(styleGroup, "Panel1");
  style_name_->setFrameShape(QFrame::StyledPanel);
  style_name_->setMinimumWidth(220);
  style_ = foundation::MakeControl<QPushButton>(styleGroup, "BitBtn4", "Style");
  styleRow->addWidget(style_name_, 1);
  styleRow->addWidget(style_);
  // StyleClick calls EditStyle without a test, so it is connected only when the callback is set.
  if (inputs_.EditStyle) {
    style_->setToolTip("Edit the solution style");
    connect(style_, &QPushButton::clicked, this, &TWWQV_Fast_Solution::StyleClick);
  } else {
    style_->setEnabled(false);
    style_->setToolTip(StyleNotReachableHint);
  }
  layout->addWidget(styleGroup);

  auto* targetGroup = foundation::MakeControl<QGroupBox>(this, "GroupBox2", "Target (what forecast)");
  auto* targetLayout = new QVBoxLayout(targetGroup);
  frame_ = foundation::MakeControl<prices::TFrame_Stock_Index>(targetGroup, "Frame_Stock_Index1");
  frame_->Setup(-1, this, inputs_.Zigzag, foundation::ObjectSet::Range(0, prices::NumIndexKinds - 1),
                ReadTargetIndex());
  targetLayout->addWidget(frame_);
  layout->addWidget(targetGroup, 1);

  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(buttons.row);
  // Drops whatever the helper connected from OK to this dialog, so that OkClick alone decides when
  // it closes.
  disconnect(buttons.ok, nullptr, this, nullptr);
  connect(buttons.ok, &QPushButton::clicked, this, &TWWQV_Fast_Solution::OkClick);
  ShowStyleName();
}

prices::IndexDefinition TWWQV_Fast_Solution::Target() const {
  // Starting from the file keeps the values of any field the frame does not set.
  prices::IndexDefinition target = ReadTargetIndex();
  frame_->GetDefinition(target);
  return target;
}

void TWWQV_Fast_Solution::ShowStyleName() {
  style_name_->setText(inputs_.Style ? QString::fromStdString(inputs_.Style->StyleName) : QString());
}

void TWWQV_Fast_Solution::StyleClick() {
  inputs_.EditStyle(this, inputs_.Kind);
  ShowStyleName();
}

void TWWQV_Fast_Solution::OkClick() {
  // After a failed write the dialog stays open with the choice intact.
  if (!foundation::ShowFailure(neuralnet::WriteTargetOutFile(Target()))) return;
  for (int i = 0; i < 4; ++i) platform::ProcessMessagesNow();
  accept();
}

bool ShowFastSolution(QWidget* Parent, FastSolutionInputs Inputs) {
  TWWQV_Fast_Solution dialog(std::move(Inputs), Parent);
  if (Parent) dialog.setFont(Parent->font());
  foundation::PlaceNearCursor(&dialog, true, true);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace mainwin

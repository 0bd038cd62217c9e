// The template window: built from its values, Value() as the controls show them, the modal
// function's answers, and a check on OK that keeps the dialog open.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include "foundation/windows/template_dialog.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

namespace {

using foundation::EditTemplateValues;
using foundation::TemplateDialog;
using foundation::TemplateValues;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

const TemplateValues kValues{"Cycle", 7, true};

TEST(TemplateDialog, ShowsItsValuesAndAnswersTheEdits) {
  TemplateDialog dialog(kValues);
  EXPECT_EQ(Find<QLineEdit>(&dialog, "Edit1")->text(), "Cycle");
  EXPECT_EQ(Find<QSpinBox>(&dialog, "SpinEdit1")->value(), 7);
  EXPECT_TRUE(Find<QCheckBox>(&dialog, "CheckBox1")->isChecked());
  EXPECT_EQ(dialog.Value(), kValues);

  Find<QLineEdit>(&dialog, "Edit1")->setText("Wave");
  Find<QSpinBox>(&dialog, "SpinEdit1")->setValue(120);  // held to 1..99
  Find<QCheckBox>(&dialog, "CheckBox1")->setChecked(false);
  EXPECT_EQ(dialog.Value(), (TemplateValues{"Wave", 99, false}));
}

TEST(TemplateDialog, OkGivesTheEditedCopyAndCancelNothing) {
  AnswerModal<TemplateDialog>([](TemplateDialog& d) {
    Find<QSpinBox>(&d, "SpinEdit1")->setValue(3);
    Click(&d, "BitBtn1");
  });
  EXPECT_EQ(EditTemplateValues(nullptr, kValues), (TemplateValues{"Cycle", 3, true}));

  AnswerModal<TemplateDialog>([](TemplateDialog& d) {
    Find<QSpinBox>(&d, "SpinEdit1")->setValue(3);
    Click(&d, "BitBtn2");
  });
  EXPECT_EQ(EditTemplateValues(nullptr, kValues), std::nullopt);
}

TEST(TemplateDialog, ABlankNameIsRefusedAndTheDialogStaysOpen) {
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  TemplateDialog dialog(kValues);
  dialog.show();
  Find<QLineEdit>(&dialog, "Edit1")->setText("  ");
  Click(&dialog, "BitBtn1");
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], "The name must not be empty.");
  Find<QLineEdit>(&dialog, "Edit1")->setText("Named");
  Click(&dialog, "BitBtn1");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace

#include "chartdata/windows/chart_import_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "chartdata/chart_db_file.h"
#include "chartdata_test_support.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace chartdata;
using testing_support::Click;
using testing_support::Find;
using testing_support::TestHome;

TEST(ChartImportWindow, ListsADatabaseAndTakesOneChart) {
  const ImportChartSources defaults = DefaultImportChartSources();
  EXPECT_EQ(defaults.FileNames[0], TestHome() + "CORVANE.WDD");
  EXPECT_EQ(defaults.FileNames[1], TestHome() + "MERTOK.GLJ");

  ImportChartSources sources = defaults;
  sources.FileNames[0] = chartdata_test::CopyFixture("chart_db/charts.WDD", "a.WDD");
  const std::string glj = chartdata_test::CopyFixture("chart_db/charts.GLJ", "b.GLJ");
  testing_support::AnswerModal<TTT_Import>([&](TTT_Import& d) {
    auto* field = Find<QLineEdit>(&d, "Edit1");
    EXPECT_EQ(field->text().toStdString(), sources.FileNames[0]);
    EXPECT_FALSE(Find<QPushButton>(&d, "BitBtn1")->isEnabled());
    Click(&d, "BitBtn4");  // list the WDD file
    auto* names = Find<QListWidget>(&d, "ListBox1");
    ASSERT_EQ(names->count(), 2);  // not the record marked deleted
    EXPECT_EQ(names->item(1)->text(), "Sydney");

    // The GLJ source with its file chosen in the open dialog.
    Find<QRadioButton>(&d, "RadioButton2")->setChecked(true);
    EXPECT_EQ(field->text().toStdString(), TestHome() + "MERTOK.GLJ");
    testing_support::ScriptedPrompts prompts;
    prompts.Input(glj);
    Click(&d, "BitBtn3");
    EXPECT_EQ(field->text().toStdString(), glj);
    Click(&d, "BitBtn4");
    ASSERT_EQ(names->count(), 2);
    names->setCurrentRow(1);
    Click(&d, "BitBtn1");
  });
  const std::optional<ImportedChart> got = ImportChart(nullptr, sources);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->Loaded);
  EXPECT_EQ(got->Chart.Name, "Zone west");
  EXPECT_EQ(got->Chart.Zone, -5.0);
  EXPECT_EQ(got->Chart.Latitude, 40.4251);
  EXPECT_EQ(got->Sources.SourceKind, 1);
  EXPECT_EQ(got->Sources.FileNames[1], glj);
}

TEST(ChartImportWindow, AFileThatCannotBeReadIsToldAndTakesNothing) {
  ImportChartSources sources = DefaultImportChartSources();
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  TTT_Import d(sources);
  d.show();
  Click(&d, "BitBtn4");
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].find("CORVANE.WDD"), std::string::npos);
  EXPECT_EQ(Find<QListWidget>(&d, "ListBox1")->count(), 0);
  Click(&d, "BitBtn1");
  EXPECT_FALSE(d.Value().Loaded);
}

}  // namespace

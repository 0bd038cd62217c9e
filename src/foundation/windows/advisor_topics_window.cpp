#include "foundation/windows/advisor_topics_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "foundation/message_codes.h"
#include "foundation/program_files.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/window_builder.h"

namespace foundation {
namespace {

QPointer<QAbstractButton> last_topic;

std::string MarkerFile() { return ProgramFolder() + AdvisorMarkerFileName; }

struct Topic {
  const char* name;
  const char* text;
  uint16_t number;
};
// The second page's topics, in their order on the page.
constexpr Topic TechniqueTopics[] = {
    {"SpeedButton2", "Как работать с Rade Dorare-ом", 2},
    {"SpeedButton3", "Как работать с Нейросетью", 4},
    {"SpeedButton4", "Как работать с Композитом", 3},
    {"SpeedButton5", "Как работать без Астрологии", 45},
};

// The guided tours that answer the topics are not built: the buttons wait for them.
constexpr const char* TopicHint = "The guided tour of this topic is not built yet";

}  // namespace

TW_AdvisorKQExp::TW_AdvisorKQExp(QWidget* parent)
    : TCorvaFontForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("W_AdvisorKQExp");
  setWindowTitle("Adviser");
  setModal(false);
  auto* pages = MakeControl<QTabWidget>(this, "PageControl1");
  auto topicButton = [this](QWidget* page, const char* name, const char* text, uint16_t number) {
    auto* b = MakeControl<QPushButton>(page, name, QString::fromUtf8(text));
    b->setToolTip(TopicHint);
    b->setEnabled(false);
    connect(b, &QPushButton::clicked, this, [b, number] {
      last_topic = b;
      BroadcastToForms(MsgAdvisorCommand, number, reinterpret_cast<intptr_t>(b));
    });
    return b;
  };
  auto* first = new QWidget;
  auto* firstRows = new QVBoxLayout(first);
  firstRows->addWidget(MakeControl<QLabel>(first, "Label1", QString::fromUtf8("Начнем Работу")));
  firstRows->addWidget(topicButton(first, "SpeedButton1", "Начнем Работу", 1));
  firstRows->addStretch(1);
  pages->addTab(first, QString::fromUtf8("Начнем Работу"));
  auto* second = new QWidget;
  auto* secondRows = new QVBoxLayout(second);
  for (const Topic& t : TechniqueTopics) secondRows->addWidget(topicButton(second, t.name, t.text, t.number));
  secondRows->addStretch(1);
  pages->addTab(second, QString::fromUtf8("Предсказательные Техники"));
  box_ = MakeControl<QCheckBox>(this, "CheckBox1", QString::fromUtf8("Не запускать это окно более"));
  auto* close = MakeControl<QPushButton>(this, "BitBtn1", QString::fromUtf8("Закрыть"));
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(box_, 1);
  bottom->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages, 1);
  layout->addLayout(bottom);
  resize(440, 203);
  CompleteCreation();
}

QAbstractButton* TW_AdvisorKQExp::LastTopic() { return last_topic.data(); }

void TW_AdvisorKQExp::showEvent(QShowEvent* e) {
  setWindowTitle(QString::fromUtf8("Ваш Помощник"));
  std::error_code ec;
  box_->setChecked(std::filesystem::exists(MarkerFile(), ec));
  TCorvaFontForm::showEvent(e);
}

void TW_AdvisorKQExp::closeEvent(QCloseEvent* e) {
  // The wish is kept as the marker file's existence; errors are ignored.
  if (box_->isChecked()) {
    QFile marker(QString::fromStdString(MarkerFile()));
    (void)marker.open(QIODevice::WriteOnly | QIODevice::Truncate);
  } else {
    std::error_code ec;
    std::filesystem::remove(MarkerFile(), ec);
  }
  TCorvaFontForm::closeEvent(e);
}

}  // namespace foundation

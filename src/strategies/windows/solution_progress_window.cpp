/*
 * Shows how far a script run has come and lets the user hold, continue or break it. The run
 * reports through SetStages, SetMode, MarkStep and ModulePause, while the buttons only change
 * flags: Waiting, and SolutionBreak in the run state shared by reference. ModulePause keeps its
 * caller waiting by pumping messages until one of these flags changes, so the button handlers run
 * inside that wait. The timer turns the flags into visible or hidden buttons. The free functions
 * at the end strip, restore and place the module windows.
 */
#include "strategies/windows/solution_progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/windows/advisor_popup.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/pointer_glide.h"
#include "foundation/windows/window_builder.h"
#include "platform/message_loop.h"

namespace strategies {

namespace {

// The stage list: the stage running now in bold yellow on red, those done in teal on pale rose,
// those to come in black on white; a mark before each done or running stage.
class StageDelegate : public QStyledItemDelegate {
 public:
  // Step stays a reference to the window's StepIndex, so the next paint sees a new stage without
  // being told. The number must therefore live as long as the delegate paints.
  StageDelegate(const int& Step, QObject* parent) : QStyledItemDelegate(parent), step_(Step) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const int row = index.row();
    // With a step of 2, rows 0 and 1 are done, row 2 runs now and row 3 onwards is still to come.
    // With the starting value -1 no row is marked.
    const bool now = row == step_;
    const bool done = row < step_;
    const QColor back = now ? QColor(255, 0, 0) : done ? QColor(255, 222, 211) : QColor(Qt::white);
    const QColor fore = now ? QColor(255, 255, 0) : done ? QColor(0, 128, 128) : QColor(Qt::black);
    // The painter is shared with the other rows, so font, pen, brush and antialiasing are put back
    // at the end.
    p->save();
    p->fillRect(option.rect, back);
    QFont f = option.font;
    f.setPixelSize(14);
    f.setBold(now);
    p->setFont(f);
    if (now || done) {
      // Image 0 a tick for a stage done, image 1 an arrow for the stage now.
      p->setRenderHint(QPainter::Antialiasing);
      p->setPen(QPen(fore, 2));
      const QRect r = option.rect;
      const int cy = r.top() + r.height() / 2;
      if (now) {
        // The arrow is filled with the text colour. In a row 17 pixels high starting at (0, 0), cy
        // is 8 and the corners are (4, 3), (13, 8) and (4, 13).
        p->setBrush(fore);
        p->drawPolygon(QPolygon({QPoint(r.left() + 4, cy - 5), QPoint(r.left() + 13, cy),
                                 QPoint(r.left() + 4, cy + 5)}));
      } else {
        p->drawPolyline(QPolygon({QPoint(r.left() + 4, cy), QPoint(r.left() + 8, cy + 4),
                                  QPoint(r.left() + 14, cy - 4)}));
      }
    }
    p->setPen(fore);
    // The text starts 19 pixels in, clear of the marks, which reach 14 pixels at most. sizeHint
    // adds the same 19 to the width, so the two numbers must change together.
    p->drawText(option.rect.adjusted(19, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                index.data().toString());
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width() + 19, 17};
  }

 private:
  const int& step_;
};

}  // namespace

TWWQV_T_Solutions::TWWQV_T_Solutions(SolutionRunState& State, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      state_(State) {
  setObjectName("WWQV_T_Solutions");
  setWindowTitle("Quarvel");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(128, 255, 128));
  setPalette(pal);
  using foundation::MakeControl;
  label1_ = MakeControl<QLabel>(this, "Label1", "");
  label1_->setMinimumWidth(320);
  group_box1_ = MakeControl<QGroupBox>(this, "GroupBox1", "Stages");
  list_box1_ = MakeControl<QListWidget>(group_box1_, "ListBox1");
  // The delegate gets StepIndex itself and belongs to the list, which frees it.
  list_box1_->setItemDelegate(new StageDelegate(StepIndex, list_box1_));
  list_box1_->setSelectionMode(QAbstractItemView::NoSelection);
  list_box1_->setFocusPolicy(Qt::NoFocus);
  auto* box = new QVBoxLayout(group_box1_);
  box->addWidget(list_box1_);
  panel1_ = MakeControl<QLabel>(this, "Panel1", "");
  panel1_->setAlignment(Qt::AlignCenter);
  panel1_->setAutoFillBackground(true);
  panel1_->setMinimumHeight(24);
  bit_btn1_ = MakeControl<QPushButton>(this, "BitBtn1", "Break");
  bit_btn2_ = MakeControl<QPushButton>(this, "BitBtn2", "Continue");
  bit_btn3_ = MakeControl<QPushButton>(this, "BitBtn3", "Help");
  // Continue and Help start hidden; Timer1Timer shows them once a pause asks for them.
  bit_btn2_->setVisible(false);
  bit_btn3_->setVisible(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bit_btn1_);
  buttons->addWidget(bit_btn2_);
  buttons->addWidget(bit_btn3_);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(panel1_);
  lay->addWidget(group_box1_, 1);
  lay->addWidget(label1_);
  lay->addLayout(buttons);
  // The Russian captions of the window.
  bit_btn1_->setText(QString::fromUtf8("Прервать"));
  group_box1_->setTitle(QString::fromUtf8("Стадии"));
  bit_btn2_->setText(QString::fromUtf8("Продолжить"));
  bit_btn3_->setText(QString::fromUtf8("Справка"));
  connect(bit_btn1_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(bit_btn2_, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(bit_btn3_, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  // Waiting, HelpPage and the shared break flag are plain fields that send no signal when they
  // change, so the window looks at them regularly.
  timer1_ = new QTimer(this);
  timer1_->setInterval(300);
  connect(timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  timer1_->start();
  resize(380, 420);
}

TWWQV_T_Solutions::~TWWQV_T_Solutions() = default;

// A row number is compared with StepIndex, so the stages must stand in the order in which MarkStep
// will count them.
void TWWQV_T_Solutions::SetStages(const std::vector<std::string>& Stages) {
  list_box1_->clear();
  for (const std::string& s : Stages) list_box1_->addItem(QString::fromStdString(s));
}

void TWWQV_T_Solutions::SetMode(bool FinalForecast) {
  panel1_->setText(FinalForecast ? "Final Forecast Mode" : "Back Testing Mode");
  QPalette pal = panel1_->palette();
  // The Window colour shows because the constructor turned on the panel's background filling.
  pal.setColor(QPalette::Window, FinalForecast ? QColor(255, 0, 0) : QColor(0, 0, 255));
  pal.setColor(QPalette::WindowText, FinalForecast ? QColor(255, 255, 0) : QColor(Qt::white));
  panel1_->setPalette(pal);
}

QObject* TWWQV_T_Solutions::StatusLabel() { return label1_; }

void TWWQV_T_Solutions::SetStatus(const std::string& Text) {
  label1_->setText(QString::fromStdString(Text));
}

// Holds one stop function at a time, a later one replacing the earlier. Break calls it whenever it
// is linked, so it must be unlinked before anything it uses goes away.
void TWWQV_T_Solutions::LinkModuleStop(std::function<void()> Stop) { module_stop_ = std::move(Stop); }

void TWWQV_T_Solutions::UnlinkModuleStop() { module_stop_ = nullptr; }

// Only a step with a caption moves the mark: StepIndex starts at -1, so the first named step marks
// row 0. An empty caption just repaints. Counting past the last row is allowed; nothing is
// scrolled then and all rows show as done.
void TWWQV_T_Solutions::MarkStep(const std::string& Caption) {
  if (!Caption.empty()) {
    ++StepIndex;
    if (StepIndex < list_box1_->count()) list_box1_->scrollToItem(list_box1_->item(StepIndex));
    // Over the module windows the run opened meanwhile.
    if (isVisible()) raise();
  }
  // The items themselves do not change when StepIndex does, so the list has to be told to repaint.
  list_box1_->viewport()->update();
}

void TWWQV_T_Solutions::Pump(int Times) {
  for (int i = 0; i < Times; ++i) platform::ProcessMessagesNow();
}

// The loop can end because the button handlers run inside its own pumping and change the flags it
// tests. If Continue or Break came earlier, it returns at once.
void TWWQV_T_Solutions::WaitForContinue() {
  while (Waiting && !state_.SolutionBreak) {
    Pump(4);
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
}

// Returns only after Continue or Break; the caller has to look at SolutionBreak to tell which it
// was.
void TWWQV_T_Solutions::ModulePause(const ModulePauseRequest& Request) {
  Waiting = true;
  HelpPage = Request.HelpPage;
  // Called directly so that the buttons appear now and not at the next tick, before the advisor
  // points at them.
  Timer1Timer();
  raise();
  Pump(1);
  // The cast gives null for a missing control or one that is not a widget, and the step then
  // leaves the pointer where it is.
  auto* start = qobject_cast<QWidget*>(Request.StartControl);
  auto* end = qobject_cast<QWidget*>(Request.EndControl);
  // The advisor's path, each step only while no Break came.
  const auto step = [this](QWidget* To, const std::string& Tip) {
    if (state_.SolutionBreak) return;
    if (To) foundation::GlidePointerQuick(nullptr, *To);
    // The flag is read again after the glide, so a Break that came meanwhile drops the tip.
    if (!Tip.empty() && !state_.SolutionBreak) foundation::ShowAdvisorTip(Tip, nullptr, this);
  };
  if (Advisor && !state_.SolutionBreak) {
    step(start, Request.Tip);
    step(bit_btn3_, "See Help for details");
    step(bit_btn2_, "When options are set, press \"Continue\" button");
    step(end, "");
  }
  WaitForContinue();
  // Both fields are reset before the refresh, which then hides Continue and Help.
  HelpPage.clear();
  Waiting = false;
  Timer1Timer();
}

// The break flag is set before the module's stop function runs, so code reached from there already
// sees the break. Clearing Waiting ends a pause that may be in progress.
void TWWQV_T_Solutions::BitBtn1Click() {
  state_.SolutionBreak = true;
  if (module_stop_) module_stop_();
  Waiting = false;
  Pump(1);
}

// Leaves the break flag alone, so a waiting ModulePause returns and the run goes on.
void TWWQV_T_Solutions::BitBtn2Click() {
  Waiting = false;
  Pump(1);
}

void TWWQV_T_Solutions::BitBtn3Click() {
  if (HelpPage.empty()) return;
  foundation::ShowHtmlPage(foundation::ProgramFolder("Help") + HelpPage);
}

// Only brings the buttons in line with the flags, so it may be called at any moment. On a break
// the window is hidden and not deleted, because the run still holds a pointer to it.
void TWWQV_T_Solutions::Timer1Timer() {
  bit_btn2_->setVisible(Waiting);
  bit_btn3_->setVisible(!HelpPage.empty());
  if (state_.SolutionBreak && isVisible()) hide();
}

void TWWQV_T_Solutions::closeEvent(QCloseEvent* e) {
  BitBtn1Click();
  e->accept();
}

// Visibility is read first because setWindowFlags hides a window that is shown; it has to be shown
// again afterwards. The same holds for UnlockModuleWindow.
void LockModuleWindow(QWidget* Form) {
  if (!Form) return;
  const bool shown = Form->isVisible();
  Form->setWindowFlags((Form->windowFlags() & ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                                Qt::WindowCloseButtonHint)) |
                       Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  if (shown) Form->show();
}

void UnlockModuleWindow(QWidget* Form) {
  if (!Form) return;
  const bool shown = Form->isVisible();
  Form->setWindowFlags(Form->windowFlags() | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  if (shown) Form->show();
}

// Takes the larger width and the larger height of the present frame and the minimum hint. A frame
// of 640 x 480 with a hint of 800 x 400 counts as 800 x 480, which on a 1920 x 1080 screen gives
// the position (1120, 600).
void PlaceModuleWindow(QWidget* Form) {
  if (!Form) return;
  const QScreen* screen = Form->screen() ? Form->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->geometry();
  // The size the window takes once laid out, when that is more than it has now.
  const QSize size = Form->frameGeometry().size().expandedTo(Form->minimumSizeHint());
  Form->move(s.width() - size.width(), s.height() - size.height());
}

}  // namespace strategies

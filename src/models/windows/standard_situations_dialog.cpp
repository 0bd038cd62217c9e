/*
 * Runs a modal window of ready-made situations on three tabs, of which the caller's page alone can
 * be opened, and hands back a changed copy of the caller's event. EditStandardSituation builds the
 * dialog, waits for it to close, reads the row of every list back into the caller's memory and,
 * after OK, asks for the edited copy. The page index ties the parts together: it picks the tab,
 * the list and the set of texts, and ApplyStandardSituation receives it along with the row.
 */
#include "models/windows/standard_situations_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/windows/window_builder.h"

namespace models {

using foundation::MakeControl;

namespace {
// The tables here are indexed by page, so they must stay in the same order as the pages of
// StandardSituationTexts.
const char* const PageNames[NumStandardSituationPages] = {"TabSheet1", "TabSheet2", "TabSheet3"};
const char* const PageTitles[NumStandardSituationPages] = {"PLanets in Signs", "Planets Moving",
                                                           "Eclipses,Declination Aspects ..."};
const char* const ListNames[NumStandardSituationPages] = {"ListBox1", "ListBox2", "ListBox3"};
const char* const OkNames[NumStandardSituationPages] = {"BitBtn1", "BitBtn3", "BitBtn5"};
const char* const CancelNames[NumStandardSituationPages] = {"BitBtn2", "BitBtn4", "BitBtn6"};
}  // namespace

// The event is copied, so the caller's record does not change while the window is open. The page
// is clamped because it later indexes lists_: -1 opens page 0 and 7 opens page 2.
TWW_EdEvA::TWW_EdEvA(const events::EventRecord& Event, int Page,
                     const StandardSituationLines& Remembered, QWidget* parent)
    : TCorvaFontForm(parent), event_(Event), page_(std::clamp(Page, 0, NumStandardSituationPages - 1)) {
  setObjectName(QStringLiteral("WW_EdEvA"));
  setWindowTitle(QStringLiteral("Стандартные ситуации"));
  auto* layout = new QVBoxLayout(this);
  pages_ = MakeControl<QTabWidget>(this, "PageControl1");
  layout->addWidget(pages_);
  for (int p = 0; p < NumStandardSituationPages; ++p) {
    auto* sheet = MakeControl<QWidget>(pages_, PageNames[p]);
    auto* column = new QVBoxLayout(sheet);
    auto* list = MakeControl<QListWidget>(sheet, ListNames[p]);
    for (const std::string& line : StandardSituationTexts(p))
      list->addItem(QString::fromStdString(line));
    const int remembered = Remembered[static_cast<size_t>(p)];
    // This must follow the filling of the list, as the row is checked against its count. The -1
    // that Lines stores for "no selection" fails the check and leaves the list unselected again.
    if (remembered >= 0 && remembered < list->count()) list->setCurrentRow(remembered);
    column->addWidget(list, 1);
    auto* row = new QHBoxLayout;
    auto* ok = MakeControl<QPushButton>(sheet, OkNames[p], QStringLiteral("OK"));
    auto* cancel = MakeControl<QPushButton>(
        sheet, CancelNames[p], p == SituationAspects ? QStringLiteral("Отмена") : QStringLiteral("Cancel"));
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    column->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Each page has its own button pair, but the form is told about the Cancel button of the open
    // page only.
    if (p == page_) SetCancelButton(cancel);
    pages_->addTab(sheet, QString::fromLatin1(PageTitles[p]));
    lists_[static_cast<size_t>(p)] = list;
  }
  // Selecting the page first means that the loop below disables no tab that is current.
  pages_->setCurrentIndex(page_);
  // The caller's event kind decides the page.
  for (int p = 0; p < NumStandardSituationPages; ++p) pages_->setTabEnabled(p, p == page_);
  resize(440, 340);
}

events::EventRecord TWW_EdEvA::Value() const {
  events::EventRecord e = event_;
  ApplyStandardSituation(e, page_, lists_[static_cast<size_t>(page_)]->currentRow());
  return e;
}

// Lists on the disabled pages are read too, so their remembered rows survive a session on another
// page.
StandardSituationLines TWW_EdEvA::Lines() const {
  StandardSituationLines lines{};
  for (size_t p = 0; p < lines.size(); ++p) lines[p] = lists_[p]->currentRow();
  return lines;
}

std::optional<events::EventRecord> EditStandardSituation(QWidget* Owner,
                                                         const events::EventRecord& Event,
                                                         int Page,
                                                         StandardSituationLines& Remembered) {
  TWW_EdEvA dialog(Event, Page, Remembered, Owner);
  if (Owner) dialog.setFont(Owner->font());
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Read before the result is tested, so that a cancelled dialog also keeps its rows.
  Remembered = dialog.Lines();
  if (!accepted) return std::nullopt;
  return dialog.Value();
}

}  // namespace models

/*
 * Lets the user choose or delete a model file in a modal table. Showing the window reads the
 * folder into entries_ and fills the grid, whose row 0 holds the headings, so entry r stands in
 * row r + 1; the row lookups rest on this shift. The current row drives the rest: RowChosen shows
 * its information, ChosenFile gives its path, and a timer enables OK and Delete to match.
 * CellPainter draws the cells itself, using StylePicture for the descriptions.
 */
#include "bradley/windows/black_box_index_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/windows/window_builder.h"
#include "platform/message_loop.h"
#include "platform/path_resolver.h"
#include "strategies/windows/ask_type_yes.h"

namespace bradley {

namespace {

using foundation::Rgb;

constexpr int32_t HeaderBackground = Rgb(210, 210, 209);
// Indexed by column like CurrentBackground, so a fifth grid column would read past both arrays.
constexpr int32_t RowBackground[4] = {Rgb(210, 209, 209), Rgb(212, 254, 255), Rgb(255, 221, 255),
                                      Rgb(255, 255, 199)};
constexpr int32_t CurrentBackground[4] = {Rgb(255, 255, 111), Rgb(224, 255, 162),
                                          Rgb(255, 210, 162), Rgb(228, 227, 162)};
constexpr int DescriptionColumn = 2;

// The cells as the window draws them: backgrounds by column and current row, the marker of the
// current row, the style pictures of the descriptions.
class CellPainter final : public QStyledItemDelegate {
 public:
  explicit CellPainter(QTableWidget* Grid) : QStyledItemDelegate(Grid), grid_(Grid) {}

  // Draws the whole cell without calling the base class, so Qt's own selection and focus marks do
  // not appear. The painter is shared between cells, hence the save and restore around the changes
  // to pen and brush.
  void paint(QPainter* P, const QStyleOptionViewItem& Option,
             const QModelIndex& Index) const override {
    const int row = Index.row(), col = Index.column();
    const bool header = row == 0;
    const bool current = !header && row == grid_->currentRow();
    const QRect r = Option.rect;
    P->save();
    P->fillRect(r, foundation::BgrToQColor(header ? HeaderBackground
                                                   : current ? CurrentBackground[col]
                                                             : RowBackground[col]));
    QString text = Index.data().toString();
    int left = r.left();
    // The marker takes the first 5 pixels of the current row's first cell, and the text moves
    // right to clear it.
    if (col == 0 && current) {
      const QPoint triangle[] = {r.topLeft(), QPoint(r.left() + 4, r.center().y()),
                                 QPoint(r.left(), r.bottom() - 1)};
      P->setPen(Qt::red);
      P->setBrush(Qt::red);
      P->drawPolygon(triangle, 3);
      left += 5;
    }
    if (col == DescriptionColumn && !header) {
      // When the text yields a picture, its first character is dropped and the picture stands in
      // its place: 16 pixels plus a gap of 1 put the text at left + 17.
      const int picture = StylePictureIndex(text.toStdString());
      if (picture >= 0) {
        P->drawPixmap(r.left(), r.top() + (r.height() - 16) / 2, StylePicture(picture));
        text = text.mid(1);
        left = r.left() + 17;
      }
    }
    P->setPen(Qt::black);
    const bool leftAligned = !header && (col == 0 || col == DescriptionColumn);
    foundation::TextOutAligned(*P, {left, r.top(), r.right(), r.bottom()}, text.toStdString(),
                               leftAligned ? 1 : 0);
    P->restore();
  }

 private:
  QTableWidget* grid_;
};

}  // namespace

// Draws the badge at run time, so a QGuiApplication must exist. An index outside 0 ..
// DefaultStylePicture takes the default badge with "?"; the others show Index + 1, so index 0 is
// drawn as "1". DefaultStylePicture must stay within the colour array.
QPixmap StylePicture(int Index) {
  static const QColor colours[] = {QColor(0, 128, 0),   QColor(0, 0, 192),  QColor(192, 0, 0),
                                   QColor(128, 0, 128), QColor(0, 128, 128), QColor(96, 96, 96)};
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  const int k = Index >= 0 && Index <= DefaultStylePicture ? Index : DefaultStylePicture;
  painter.setBrush(colours[k]);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(1, 1, 14, 14, 3, 3);
  painter.setPen(Qt::white);
  QFont f("Arial");
  f.setPixelSize(11);
  f.setBold(true);
  painter.setFont(f);
  painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter,
                   k < DefaultStylePicture ? QString::number(k + 1) : QStringLiteral("?"));
  return p;
}

TMM_BB_Read::TMM_BB_Read(const std::string& Masks, const std::string& Folder, QWidget* parent)
    : foundation::TCorvaFontForm(parent), masks_(Masks), folder_(Folder) {
  setObjectName("MM_BB_Read");
  setWindowTitle("Read Black Box Index");
  grid_ = foundation::MakeControl<QTableWidget>(this, "StringGrid1");
  grid_->setColumnCount(4);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  // setItemDelegate does not take ownership; the grid deletes the painter because it is its
  // parent.
  grid_->setItemDelegate(new CellPainter(grid_));
  const int widths[] = {120, 120, 314, 66};
  for (int c = 0; c < 4; ++c) grid_->setColumnWidth(c, widths[c]);
  auto* infoCaption = foundation::MakeControl<QLabel>(this, "Panel4", "Info");
  infoCaption->setAlignment(Qt::AlignCenter);
  info_ = foundation::MakeControl<QTextEdit>(this, "Memo1");
  info_->setReadOnly(true);
  info_->setMaximumHeight(90);
  ok_ = foundation::MakeControl<QPushButton>(this, "BitBtn1", "OK");
  cancel_ = foundation::MakeControl<QPushButton>(this, "BitBtn2", "Cancel");
  delete_ = foundation::MakeControl<QPushButton>(this, "BitBtn3", "Delete");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addWidget(infoCaption);
  layout->addWidget(info_);
  layout->addLayout(buttons);
  resize(660, 420);

  connect(grid_, &QTableWidget::currentCellChanged, this, [this] { RowChosen(); });
  // A click on the cell that is already current does not emit currentCellChanged, so clicks are
  // connected as well.
  connect(grid_, &QTableWidget::cellClicked, this, [this] { RowChosen(); });
  connect(ok_, &QPushButton::clicked, this, &TMM_BB_Read::accept);
  connect(cancel_, &QPushButton::clicked, this, &TMM_BB_Read::reject);
  connect(delete_, &QPushButton::clicked, this, &TMM_BB_Read::DeleteCurrent);
  SetCancelButton(cancel_);
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, &TMM_BB_Read::Tick);
  timer_->start();
  // The grid has no rows yet, so this first call disables OK and Delete until FillList has run.
  Tick();
  CompleteCreation();
}

// The folder is read here and not in the constructor, so entries_ stays empty until the window is
// shown or FillList is called. Each further show event reads the folder again and puts the current
// row back to the first entry.
void TMM_BB_Read::showEvent(QShowEvent* e) {
  foundation::TCorvaFontForm::showEvent(e);
  FillList();
}

void TMM_BB_Read::FillList() {
  entries_ = ListBlackBoxModels(masks_, folder_);
  // One row more than the entries, for the headings. setItem hands each new item to the table,
  // which deletes the one it replaces, so refilling does not leak.
  grid_->setRowCount(static_cast<int>(entries_.size()) + 1);
  const char* headings[] = {"File", "Tradable", "Description", "Created"};
  for (int c = 0; c < 4; ++c) grid_->setItem(0, c, new QTableWidgetItem(headings[c]));
  for (size_t r = 0; r < entries_.size(); ++r) {
    const BlackBoxEntry& e = entries_[r];
    const std::string cells[] = {e.FileColumn(), e.Tradable(), e.Description(), e.Created()};
    for (int c = 0; c < 4; ++c)
      grid_->setItem(static_cast<int>(r) + 1, c, new QTableWidgetItem(QString::fromStdString(cells[c])));
  }
  // The first file becomes current, or the heading row when there are no files. If that cell was
  // current already, no signal comes, so RowChosen is called directly to renew the information.
  grid_->setCurrentCell(entries_.empty() ? 0 : 1, 0);
  RowChosen();
  Tick();
}

// Row 1 gives entries_[0]. The heading row, no current row (-1) and a row past the entries all
// give an empty string.
std::string TMM_BB_Read::ChosenFile() const {
  const int row = grid_->currentRow();
  return row >= 1 && static_cast<size_t>(row) <= entries_.size() ? entries_[static_cast<size_t>(row) - 1].Path
                                                                 : std::string();
}

void TMM_BB_Read::RowChosen() {
  // CellPainter colours the whole current row, so the full viewport is repainted and not just the
  // cells that lost or gained the focus.
  grid_->viewport()->update();
  info_->clear();
  const int row = grid_->currentRow();
  if (row < 1 || static_cast<size_t>(row) > entries_.size()) return;
  for (const std::string& line : entries_[static_cast<size_t>(row) - 1].InformationLines())
    info_->append(QString::fromStdString(line));
}

void TMM_BB_Read::DeleteCurrent() {
  const std::string file = ChosenFile();
  if (file.empty() || !strategies::AskTypeYes()) return;
  // The overload with an error code does not throw when the file cannot be removed; the list is
  // read anew from the folder afterwards either way.
  std::error_code ignored;
  std::filesystem::remove(platform::ResolvePath(file), ignored);
  for (int k = 0; k < 3; ++k) platform::ProcessMessagesNow();
  FillList();
  grid_->viewport()->update();
}

// Runs every 300 ms and after each fill, so the buttons may follow a change of row with a short
// delay. On the heading row both stay disabled.
void TMM_BB_Read::Tick() {
  const bool data = grid_->currentRow() >= 1;
  ok_->setEnabled(data);
  delete_->setEnabled(data);
}

std::string ReadBlackBoxIndex(QWidget* Parent, const std::string& Masks, const std::string& Folder,
                              const std::string& Caption) {
  TMM_BB_Read window(Masks, Folder, Parent);
  if (!Caption.empty()) window.setWindowTitle(QString::fromStdString(Caption));
  // exec shows the window, which fills the list. The path is returned by value, since the window
  // and its entries end with this function.
  if (window.exec() != QDialog::Accepted) return {};
  return window.ChosenFile();
}

}  // namespace bradley

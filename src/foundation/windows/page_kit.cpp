/*
 * Builds pages of controls from LineShape descriptions and carries values between the controls and
 * LineValue. BuildShapes walks the lines in order, lets Make create each control and places it in
 * a flow, a form or a page of the latest container. Make records each control under the address of
 * its line, so the lines must stay where they are while the kit is used. Buttons only display a
 * caption: their sets and objects live in sets_ and objects_, which ShowValue fills, Choose
 * changes and ReadValue returns.
 */
#include "foundation/windows/page_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "foundation/text_toolbox.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"

namespace foundation {

namespace {

// "A&B" gives two items. Splitting an empty text would give one empty item, hence the test.
QStringList ItemsOf(const QString& items) {
  return items.isEmpty() ? QStringList{} : items.split(QLatin1Char('&'));
}

// A value of the other type counts as an empty set here and as 0 in NumberOf, so a mismatch never
// throws.
ObjectSet SetOf(const LineValue& v) {
  const auto* s = std::get_if<ObjectSet>(&v);
  return s ? *s : ObjectSet{};
}
double NumberOf(const LineValue& v) {
  const auto* d = std::get_if<double>(&v);
  return d ? *d : 0;
}

bool IsContainer(LineKind k) {
  return k == LineKind::SubPages || k == LineKind::Group || k == LineKind::Box;
}
// The range test relies on the order of the set kinds: those from SetOfObjects to SetOfHouses are
// shown in the symbol font.
bool ShowsGlyphs(const LineShape& l) {
  return l.Kind == LineKind::Single ||
         (l.Kind == LineKind::Set && l.SetKind >= SetOfObjects && l.SetKind <= SetOfHouses);
}

// The rows of the pages a container holds: each page a column of rows, the row lines are
// added to, and whether the column ends in room that grows.
struct ContainerRows {
  // Indexed by page number, which is what a line's Sub refers to.
  std::vector<QVBoxLayout*> Columns;
  // Holds only the row now being filled on each page; a Break closes it and puts a new one in its
  // place.
  std::map<int, QHBoxLayout*> Rows;
  // When set, the last item of each column is a stretch, and new rows must go in before it.
  bool Trailing = false;
};

QHBoxLayout* FirstRow(QWidget* page, bool trailing) {
  auto* column = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  if (trailing) column->addStretch(1);
  return row;
}

}  // namespace

PageKit::PageKit(QWidget* Window, PageServices Services)
    : window_(Window), services_(std::move(Services)) {}

// Looks up by address, so a copy of a line finds nothing; null means that no control was made for
// it.
QWidget* PageKit::Control(const LineShape& Line) const {
  const auto it = controls_.find(&Line);
  return it == controls_.end() ? nullptr : it->second;
}

QWidget* PageKit::Named(const char* Name) const {
  const auto it = named_.find(QString::fromLatin1(Name));
  return it == named_.end() ? nullptr : it->second;
}

// Creates the control for one line and registers it. Null comes back for Break and Stretch, which
// only affect the layout, and for a Custom line whose maker is not found; nothing is registered
// then.
QWidget* PageKit::Make(const LineShape& c, QWidget* parent, int Page) {
  QWidget* w = nullptr;
  switch (c.Kind) {
    case LineKind::Text: w = new QLabel(c.Items, parent); break;
    case LineKind::Chart:
    case LineKind::List:
    case LineKind::Glyphs: {
      auto* box = new QComboBox(parent);
      box->addItems(ItemsOf(c.Items));
      if (c.Kind == LineKind::Glyphs) {
        box->setFont(SymbolFont(services_.GlyphPointSize));
        FillGlyphs(c, box);
      }
      w = box;
      break;
    }
    case LineKind::Set:
    case LineKind::Single: {
      auto* b = new QPushButton(parent);
      if (ShowsGlyphs(c)) b->setFont(SymbolFont(services_.GlyphPointSize));
      b->setMinimumWidth(90);
      // The click handler keeps the kit's address and a reference to the line, so both must
      // outlive the button's last click.
      QObject::connect(b, &QPushButton::clicked, b, [this, &c, b, Page] { Choose(c, b, Page); });
      w = b;
      break;
    }
    case LineKind::Angle: w = MakeMaskEdit(parent, "", c.Mask, c.Most); break;
    case LineKind::Flag: w = new QCheckBox(c.Items, parent); break;
    case LineKind::CheckList: {
      auto* list = new QListWidget(parent);
      for (const QString& item : ItemsOf(c.Items)) {
        auto* i = new QListWidgetItem(item, list);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
      }
      // Room for its lines, or for a good few of them in a long list.
      const int lines =
          list->count() * std::max(list->sizeHintForRow(0), 1) + 2 * list->frameWidth();
      // Five lines of 16 pixels with a frame of 1 need 5 * 16 + 2 + 2 = 84; ten would need 164 and
      // are held to 120. This is a minimum, so the layout may still give more.
      list->setMinimumHeight(std::min(120, lines + 2));
      w = list;
      break;
    }
    case LineKind::Spin: {
      auto* s = new QSpinBox(parent);
      // A and B depend on the kind: here they are the limits, for Number A is the count of
      // decimals, for Flag the bit or member, and for CheckList the member of the first item.
      s->setRange(c.A, c.B);
      w = s;
      break;
    }
    case LineKind::Number: {
      auto* s = new QDoubleSpinBox(parent);
      s->setDecimals(c.A);
      // The default range of the spin box is 0 to 99.99 and would clamp other values, negative
      // ones included.
      s->setRange(-1e9, 1e9);
      w = s;
      break;
    }
    case LineKind::SubPages: {
      auto* t = new QTabWidget(parent);
      // The tab pages are bare widgets here; BuildShapes gives each its column and first row.
      for (const QString& p : ItemsOf(c.Items)) t->addTab(new QWidget(t), p);
      // Every sub-page's tab in sight.
      t->setMinimumWidth(t->tabBar()->sizeHint().width() + 24);
      w = t;
      break;
    }
    case LineKind::Group: w = new QGroupBox(c.Items, parent); break;
    case LineKind::Box: w = new QWidget(parent); break;
    case LineKind::Button: w = new QPushButton(c.Items, parent); break;
    case LineKind::Panel: {
      auto* l = new QLabel(parent);
      l->setFrameShape(QFrame::Panel);
      w = l;
      break;
    }
    case LineKind::RealText: {
      auto* e = new QLineEdit(parent);
      e->setMaximumWidth(110);
      w = e;
      break;
    }
    case LineKind::Memo: {
      auto* m = new QPlainTextEdit(parent);
      m->setMaximumWidth(140);
      w = m;
      break;
    }
    case LineKind::Custom: {
      const auto maker = services_.Makers.find(std::string_view(c.Aux));
      if (maker != services_.Makers.end()) w = maker->second(parent);
      break;
    }
    case LineKind::Break:
    case LineKind::Stretch: break;
  }
  if (!w) return nullptr;
  // An empty name leaves the control out of named_, so Named cannot find it. If two lines share a
  // name, the later control takes the entry.
  if (*c.Name) {
    const QString name = QString::fromLatin1(c.Name);
    w->setObjectName(name);
    named_[name] = w;
  }
  if (c.Hidden) w->hide();
  controls_[&c] = w;
  lines_[w] = &c;
  return w;
}

// Lays out one page. A line whose Sub names a page of the latest container goes there, and any
// other goes onto the sheet itself, so the lines of a container must come after it and before the
// next container.
void PageKit::BuildShapes(QWidget* Sheet, const std::vector<const LineShape*>& Lines,
                          PageLayout Layout, const QString& Heading, int Page) {
  QVBoxLayout* column = nullptr;
  QFormLayout* form = nullptr;
  QHBoxLayout* row = nullptr;  // flow: the row lines go into
  QLabel* heading = Heading.isEmpty() ? nullptr : new QLabel(Heading, Sheet);
  if (heading) {
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
  }
  if (Layout == PageLayout::Flow) {
    column = new QVBoxLayout(Sheet);
    if (heading) column->addWidget(heading);
    row = new QHBoxLayout;
    column->addLayout(row);
  } else {
    form = new QFormLayout(Sheet);
    if (heading) form->addRow(heading);
  }
  // The container lines stand on: its pages' rows.
  QWidget* container = nullptr;
  ContainerRows inside;
  // Containers already left behind are kept so that their last rows can be closed at the end.
  std::vector<std::pair<QWidget*, ContainerRows>> containers;
  // Form: the lines of the row being gathered, then laid out.
  std::vector<std::pair<const LineShape*, QWidget*>> formRow;
  // Turns the gathered lines into one form row, labelled from the first of them. A single control
  // is added directly, while several share a horizontal box in which a null control stands for a
  // stretch.
  const auto endFormRow = [&] {
    if (formRow.empty()) return;
    const LineShape& first = *formRow.front().first;
    QWidget* label = nullptr;
    if (*first.CaptionName) label = MakeControl<QLabel>(Sheet, first.CaptionName);
    else if (!first.Caption.isEmpty()) label = new QLabel(first.Caption, Sheet);
    if (formRow.size() == 1 && formRow.front().second) {
      if (label) form->addRow(label, formRow.front().second);
      else form->addRow(formRow.front().second);
    } else {
      auto* box = new QHBoxLayout;
      for (const auto& [line, w] : formRow) {
        if (w) box->addWidget(w, line->Stretch);
        else box->addStretch(1);
      }
      if (label) form->addRow(label, box);
      else form->addRow(box);
    }
    formRow.clear();
  };

  for (const LineShape* l : Lines) {
    const LineShape& c = *l;
    QWidget* parent = Sheet;
    // A pointer to the row pointer, because a Break has to replace the current row and not only
    // add to it.
    QHBoxLayout** target = &row;
    QVBoxLayout* targetColumn = column;
    const bool onContainer = c.Sub >= 0 && container &&
                             c.Sub < static_cast<int>(inside.Columns.size());
    if (onContainer) {
      targetColumn = inside.Columns[static_cast<size_t>(c.Sub)];
      parent = targetColumn->parentWidget();
      target = &inside.Rows[c.Sub];
    }
    if (c.Kind == LineKind::Break) {
      if (!onContainer && form) {
        endFormRow();
        continue;
      }
      (*target)->addStretch(1);
      *target = new QHBoxLayout;
      const bool trailing = onContainer ? inside.Trailing : false;
      // A page column with one row and its trailing stretch has a count of 2, so the new row goes
      // in at 1, above the stretch. Without the stretch it is appended.
      targetColumn->insertLayout(trailing ? targetColumn->count() - 1 : targetColumn->count(),
                                 *target);
      continue;
    }
    if (c.Kind == LineKind::Stretch) {
      // On a form the stretch waits with the other lines, since their row is only built by
      // endFormRow.
      if (!onContainer && form) formRow.emplace_back(&c, nullptr);
      else (*target)->addStretch(1);
      continue;
    }
    QWidget* w = Make(c, parent, Page);
    if (!w) continue;
    if (onContainer || !form) {
      (*target)->addWidget(w, c.Stretch);
    } else {
      // A line that is not Beside starts a new form row, so the one gathered so far is laid out
      // first.
      if (!c.Beside) endFormRow();
      formRow.emplace_back(&c, w);
    }
    if (IsContainer(c.Kind)) {
      // The container being left hands over its rows before the new one takes its place.
      if (container) containers.emplace_back(container, std::move(inside));
      container = w;
      inside = {};
      // Only tab pages push their rows to the top; a group or box leaves its column without a
      // stretch.
      inside.Trailing = c.Kind == LineKind::SubPages;
      std::vector<QWidget*> pages;
      if (auto* tabs = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < tabs->count(); ++i) pages.push_back(tabs->widget(i));
      else
        pages.push_back(w);
      for (size_t i = 0; i < pages.size(); ++i) {
        inside.Rows[static_cast<int>(i)] = FirstRow(pages[i], inside.Trailing);
        // The layout is the column FirstRow has just installed, so the cast holds. Pushing in page
        // order keeps Columns[Sub] in line with the tabs.
        inside.Columns.push_back(static_cast<QVBoxLayout*>(pages[i]->layout()));
      }
    }
  }
  // The last form row has no line after it to end it.
  if (form) endFormRow();
  if (row) row->addStretch(1);
  if (container) containers.emplace_back(container, std::move(inside));
  // Each Break has already closed the row before it, so only the last row of each page still needs
  // its stretch.
  for (auto& [w, rows] : containers)
    for (auto& [n, r] : rows.Rows) r->addStretch(1);
  if (column) column->addStretch(1);
}

void PageKit::FillGlyphs(const LineShape& Line, QWidget* List) {
  auto* box = static_cast<QComboBox*>(List);
  // The choice is kept by position, because a refill changes the texts and not the order of Codes.
  // On a box without items this is -1, so the box starts with no choice.
  const int keep = box->currentIndex();
  box->clear();
  for (int o : Line.Codes)
    box->addItem(services_.ObjectText ? services_.ObjectText(o) : QString::number(o));
  box->setCurrentIndex(keep);
}

// Needed whenever ObjectText begins to give other texts, since the boxes hold copies of them.
void PageKit::RefillGlyphs() {
  for (const auto& [w, line] : lines_)
    if (line->Kind == LineKind::Glyphs) FillGlyphs(*line, w);
}

// Buttons that have no value yet are passed over: Caption reads through operator[], which would
// create an entry, and ReadValue would then report a value nobody had set.
void PageKit::RefreshCaptions() {
  for (const auto& [w, line] : lines_)
    if ((line->Kind == LineKind::Set && sets_.count(w)) ||
        (line->Kind == LineKind::Single && objects_.count(w)))
      Caption(*line, w);
}

// An unknown name, or a button that was never given a set, yields the empty set.
ObjectSet PageKit::ButtonSet(const char* Name) const {
  const auto it = sets_.find(Named(Name));
  return it == sets_.end() ? ObjectSet{} : it->second;
}

void PageKit::SetButtonSet(const char* Name, const ObjectSet& S) {
  QWidget* w = Named(Name);
  // Make registers no null control, so an unknown name also ends here.
  const auto line = lines_.find(w);
  if (line == lines_.end() || line->second->Kind != LineKind::Set) return;
  sets_[w] = S;
  Caption(*line->second, w);
}

void PageKit::Caption(const LineShape& Line, QWidget* Button) {
  auto* b = static_cast<QPushButton*>(Button);
  if (Line.Kind == LineKind::Single) {
    if (services_.ObjectText) b->setText(services_.ObjectText(objects_[Button]));
  } else if (services_.SetText) {
    b->setText(services_.SetText(sets_[Button], Line.SetKind));
  }
}

// Gives the same type as Like, which matters because a Flag treats a set and a number differently.
LineValue PageKit::Empty(const LineValue& Like) {
  if (std::holds_alternative<ObjectSet>(Like)) return ObjectSet{};
  return 0.0;
}

void PageKit::ShowValue(const LineShape& c, QWidget* w, const LineValue& v) {
  switch (c.Kind) {
    case LineKind::Chart:
    case LineKind::List:
    case LineKind::Glyphs: {
      auto* box = static_cast<QComboBox*>(w);
      const int code = static_cast<int>(NumberOf(v));
      int item = code;
      // With Codes 3, 5, 7 the value 5 selects item 1, while 4 is not found and gives way to
      // Fallback. Without Codes the value is itself the index.
      if (!c.Codes.empty()) {
        item = -1;
        for (size_t i = 0; i < c.Codes.size(); ++i)
          if (c.Codes[i] == code) item = static_cast<int>(i);
      }
      if (item < 0) item = c.Fallback;
      if (item >= 0 && item < box->count()) box->setCurrentIndex(item);
      else if (!c.Codes.empty() && c.Fallback != KeepShownItem) box->setCurrentIndex(-1);
      break;
    }
    case LineKind::Set:
      sets_[w] = SetOf(v);
      Caption(c, w);
      break;
    case LineKind::Single:
      objects_[w] = static_cast<int>(NumberOf(v));
      Caption(c, w);
      break;
    case LineKind::Angle: static_cast<THEditMask*>(w)->SetValue(NumberOf(v)); break;
    case LineKind::Flag: {
      // In a number, A is a bit position: the value 6 shows bits 1 and 2 as checked and bit 0 as
      // unchecked.
      const bool on = std::holds_alternative<ObjectSet>(v)
                          ? SetOf(v).Contains(c.A)
                          : ((static_cast<int64_t>(NumberOf(v)) >> c.A) & 1) != 0;
      static_cast<QCheckBox*>(w)->setChecked(on);
      break;
    }
    case LineKind::CheckList: {
      auto* list = static_cast<QListWidget*>(w);
      const ObjectSet s = SetOf(v);
      // Item i stands for member i + A, and ReadValue uses the same offset.
      for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(s.Contains(i + c.A) ? Qt::Checked : Qt::Unchecked);
      break;
    }
    case LineKind::Spin: static_cast<QSpinBox*>(w)->setValue(static_cast<int>(NumberOf(v))); break;
    case LineKind::Number: static_cast<QDoubleSpinBox*>(w)->setValue(NumberOf(v)); break;
    case LineKind::SubPages: {
      auto* t = static_cast<QTabWidget*>(w);
      const int i = static_cast<int>(NumberOf(v));
      if (i >= 0 && i < t->count()) t->setCurrentIndex(i);
      break;
    }
    case LineKind::RealText:
      static_cast<QLineEdit*>(w)->setText(
          QString::fromStdString(RealToStrFixed(10, 4, NumberOf(v))));
      break;
    default: break;
  }
}

// Nothing is returned when the control holds no answer: a box without a choice, a button without a
// stored value, a text that is not a number, or a kind that carries no value. Before matters only
// to a Flag, which changes its own part and returns the rest as it was.
std::optional<LineValue> PageKit::ReadValue(const LineShape& c, QWidget* w,
                                            const LineValue& Before) const {
  switch (c.Kind) {
    case LineKind::Chart:
    case LineKind::List:
    case LineKind::Glyphs: {
      const int item = static_cast<QComboBox*>(w)->currentIndex();
      if (item < 0) return std::nullopt;
      // The reverse of ShowValue: with Codes 3, 5, 7 item 1 gives 5. The items must therefore
      // stand in the order of Codes.
      return static_cast<double>(c.Codes.empty() ? item : c.Codes[static_cast<size_t>(item)]);
    }
    case LineKind::Set: {
      const auto it = sets_.find(w);
      if (it == sets_.end()) return std::nullopt;
      return it->second;
    }
    case LineKind::Single: {
      const auto it = objects_.find(w);
      if (it == objects_.end()) return std::nullopt;
      return static_cast<double>(it->second);
    }
    case LineKind::Angle: return EditPackedValue(static_cast<THEditMask*>(w));
    case LineKind::Flag: {
      const bool on = static_cast<QCheckBox*>(w)->isChecked();
      if (std::holds_alternative<ObjectSet>(Before)) {
        ObjectSet s = SetOf(Before);
        on ? s.Include(c.A) : s.Exclude(c.A);
        return s;
      }
      const int64_t bits = static_cast<int64_t>(NumberOf(Before));
      // With Before 5, checking the flag of bit 1 gives 7, and unchecking that of bit 2 gives 1.
      const int64_t bit = int64_t{1} << c.A;
      return static_cast<double>(on ? bits | bit : bits & ~bit);
    }
    case LineKind::CheckList: {
      auto* list = static_cast<QListWidget*>(w);
      ObjectSet s;
      for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) s.Include(i + c.A);
      return s;
    }
    case LineKind::Spin: return static_cast<double>(static_cast<QSpinBox*>(w)->value());
    case LineKind::Number: return static_cast<QDoubleSpinBox*>(w)->value();
    case LineKind::SubPages:
      return static_cast<double>(static_cast<QTabWidget*>(w)->currentIndex());
    case LineKind::RealText: {
      double x;
      if (TextToReal(static_cast<QLineEdit*>(w)->text().trimmed().toStdString(), x)) return x;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

// Runs the chooser for a button and stores the result. Without a chooser, or when it returns
// nothing, the earlier choice stands.
void PageKit::Choose(const LineShape& c, QWidget* Button, int Page) {
  SetRequest request;
  request.Kind = c.Kind == LineKind::Single ? SetOfObjects : c.SetKind;
  request.MaxCount = c.MaxCount;
  request.Allowed = services_.Offered ? services_.Offered(c, Page) : AllObjectsSet();
  // The lookup creates an entry if the button had none, so after a click it has a value even when
  // the choice was cancelled.
  request.Chosen = c.Kind == LineKind::Single ? ObjectSet{objects_[Button]} : sets_[Button];
  const auto chosen = services_.ChooseSet ? services_.ChooseSet(window_, request) : std::nullopt;
  ObjectSet result = chosen.value_or(request.Chosen);
  if (c.Kind == LineKind::Single) {
    // A Single button must always hold one object, so an empty choice becomes object 0.
    if (result.IsEmpty()) result = ObjectSet{0};
    // Of several members the lowest from 0 to 39 is taken: 4 and 9 give 4. A set with none in that
    // range leaves the object unchanged.
    for (int o = 0; o <= 39; ++o)
      if (result.Contains(o)) {
        objects_[Button] = o;
        break;
      }
  } else {
    // Called before the set is stored, and also when the choice was cancelled.
    if (services_.Chosen) services_.Chosen(c, result);
    sets_[Button] = result;
  }
  Caption(c, Button);
}

}  // namespace foundation

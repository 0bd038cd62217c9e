#include "chartdata/windows/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "astro/houses.h"
#include "foundation/colour.h"
#include "foundation/screen_mapping.h"
#include "foundation/time_scale.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"

namespace chartdata {

using foundation::MakeControl;

bool CalcOptionsChanged(const OptionsValues& Before, const OptionsValues& After) {
  return Before.EclipseMode != After.EclipseMode || Before.HouseSystem != After.HouseSystem ||
         Before.Parallax != After.Parallax || Before.Aberration != After.Aberration ||
         Before.MeanMoonNode != After.MeanMoonNode || Before.SiderealMode != After.SiderealMode ||
         Before.UsePlanetaryHours != After.UsePlanetaryHours;
}

namespace {

// A 128 x 128 colour palette: Colour(x, y) at each point, a plus-shaped cross of size 10 at
// the current choice; a click chooses the point.
class PaletteBox : public QWidget {
 public:
  PaletteBox(QWidget* parent, std::function<QColor(int, int)> Colour,
             std::function<QPoint()> Current, std::function<void(int, int)> Choose)
      : QWidget(parent), colour_(std::move(Colour)), current_(std::move(Current)),
        choose_(std::move(Choose)) {
    setFixedSize(128, 128);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage image(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) image.setPixelColor(x, y, colour_(x, y));
    QPainter painter(this);
    painter.drawImage(0, 0, image);
    const QPoint at = current_();
    painter.setPen(Qt::black);
    painter.drawLine(at.x() - 10, at.y(), at.x() + 10, at.y());
    painter.drawLine(at.x(), at.y() - 10, at.x(), at.y() + 10);
  }
  void mousePressEvent(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    choose_(std::clamp(p.x(), 0, 127), std::clamp(p.y(), 0, 127));
    update();
  }

 private:
  std::function<QColor(int, int)> colour_;
  std::function<QPoint()> current_;
  std::function<void(int, int)> choose_;
};

// A sample of a colour the page shows.
class ColourSample : public QWidget {
 public:
  ColourSample(QWidget* parent, const char* name, std::function<QColor()> Colour)
      : QWidget(parent), colour_(std::move(Colour)) {
    setObjectName(QString::fromLatin1(name));
    setFixedSize(128, 24);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_()); }

 private:
  std::function<QColor()> colour_;
};

int32_t Bgr(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, int index) {
  auto* box = MakeControl<QComboBox>(parent, name);
  box->addItems(items);
  if (index >= 0 && index < box->count()) box->setCurrentIndex(index);
  return box;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, bool on) {
  auto* box = MakeControl<QCheckBox>(parent, name, caption);
  box->setChecked(on);
  return box;
}

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value) {
  auto* spin = MakeControl<QSpinBox>(parent, name);
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

// The choice of a list, or the stored value when nothing is chosen.
int Choice(const QComboBox* box, int stored) {
  return box->currentIndex() >= 0 ? box->currentIndex() : stored;
}

}  // namespace

TSS_KQOptions::TSS_KQOptions(const OptionsValues& Values, OptionsCommands Commands,
                             QWidget* parent)
    : TCorvaFontForm(parent), opened_(Values), colours_(Values), commands_(std::move(Commands)) {
  setObjectName("SS_KQOptions");
  setWindowTitle("Установки");
  auto* tabs = MakeControl<QTabWidget>(this, "PageControl1");
  QWidget* pages[7];
  const char* names[7] = {"Общее", "Цвета", "Карта Цены", "Astronomy", "Trade Days (Hours)",
                          "DOD", "Neural Net"};
  for (int i = 0; i < 7; ++i) {
    pages[i] = new QWidget(tabs);
    pages[i]->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    tabs->addTab(pages[i], QString::fromUtf8(names[i]));
  }
  BuildGeneralPage(pages[0]);
  BuildColorsPage(pages[1]);
  BuildPriceChartPage(pages[2]);
  BuildAstronomyPage(pages[3]);
  BuildOtherPages(pages[4], pages[5], pages[6]);

  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs, 1);
  layout->addLayout(buttons.row);
  resize(680, 500);
  loading_ = false;
  CompleteCreation();
}

void TSS_KQOptions::BuildGeneralPage(QWidget* Page) {
  const OptionsValues& v = opened_;
  scale_ = Spin(Page, "SpinEdit1", 10, 255, v.ScaleFontTo);
  font_list_ = MakeControl<QListWidget>(Page, "ListBox1");
  for (const QString& family : QFontDatabase::families()) font_list_->addItem(family);
  const QList<QListWidgetItem*> named =
      font_list_->findItems(QString::fromStdString(v.FontName), Qt::MatchExactly);
  if (!named.isEmpty()) font_list_->setCurrentItem(named.front());
  font_size_ = Spin(Page, "SpinEdit5", 4, 72, v.FontSize);
  bold_ = Check(Page, "CheckBox7", "Bold", v.FontBold);

  auto* timeStyle = MakeControl<QGroupBox>(Page, "GroupBox1", "Time Style");
  american_ = MakeControl<QRadioButton>(timeStyle, "RadioButton1", "Америка");
  european_ = MakeControl<QRadioButton>(timeStyle, "RadioButton2", "Европа");
  (v.TimeStyle == 1 ? american_ : european_)->setChecked(true);
  auto* timeLayout = new QVBoxLayout(timeStyle);
  timeLayout->addWidget(american_);
  timeLayout->addWidget(european_);

  auto* chart = MakeControl<QGroupBox>(Page, "GroupBox2", "Price Chart");
  header_ = Check(chart, "CheckBox1", "Заголовок", v.ShowPriceChartHeader);
  time_grid_ = Check(chart, "CheckBox3", "Временная Сетка", v.TimeGridOption != 0);
  cross_hair_ = Check(chart, "CheckBox11", "Cross Hair", v.CrossHair);
  auto* chartLayout = new QVBoxLayout(chart);
  for (QWidget* w : {static_cast<QWidget*>(header_), static_cast<QWidget*>(time_grid_),
                     static_cast<QWidget*>(cross_hair_)})
    chartLayout->addWidget(w);

  auto* level = MakeControl<QGroupBox>(Page, "GroupBox3", "Experience Level");
  level_ = Combo(level, "ComboBox6", {"Beginners", "Intermediate", "Advanced"}, v.ExperienceLevel);
  astronomy_ = Combo(level, "ComboBox7", {"not use Astronomy", "use Astronomy"}, v.UseAstronomy);
  auto* levelLayout = new QVBoxLayout(level);
  levelLayout->addWidget(level_);
  levelLayout->addWidget(astronomy_);

  auto* transparent = MakeControl<QGroupBox>(Page, "GroupBox4", "Transparent Windows");
  use_transparency_ = Check(transparent, "CheckBox9", "Use", v.UseTransparency);
  transparency_ = MakeControl<QScrollBar>(transparent, "ScrollBar2");
  transparency_->setOrientation(Qt::Horizontal);
  transparency_->setRange(0, 255);
  transparency_->setValue(v.Transparency);
  auto* transparentLayout = new QFormLayout(transparent);
  transparentLayout->addRow(use_transparency_);
  transparentLayout->addRow(MakeControl<QLabel>(transparent, "Label6", "Transparency"),
                            transparency_);

  auto* grid = new QGridLayout(Page);
  auto* scaleRow = new QHBoxLayout;
  scaleRow->addWidget(MakeControl<QLabel>(Page, "Label1", "Размер окна"));
  scaleRow->addWidget(scale_);
  scaleRow->addWidget(MakeControl<QLabel>(Page, "Label2", "от нормального"));
  scaleRow->addStretch(1);
  grid->addLayout(scaleRow, 0, 0, 1, 2);
  auto* fontColumn = new QVBoxLayout;
  fontColumn->addWidget(font_list_, 1);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(MakeControl<QLabel>(Page, "Label3", "Font Size"));
  sizeRow->addWidget(font_size_);
  sizeRow->addWidget(bold_);
  fontColumn->addLayout(sizeRow);
  grid->addLayout(fontColumn, 1, 0, 3, 1);
  grid->addWidget(timeStyle, 1, 1);
  grid->addWidget(chart, 2, 1);
  grid->addWidget(level, 3, 1);
  grid->addWidget(transparent, 4, 0, 1, 2);

  connect(font_list_, &QListWidget::currentRowChanged, this, [this] { PreviewNow(); });
  connect(font_size_, &QSpinBox::valueChanged, this, [this] { PreviewNow(); });
  connect(bold_, &QCheckBox::toggled, this, [this] { PreviewNow(); });
  connect(american_, &QRadioButton::toggled, this, [this] { PreviewNow(); });
  connect(header_, &QCheckBox::toggled, this, [this] { PreviewNow(); });
  connect(level_, &QComboBox::currentIndexChanged, this, [this] { PreviewNow(); });
  connect(astronomy_, &QComboBox::currentIndexChanged, this, [this] { PreviewNow(); });
  connect(transparency_, &QScrollBar::valueChanged, this, [this] { PreviewNow(); });
}

void TSS_KQOptions::BuildColorsPage(QWidget* Page) {
  colors_page_ = Page;
  auto* training = MakeControl<QGroupBox>(Page, "GroupBox5", "Оптимизация");
  training_palette_ = new PaletteBox(
      training, [](int x, int y) { return QColor(2 * x, 2 * y, 255); },
      [this] { return QPoint(colours_.TrainingColorRed / 2, colours_.TrainingColorGreen / 2); },
      [this](int x, int y) {
        colours_.TrainingColorRed = static_cast<uint8_t>(2 * x);
        colours_.TrainingColorGreen = static_cast<uint8_t>(2 * y);
        PreviewNow();
      });
  training_palette_->setObjectName("FlickerFreePaintBox1");
  auto* trainingLayout = new QVBoxLayout(training);
  trainingLayout->addWidget(training_palette_);
  trainingLayout->addWidget(new ColourSample(training, "PaintBox3", [this] {
    return QColor(colours_.TrainingColorRed, colours_.TrainingColorGreen, 255);
  }));
  auto* testing = MakeControl<QGroupBox>(Page, "GroupBox6", "Проверка");
  testing_palette_ = new PaletteBox(
      testing, [](int x, int y) { return QColor(255, 2 * y, 2 * x); },
      [this] { return QPoint(colours_.TestingColorBlue / 2, colours_.TestingColorGreen / 2); },
      [this](int x, int y) {
        colours_.TestingColorBlue = static_cast<uint8_t>(2 * x);
        colours_.TestingColorGreen = static_cast<uint8_t>(2 * y);
        PreviewNow();
      });
  testing_palette_->setObjectName("FlickerFreePaintBox2");
  auto* testingLayout = new QVBoxLayout(testing);
  testingLayout->addWidget(testing_palette_);
  testingLayout->addWidget(new ColourSample(testing, "PaintBox4", [this] {
    return QColor(255, colours_.TestingColorGreen, colours_.TestingColorBlue);
  }));
  auto* blend = new ColourSample(Page, "PaintBox1", [this] {
    return foundation::BgrToQColor(foundation::BlendColor(
        Bgr(colours_.TrainingColorRed, colours_.TrainingColorGreen, 255),
        Bgr(255, colours_.TestingColorGreen, colours_.TestingColorBlue), 0, 1,
        colours_.VerifyingBlendPercent / 100.0));
  });

  density_ = MakeControl<QScrollBar>(Page, "ScrollBar1");
  density_->setOrientation(Qt::Horizontal);
  density_->setRange(0, 100);
  density_->setValue(opened_.VerifyingBlendPercent);
  connect(density_, &QScrollBar::valueChanged, this, [this](int v) {
    colours_.VerifyingBlendPercent = v;
    PreviewNow();
  });
  auto* white = MakeControl<QPushButton>(Page, "BitBtn13", "White");
  connect(white, &QPushButton::clicked, this, [this] {
    colours_.TrainingColorRed = colours_.TrainingColorGreen = 255;
    colours_.TestingColorBlue = colours_.TestingColorGreen = 255;
    training_palette_->update();
    testing_palette_->update();
    PreviewNow();
  });

  auto* layout = new QGridLayout(Page);
  layout->addWidget(MakeControl<QLabel>(Page, "Label7", "Для выбора цвета нажмите клавишу мыши :"),
                    0, 0, 1, 2);
  layout->addWidget(training, 1, 0);
  layout->addWidget(testing, 1, 1);
  layout->addWidget(MakeControl<QLabel>(Page, "Label8", "Verifying Interval Dencity"), 2, 0);
  layout->addWidget(density_, 2, 1);
  layout->addWidget(blend, 3, 1);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);
  layout->addWidget(white, 3, 0);
  layout->setRowStretch(4, 1);
}

void TSS_KQOptions::BuildPriceChartPage(QWidget* Page) {
  const OptionsValues& v = opened_;
  oscillator_ = Check(Page, "CheckBox2", "При загрузке создаем detrended oscilator",
                      v.CreateRelativeOscillator);
  auto* group = MakeControl<QGroupBox>(Page, "GroupBox7", "Relative Oscillator=(MA1-MA2)/Abs(MA3)");
  oscillator_group_ = group;
  const int averages[3] = {v.MovingAverage1, v.MovingAverage2, v.MovingAverage3};
  auto* form = new QFormLayout(group);
  for (int i = 0; i < 3; ++i) {
    const QByteArray name = QStringLiteral("SpinEdit%1").arg(i + 2).toLatin1();
    ma_[i] = Spin(group, name.constData(), 1, 10000, averages[i]);
    form->addRow(QStringLiteral("Moving Average%1").arg(i + 1), ma_[i]);
  }
  group->setVisible(v.CreateRelativeOscillator);
  connect(oscillator_, &QCheckBox::toggled, group, &QWidget::setVisible);
  auto* efficiency = MakeControl<QGroupBox>(Page, "GroupBox8", "In Efficiency Test calculate");
  efficiency_ = Combo(efficiency, "ComboBox3", {"% (relative changes)", "$ (absolute changes)"},
                      v.EfficiencyMeasure);
  (new QVBoxLayout(efficiency))->addWidget(efficiency_);
  auto* layout = new QVBoxLayout(Page);
  layout->addWidget(oscillator_);
  layout->addWidget(group);
  layout->addWidget(efficiency);
  layout->addStretch(1);
}

QPushButton* TSS_KQOptions::CommandButton(QWidget* Page, const char* Name, const QString& Caption,
                                          const std::function<void()>& Command, bool ChangesCalc) {
  auto* button = MakeControl<QPushButton>(Page, Name, Caption);
  button->setEnabled(static_cast<bool>(Command));
  connect(button, &QPushButton::clicked, this, [this, &Command, ChangesCalc] {
    if (ChangesCalc) calc_button_used_ = true;
    if (Command) Command();
  });
  return button;
}

void TSS_KQOptions::BuildAstronomyPage(QWidget* Page) {
  const OptionsValues& v = opened_;
  QStringList houses, sidereal;
  for (const char* name : astro::HouseSystemNames) houses << QString::fromUtf8(name);
  for (const char* name : foundation::SiderealModeNames) sidereal << QString::fromUtf8(name);
  houses_ = Combo(Page, "ComboBox1", houses, v.HouseSystem);
  parallax_ = Check(Page, "CheckBox5", "Take parallax into account ", v.Parallax);
  aberration_ = Check(Page, "CheckBox6", "Take aberration into account", v.Aberration);
  eclipse_ = Combo(Page, "ComboBox4", {"for particular place", "anywhere on the Earth"},
                   v.EclipseMode);
  node_ = Combo(Page, "ComboBox2", {"True", "Mean"}, v.MeanMoonNode ? 1 : 0);
  sidereal_ = Combo(Page, "ComboBox5", sidereal, v.SiderealMode);

  auto* form = new QFormLayout;
  form->addRow("House System", houses_);
  form->addRow(parallax_);
  form->addRow(aberration_);
  form->addRow("Calculate Eclipse", eclipse_);
  form->addRow("Moon Node", node_);
  form->addRow("Siderial Zodiac", sidereal_);
  auto* buttons = new QGridLayout;
  buttons->addWidget(CommandButton(Page, "BitBtn3", "Rulership", commands_.Rulership, true), 0, 0);
  buttons->addWidget(
      CommandButton(Page, "BitBtn4", "Swiss Ephemeris", commands_.SwissEphemeris, true), 0, 1);
  buttons->addWidget(CommandButton(Page, "BitBtn5", "Planetary Picture Formula",
                                   commands_.PlanetaryPicture, true), 1, 0);
  buttons->addWidget(CommandButton(Page, "BitBtn6", "Orbis Figure", commands_.OrbFigure, false),
                     1, 1);
  buttons->addWidget(CommandButton(Page, "BitBtn7", "Orbis", commands_.Orbs, false), 2, 0);
  buttons->addWidget(
      CommandButton(Page, "BitBtn8", "Astrological Font", commands_.AstrologicalFont, false), 2, 1);
  buttons->addWidget(CommandButton(Page, "BitBtn9", "Price Points", commands_.PricePoints, false),
                     3, 0);
  // The window that edits the list of user-defined objects is not offered.
  auto* customize = MakeControl<QPushButton>(Page, "BitBtn10", "Customize Objects");
  customize->hide();
  auto* layout = new QVBoxLayout(Page);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->addStretch(1);
}

void TSS_KQOptions::BuildOtherPages(QWidget* TradeDays, QWidget* Dod, QWidget* NeuralNet) {
  const OptionsValues& v = opened_;
  trade_days_ = Check(TradeDays, "CheckBox4",
                      "Use Trade Days (Hours) only for Neural Net projection line",
                      v.TradeDaysOnlyForNeuralNet);
  auto* tradeLayout = new QVBoxLayout(TradeDays);
  tradeLayout->addWidget(trade_days_);
  tradeLayout->addWidget(
      CommandButton(TradeDays, "BitBtn11", "Trade Days (Hours)", commands_.TradeDays, false));
  tradeLayout->addStretch(1);

  bar_proportion_ = Combo(Dod, "ComboBox8", {"(Close-Open)/(High-Low)", "(Close-Open)/Close"},
                          v.BarProportionKind);
  wavelets_ = Check(Dod, "CheckBox10", "Do SubOptimization for Wavelets events",
                    v.WaveletSubOptimization);
  planetary_hours_ = Check(Dod, "CheckBox8", "Use planetary hours", v.UsePlanetaryHours);
  auto* used = MakeControl<QGroupBox>(Dod, "GroupBox9", "Use Indexes");
  indexes_ = MakeControl<QListWidget>(used, "CheckListBox1");
  for (size_t i = 0; i < v.IndexNames.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(v.IndexNames[i]), indexes_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(i < v.UsedIndexes.size() && v.UsedIndexes[i] ? Qt::Checked
                                                                      : Qt::Unchecked);
  }
  auto* all = MakeControl<QPushButton>(used, "BitBtn14", "Check All");
  auto* none = MakeControl<QPushButton>(used, "BitBtn15", "Uncheck All");
  for (auto [button, state] : {std::pair{all, Qt::Checked}, std::pair{none, Qt::Unchecked}})
    connect(button, &QPushButton::clicked, this, [this, state = state] {
      for (int i = 0; i < indexes_->count(); ++i) indexes_->item(i)->setCheckState(state);
    });
  auto* usedLayout = new QVBoxLayout(used);
  usedLayout->addWidget(indexes_, 1);
  auto* usedButtons = new QHBoxLayout;
  usedButtons->addWidget(all);
  usedButtons->addWidget(none);
  usedLayout->addLayout(usedButtons);
  auto* dodLayout = new QVBoxLayout(Dod);
  dodLayout->addWidget(MakeControl<QLabel>(Dod, "Label9", "CO in Price Bar Proportions"));
  dodLayout->addWidget(bar_proportion_);
  dodLayout->addWidget(wavelets_);
  dodLayout->addWidget(planetary_hours_);
  dodLayout->addWidget(used, 1);

  fast_solution_ = Combo(NeuralNet, "ComboBox10",
                         {"Create Linear Model", "Create Neural Net Model"}, v.FastSolutionKind);
  auto* netLayout = new QVBoxLayout(NeuralNet);
  netLayout->addWidget(MakeControl<QLabel>(NeuralNet, "Label10", "Spectrum Fast Solution"));
  netLayout->addWidget(fast_solution_);
  netLayout->addStretch(1);
}

OptionsValues TSS_KQOptions::Value() const {
  OptionsValues v = opened_;
  v.ScaleFontTo = scale_->value();
  if (const QListWidgetItem* font = font_list_->currentItem()) v.FontName = font->text().toStdString();
  v.FontSize = font_size_->value();
  v.FontBold = bold_->isChecked();
  v.TimeStyle = american_->isChecked() ? 1 : 0;
  v.ShowPriceChartHeader = header_->isChecked();
  v.TimeGridOption = time_grid_->isChecked() ? 1 : 0;
  v.CrossHair = cross_hair_->isChecked();
  v.ExperienceLevel = Choice(level_, v.ExperienceLevel);
  v.UseAstronomy = Choice(astronomy_, v.UseAstronomy) == 1;
  v.UseTransparency = use_transparency_->isChecked();
  v.Transparency = transparency_->value();
  v.TrainingColorRed = colours_.TrainingColorRed;
  v.TrainingColorGreen = colours_.TrainingColorGreen;
  v.TestingColorBlue = colours_.TestingColorBlue;
  v.TestingColorGreen = colours_.TestingColorGreen;
  v.VerifyingBlendPercent = colours_.VerifyingBlendPercent;
  v.CreateRelativeOscillator = oscillator_->isChecked();
  v.MovingAverage1 = ma_[0]->value();
  v.MovingAverage2 = ma_[1]->value();
  v.MovingAverage3 = ma_[2]->value();
  v.EfficiencyMeasure = Choice(efficiency_, v.EfficiencyMeasure);
  v.HouseSystem = Choice(houses_, v.HouseSystem);
  v.Parallax = parallax_->isChecked();
  v.Aberration = aberration_->isChecked();
  v.EclipseMode = Choice(eclipse_, v.EclipseMode);
  v.MeanMoonNode = Choice(node_, v.MeanMoonNode) == 1;
  v.SiderealMode = Choice(sidereal_, v.SiderealMode);
  v.TradeDaysOnlyForNeuralNet = trade_days_->isChecked();
  v.BarProportionKind = Choice(bar_proportion_, v.BarProportionKind);
  v.WaveletSubOptimization = wavelets_->isChecked();
  v.UsedIndexes.assign(v.IndexNames.size(), false);
  for (int i = 0; i < indexes_->count(); ++i)
    v.UsedIndexes[static_cast<size_t>(i)] = indexes_->item(i)->checkState() == Qt::Checked;
  v.UsePlanetaryHours = planetary_hours_->isChecked();
  v.FastSolutionKind = Choice(fast_solution_, v.FastSolutionKind);
  return v;
}

bool TSS_KQOptions::CalcChanged() const {
  return calc_button_used_ || CalcOptionsChanged(opened_, Value());
}

void TSS_KQOptions::PreviewNow() {
  if (colors_page_) colors_page_->update();  // the palettes' crosses and the samples
  if (loading_ || !commands_.Preview) return;
  commands_.Preview(Value());
}

void TSS_KQOptions::accept() {
  if (scale_->value() != opened_.ScaleFontTo)
    platform::MessageBox("You have changed the system font.We recommend you restart the program",
                         "", platform::PromptButtons::Ok, platform::PromptIcon::Information);
  TCorvaFontForm::accept();
}

void TSS_KQOptions::reject() {
  if (commands_.Preview) commands_.Preview(opened_);
  TCorvaFontForm::reject();
}

std::optional<OptionsResult> EditOptions(QWidget* Parent, const OptionsValues& Values,
                                         OptionsCommands Commands) {
  TSS_KQOptions dialog(Values, std::move(Commands), Parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return OptionsResult{dialog.Value(), dialog.CalcChanged()};
}

}  // namespace chartdata

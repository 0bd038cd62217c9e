/*
 * Builds a form for the criteria of astronomical cycles and converts between its controls and a
 * foundation::CompositeCriteria. SetCriteria spreads a record over the controls and GetCriteria
 * gathers a new one from them, so the controls themselves hold the numbers. The object set is the
 * exception: it lives in objects_, and the button merely shows it as text. ChooseObjects replaces
 * that set through a dialog, and ShowObjects has to follow a change of it.
 */
#include "spectrum/windows/criteria_frame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "foundation/glyphs.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "models/windows/object_set_chooser.h"
#include "prices/windows/number_input.h"

namespace spectrum {

using foundation::MakeControl;

// The glyph settings and aspect definitions are kept by reference, so both must outlive the frame.
// They are read again later, when the dialog opens and when the button text is made.
TTFrame_Composite_Criteria::TTFrame_Composite_Criteria(const foundation::GlyphSettings& Glyphs,
                                                       const astro::AspectDefinitionsRecord& Aspects,
                                                       int MinOvertones, QWidget* parent)
    : QWidget(parent), glyphs_(Glyphs), aspects_(Aspects) {
  setObjectName("TFrame_Composite_Criteria");
  auto* g = new QGridLayout(this);
  algorithm_ = MakeControl<QComboBox>(this, "ComboBox1");
  algorithm_->addItems({"1", "2"});
  memory_ = new prices::NumberInput("NumInp1", 0.1, 1000, 2, 6, this);
  overtones_ = MakeControl<QSpinBox>(this, "SpinEdit1");
  overtones_->setRange(MinOvertones, 36);
  min_overtone_ = MakeControl<QSpinBox>(this, "SpinEdit2");
  min_overtone_->setRange(1, 1000);
  verify_ = new prices::NumberInput("NumInp2", 0.1, 1000, 2, 1.2, this);
  critical_ = new prices::NumberInput("NumInp3", -1, 1, 2, 0.15, this);
  intervals_ = MakeControl<QSpinBox>(this, "SpinEdit3");
  intervals_->setRange(1, 10);
  objects_button_ = MakeControl<QPushButton>(this, "BitBtn1", "Involved Objects");
  objects_button_->setFont(foundation::SymbolFont(11));  // it shows the objects' glyphs
  orb_ = new prices::NumberInput("NumInp4", 0.1, 180, 2, 25, this);
  orb_inner_ = new prices::NumberInput("NumInp5", 0.1, 180, 2, 10, this);
  orb_moon_ = new prices::NumberInput("NumInp6", 0.1, 180, 2, 30, this);
  int row = 0;
  // Adds one form row and advances the shared counter, so the order of the calls is the order on
  // screen. A null After leaves the third column empty.
  const auto line = [&](const char* Name, const char* Before, QWidget* Edit, const char* After) {
    g->addWidget(MakeControl<QLabel>(this, Name, Before), row, 0);
    g->addWidget(Edit, row, 1);
    if (After) g->addWidget(MakeControl<QLabel>(this, (std::string(Name) + "a").c_str(), After), row, 2);
    ++row;
  };
  line("Label1", "Algorithm", algorithm_, nullptr);
  line("Label2", "To Calculate Projection Line Use", memory_, "cycles (stock market memory)");
  line("Label3", "Use", overtones_, "overtones");
  line("Label4", "Min overtone", min_overtone_, "ticks");
  line("Label5", "To Verify Use", verify_, "cycles");
  line("Label6", "Critical Correlation", critical_, nullptr);
  line("Label7", "Provide verification on", intervals_, "independent intervals");
  // This row is laid out by hand because the button spans columns 1 and 2, which the helper cannot
  // do.
  g->addWidget(MakeControl<QLabel>(this, "Label8", "Objects"), row, 0);
  g->addWidget(objects_button_, row++, 1, 1, 2);
  line("Label9", "Accuracy (Orb)", orb_, nullptr);
  line("Label10", "Accuracy for Sun-Mercury,Venus", orb_inner_, nullptr);
  line("Label11", "Accuracy for Moon", orb_moon_, nullptr);
  g->setRowStretch(row, 1);
  connect(objects_button_, &QPushButton::clicked, this, &TTFrame_Composite_Criteria::ChooseObjects);
  // Has to come after all controls exist, since it writes to them. It also gives the button its
  // first text.
  SetCriteria({});
}

// The spin boxes clamp what they are given, so a record may not read back unchanged: with
// MinOvertones 3, an Overtones of 1 becomes 3.
void TTFrame_Composite_Criteria::SetCriteria(const foundation::CompositeCriteria& C) {
  algorithm_->setCurrentIndex(C.Algorithm);
  memory_->SetValue(C.CyclesToCompute);
  overtones_->setValue(C.Overtones);
  min_overtone_->setValue(C.MinimalOvertone);
  verify_->SetValue(C.CyclesToVerify);
  critical_->SetValue(C.CriticalCorrelation);
  intervals_->setValue(C.VerificationIntervals);
  objects_ = C.InvolvedObjects;
  orb_->SetValue(C.Orb);
  orb_inner_->SetValue(C.OrbSunMercuryVenus);
  orb_moon_->SetValue(C.OrbMoon);
  ShowObjects();
}

foundation::CompositeCriteria TTFrame_Composite_Criteria::GetCriteria() const {
  foundation::CompositeCriteria c;
  // Algorithm is the zero-based row, so the entry shown as "2" is stored as 1. A combo box without
  // a selection reports -1, which the cast alone would turn into 255; the max makes it 0.
  c.Algorithm = static_cast<uint8_t>(std::max(0, algorithm_->currentIndex()));
  c.CyclesToCompute = memory_->Value();
  c.Overtones = overtones_->value();
  c.MinimalOvertone = min_overtone_->value();
  c.CyclesToVerify = verify_->Value();
  c.CriticalCorrelation = critical_->Value();
  c.VerificationIntervals = intervals_->value();
  c.InvolvedObjects = objects_;
  c.Orb = orb_->Value();
  c.OrbSunMercuryVenus = orb_inner_->Value();
  c.OrbMoon = orb_moon_->Value();
  return c;
}

void TTFrame_Composite_Criteria::ChooseObjects() {
  models::ObjectSetChoice choice;
  choice.Chosen = objects_;
  choice.Allowed = foundation::ObjectSet::Range(0, 39);
  choice.Caption = "Involved Objects";
  const std::optional<foundation::ObjectSet> chosen = models::ChooseObjectSet(this, choice, {glyphs_, aspects_});
  // An empty result leaves the present set and the button text as they were.
  if (!chosen) return;
  objects_ = *chosen;
  ShowObjects();
}

void TTFrame_Composite_Criteria::ShowObjects() {
  objects_button_->setText(QString::fromStdString(foundation::ObjectSetToText(objects_, 0, glyphs_, 0)));
}

}  // namespace spectrum

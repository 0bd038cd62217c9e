// The composite window's side of the sum of composites: the term of its selectors handed to the
// Sum of Composite window, the window made on first use, and the selectors set to a term given
// elsewhere.

#include <QComboBox>
#include <QCheckBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include "composite/composite_term.h"
#include "composite/harmonics.h"
#include "composite/sum_of_composite_texts.h"
#include "composite/windows/composite_window.h"
#include "composite/windows/report_options_dialog.h"
#include "composite/windows/sum_of_composite_window.h"
#include "spectrum/astro_coordinates.h"

namespace composite {

// Turns the current selectors into a term and passes its ownership to the sum window, which is
// created on the first request that finds a model and a profile. A term is built and calculated
// before the window is touched, so a failed calculation leaves the sum as it was. The opposite
// path takes a term's codes, sets the selectors to them and recalculates.
std::string TSS_S22_New::TermHeader() const {
  const spectrum::TermCoordinate* c = spectrum::CoordinateOfItem(coordinate_->currentIndex());
  // A coordinate item with no entry gives an empty tag. The bodies count as the same when both
  // boxes stand at the same index, whatever their texts.
  return composite::TermHeader(body_b_->currentText().toStdString(), body_a_->currentText().toStdString(),
                               body_a_->currentIndex() == body_b_->currentIndex(), midpoint_->isChecked(),
                               c ? c->Tag : std::string_view(), harmonic_->currentText().toStdString());
}

std::unique_ptr<TCompTerm> TSS_S22_New::MakeTerm() {
  if (!context_.Model || !context_.Profile || !context_.Random) return nullptr;
  auto term = std::make_unique<TCompTerm>(context_.Model);
  // The term only borrows this profile, so the pointer has to be in place before Calculate runs.
  if (zones_calculate_->isChecked() && zones_calculate_->isEnabled() && zones_projection_->isChecked() &&
      analysis_.PredictableProfile.Count() > 0)
    term->ProjectionMask = &analysis_.PredictableProfile;
  term->Header = TermHeader();
  // On any page but the first, the term leaves with its header and no calculation here.
  if (term_pages_->currentIndex() != 0) return term;
  const CompositeOptions o = Options();
  CompositeSpec spec = o.Term;
  spec.Harmonic = HarmonicValue(o.HarmonicItem, context_.ManualHarmonic);
  spec.Fractional = IsFractionItem(o.HarmonicItem);
  spec.PairMode = 1;
  try {
    const bool valid = term->Calculate(context_event_, spec, *context_.Model, *context_.Profile, *context_.Random);
    // The mask belongs to this window and changes with its next calculation.
    term->ProjectionMask = nullptr;
    // An invalid result and an exception both end as null, which SpeedButton4Click takes as
    // nothing to add.
    if (!valid) return nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
  return term;
}

void TSS_S22_New::BitBtn1Click(bool Show) {
  // The links are filled once, so later changes to context_ do not reach an existing window
  // through this block.
  if (!sum_window_ && context_.Model && context_.Profile) {
    SumOfCompositeLinks l;
    l.Model = context_.Model;
    l.Profile = context_.Profile;
    l.Glyphs = context_.Glyphs;
    l.Draw = context_.Draw;
    l.Random = context_.Random;
    l.Clicked = context_.Clicked;
    l.PointerMoment = context_.PointerMoment;
    l.PictureOutput = context_.PictureOutput;
    l.Banner = context_.Banner;
    l.Zigzag = context_.Zigzag;
    l.ModelClipboard = context_.ModelClipboard;
    l.SendStrategyCurve = context_.SendStrategyCurve;
    l.InternUse = context_.InternUse;
    sum_window_ = new TSS_S22NNN_SumNew1(l, this);
    sum_window_->setFont(font());
  }
  if (!sum_window_) return;
  // The report options' "Pictures Quality" is the quality of the report's pictures.
  sum_window_->SetQuality([options = QPointer<TSS_S22_AddSum>(report_options_)] {
    // Looked up at each call, so a moved scroll bar counts at once; with the dialog destroyed or
    // the bar not found, the quality is 80.
    const QScrollBar* bar = options ? options->findChild<QScrollBar*>("ScrollBar1") : nullptr;
    return bar ? bar->value() : 80;
  });
  if (Show) {
    sum_window_->show();
    sum_window_->raise();
  }
}

void TSS_S22_New::SpeedButton4Click(bool Show) {
  std::unique_ptr<TCompTerm> term = MakeTerm();
  if (!term) return;
  // Show counts only while there is no window yet: adding to an existing one neither shows nor
  // raises it.
  BitBtn1Click(Show && !sum_window_);
  if (sum_window_) sum_window_->AddTerm(std::move(term));
}

void TSS_S22_New::SelectTerm(uint8_t Code, int32_t ObjectA, int32_t ObjectB, double Harmonic) {
  const TermSelection s = SelectTermItems(Code, ObjectA, ObjectB, Harmonic, context_.ManualHarmonic, body_a_->count());
  coordinate_->setCurrentIndex(s.CoordinateItem);
  // A negative item leaves its box unchanged.
  if (s.UpperItem >= 0) body_a_->setCurrentIndex(s.UpperItem);
  if (s.LowerItem >= 0 && s.LowerItem < body_b_->count()) body_b_->setCurrentIndex(s.LowerItem);
  harmonic_->setCurrentIndex(s.HarmonicItem);
  Recalculate(false);
}

void TSS_S22_New::SelectTermOf(const TCompTerm* Term) {
  // Null and terms of other kinds leave the selectors alone.
  if (Term && Term->Kind == TermKindAstro) SelectTerm(Term->Zod, Term->Obj1, Term->Obj2, Term->VHarmonic);
}

}  // namespace composite

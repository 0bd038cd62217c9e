/*
 * Opens the information window for one Bradley window and gives it data that outlives it. A holder
 * object, parented to the Bradley window and found again by name, keeps the terms, the reference
 * values and a pointer to the single information window. Each call closes that window if it
 * exists, refills the holder, passes pointers into it through SetInputs and shows the window,
 * which rebuilds its contents on show.
 */
#include <QPointer>

#include "astro/aspect_definitions.h"
#include "bradley/bradley_optimisation.h"
#include "bradley/kovrel_info.h"
#include "bradley/windows/bradley_window.h"
#include "bradley/windows/kovrel_info_window.h"

namespace bradley {

namespace {

// What the information window of one Bradley window looks at; a child of that window, so the
// terms live as long as it does.
class KovrelTerms : public QObject {
 public:
  explicit KovrelTerms(QObject* Parent) : QObject(Parent) { setObjectName(Name); }
  static constexpr const char* Name = "KovrelTerms";
  neuralnet::NNInputModel Terms;
  std::vector<double> Reference;
  QPointer<TNEU_INFOW> Window;
};

}  // namespace

void OpenKovrelInformation(TBradley_New_QV& Bradley) {
  // KovrelTerms has no Q_OBJECT, so findChild could not tell it from another QObject by type; the
  // cast relies on the object name alone.
  auto* held = static_cast<KovrelTerms*>(
      Bradley.findChild<QObject*>(KovrelTerms::Name, Qt::FindDirectChildrenOnly));
  if (!held) held = new KovrelTerms(&Bradley);
  const BradleyWindowInputs& in = Bradley.Inputs();
  // Closing comes before the refill, because the window reads held->Terms and held->Reference
  // directly and the show below must be a new one to rebuild its pages.
  if (held->Window) held->Window->close();
  held->Terms = Bradley.Model() ? KovrelTermsOfBradley(*Bradley.Model()) : neuralnet::NNInputModel{};
  held->Reference.clear();
  if (in.Dynamic) {
    const foundation::TCorvaDoubleList target = TargetSeries(*in.Dynamic, TargetDetrended);
    // Reading starts at 1, so grid point 1 lands in entry 0, as ReferenceValues expects.
    for (int32_t i = 1; i < target.Count(); ++i) held->Reference.push_back(target.Get(i));
  }
  if (!held->Window) {
    held->Window = new TNEU_INFOW(&Bradley);
    held->Window->setFont(Bradley.font());
  }
  held->Window->SetInputs({.TermModel = &held->Terms,
                           .Model = in.Dynamic,
                           .ReferenceValues = held->Reference,
                           .Strategies = in.Strategies,
                           .Glyphs = in.Glyphs,
                           .AspectCount = in.Aspects ? in.Aspects->MaxNumAspects : astro::BuiltInAspectCount});
  held->Window->show();
  held->Window->raise();
}

}  // namespace bradley

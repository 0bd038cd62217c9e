// Composite terms files: any file gives angle-difference events of objects 0..39 that fit the
// term's coordinate, at angles within the circle, never more than the angle steps counted, and
// the run stops at the event limit when the limit is refused. The terms read, written to a new
// file and over the file itself (updated in place), read back the same.

#include <string>
#include <vector>

#include "events/event_kinds.h"
#include "fuzz_support.h"
#include "models/composite_terms.h"

using fuzz_support::Check;

namespace {

class RefuseBeyondLimit : public models::CriteriaProgress {
 public:
  bool AllowBeyond(size_t) override { return false; }
};

bool SingleObject(const foundation::ObjectSet& s) {
  int n = 0;
  for (int i = 0; i <= foundation::ObjectSet::MaxMember; ++i)
    if (s.Contains(i)) {
      if (i >= 40) return false;
      ++n;
    }
  return n == 1;
}

std::vector<models::TCompTerm> ReadAll(const std::string& File) {
  std::vector<models::TCompTerm> terms;
  models::ReadCompositeTermsFile(File, "", [&](int32_t, int32_t, const models::TCompTerm& t) {
    terms.push_back(t);
    return true;
  });
  return terms;
}

void CheckRoundTrip(const std::string& File) {
  std::vector<models::TCompTerm> terms = ReadAll(File);
  std::vector<const models::TCompTerm*> list;
  for (const models::TCompTerm& t : terms) list.push_back(&t);
  // A header read with a lone CR is stored with a blank there, as every ini value is.
  const auto stored = [](std::vector<models::TCompTerm> Terms) {
    for (models::TCompTerm& t : Terms) t.Header = fuzz_support::AsStored(t.Header);
    return Terms;
  };
  fuzz_support::RemoveFile("again.cmss");
  const std::string again = fuzz_support::Home() + "again.cmss";
  Check(models::WriteCompositeTermsFile(again, "", list).ok(), "a new terms file not written");
  Check(ReadAll(again) == stored(terms), "the terms written to a new file read back otherwise");
  if (!models::WriteCompositeTermsFile(File, "", list).ok()) return;  // a key that cannot be kept
  Check(ReadAll(File) == stored(terms), "the terms written over their file read back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 20000) return 0;
  const std::string file = fuzz_support::WriteFile("terms.cmss", fuzz_support::AsText(data, size));
  RefuseBeyondLimit progress;
  models::CriteriaContext context;
  context.Progress = &progress;
  std::vector<events::EventRecord> list;
  const models::CompositeTermsResult r =
      models::GenerateFromCompositeTerms(file, models::CompositeTermGrid{}, context, list);
  Check(list.size() <= models::CriteriaEventLimit, "the run went beyond the refused limit");
  Check(static_cast<int64_t>(list.size()) <= r.Steps, "more events than angle steps");
  for (const events::EventRecord& e : list) {
    const auto& a = e.AngleDifference;
    Check(e._T == events::KindAngleDifference, "an event of another kind");
    Check(SingleObject(a.AN2) && SingleObject(a.AN4), "an event without one object each side");
    Check(events::ObjectsValidForCoordinate(a.AN7, a.AN2 | a.AN4),
          "an event whose objects do not fit its coordinate");
    Check(a.AN5 >= 0 && a.AN5 < 360, "an angle outside the circle");
  }
  models::CompositeTermsMessage(r);
  CheckRoundTrip(file);
  return 0;
}

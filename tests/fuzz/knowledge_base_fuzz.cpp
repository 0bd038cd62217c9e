// Knowledge files: any file reads into a base of items, and the base saved and read again is the
// same base: the same items with their kinds, verdicts, notes, formulas and numbers of events,
// the stock's name (the first save may round the events' reals; from then on saves repeat
// themselves).

#include <optional>
#include <string>

#include "fuzz_support.h"
#include "models/knowledge_base.h"

using fuzz_support::AsStored;
using fuzz_support::Check;

namespace {

// A note as stored.
std::optional<std::string> StoredNote(const std::optional<std::string>& s) {
  return s ? std::optional(AsStored(*s)) : std::nullopt;
}

// Items alike but for the values of their events (A as read, B read back from what was saved).
void CheckSameItems(const models::TKnowledgeDB& A, const models::TKnowledgeDB& B) {
  Check(A.Count() == B.Count() && AsStored(A.STOCK) == B.STOCK,
        "a saved base reads back with other items or another stock");
  for (int i = 0; i < A.Count(); ++i) {
    const models::TKnowledge &a = A.Item(i), &b = B.Item(i);
    Check(a.Know_T == b.Know_T && a.Status == b.Status && StoredNote(a.Info) == b.Info &&
              AsStored(a.Formula) == b.Formula,
          "a saved item reads back as another");
    Check(a.Events.size() == b.Events.size(), "a saved item reads back with other events");
  }
}

// The bytes of the base saved.
std::string Saved(models::TKnowledgeDB& db) {
  fuzz_support::RemoveFile("back.KNW");
  const std::string back = fuzz_support::Home() + "back.KNW";
  Check(static_cast<bool>(db.SaveToFile(back)), "a knowledge base read cannot be saved");
  return fuzz_support::ReadFile(back);
}

// The base a saved file reads into.
void ReadBack(const std::string& Bytes, models::TKnowledgeDB& db) {
  Check(static_cast<bool>(db.LoadFromFile(fuzz_support::WriteFile("copy.KNW", Bytes))),
        "a saved knowledge file does not read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 12000) return 0;
  const std::string file = fuzz_support::WriteFile("in.KNW", fuzz_support::AsText(data, size));
  models::TKnowledgeDB db;
  if (!db.LoadFromFile(file)) return 0;
  Check(db.Modified(), "a base that read items is not marked modified");
  for (int i = 0; i < db.Count(); ++i) {
    const models::TKnowledge& k = db.Item(i);
    if (k.Know_T == models::KnowledgeOneEvent)
      Check(k.Events.size() <= 1, "an item of one event holds several");
  }
  models::TKnowledgeDB first, second;
  ReadBack(Saved(db), first);
  CheckSameItems(db, first);
  const std::string again = Saved(first);
  ReadBack(again, second);
  CheckSameItems(db, second);
  Check(Saved(second) == again, "a saved knowledge base reads back as another");
  return 0;
}

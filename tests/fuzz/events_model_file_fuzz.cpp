// Events model files, plain (.hyp) and protected (.HPP, the plain text obfuscated): any file
// reads into a model under its prefix, and the model saved and read again is the same model: its
// header, options, Bradley texts and events with their comments (the first save may round the
// reals it read; from then on saves repeat themselves).
//
// The first input byte chooses the form and whether the rest is taken as the plain text (then
// obfuscated into a protected file) or as the stored bytes themselves.

#include <string>

#include "fuzz_support.h"
#include "models/events_model_list.h"

using fuzz_support::AsStored;
using fuzz_support::Check;

namespace {


// Models alike but for the reals (A as read, B read back from what was saved).
void CheckSameModel(const models::TEvList& A, const models::TEvList& B) {
  Check(AsStored(A.Header) == B.Header && A.Style == B.Style && A.CycType == B.CycType &&
            A.UserI1 == B.UserI1 && A.UserI2 == B.UserI2 &&
            A.Brad_CountGroups == B.Brad_CountGroups && A.ProtectedModel == B.ProtectedModel,
        "a saved model reads back with other options");
  Check(AsStored(A.Brad_Headers) == B.Brad_Headers && AsStored(A.Brad_Weights) == B.Brad_Weights &&
            AsStored(A.Brad_UseWeights) == B.Brad_UseWeights &&
            AsStored(A.Brad_WeightsMin) == B.Brad_WeightsMin &&
            AsStored(A.Brad_WeightsMax) == B.Brad_WeightsMax,
        "a saved model reads back with other Bradley texts");
  Check(A.Count() == B.Count(), "a saved model reads back with other events");
  for (int i = 0; i < A.Count(); ++i) {
    const models::ModelEventItem &a = A.ItemRef(i), &b = B.ItemRef(i);
    Check(a.Event._T == b.Event._T && AsStored(a.Comment.value_or("")) == b.Comment.value_or(""),
          "a saved event reads back as another");
  }
}

// The model of File saved to back.<ext> under the prefix; the bytes saved and the model.
std::string SavedBack(const std::string& File, const std::string& Ext, const std::string& Prefix,
                      models::TEvList& model) {
  const foundation::Result<int32_t> read = model.LoadFromFile(File, Prefix);
  Check(read.ok(), "an events file that reads once does not");
  fuzz_support::RemoveFile("back." + Ext);
  const std::string back = fuzz_support::Home() + "back." + Ext;
  Check(static_cast<bool>(model.SaveToFile(back, Prefix)), "a model read cannot be saved");
  return fuzz_support::ReadFile(back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size < 1 || size > 12000) return 0;
  const uint8_t mode = data[0];
  const bool isProtected = mode & 1;
  const bool rawBytes = mode & 2;
  const std::string prefix = mode & 4 ? "M1_" : "";
  const std::string ext = isProtected ? "HPP" : "hyp";
  std::string bytes(fuzz_support::AsText(data + 1, size - 1));
  if (isProtected && !rawBytes) bytes = models::ObfuscateEventsText(bytes);
  const std::string file = fuzz_support::WriteFile("in." + ext, bytes);

  models::TEvList model;
  if (!model.LoadFromFile(file, prefix).ok()) return 0;
  models::TEvList first, second, third;
  const std::string saved = SavedBack(file, ext, prefix, first);
  const std::string copy = fuzz_support::WriteFile("copy." + ext, saved);
  const std::string again = SavedBack(copy, ext, prefix, second);
  CheckSameModel(model, second);
  Check(SavedBack(fuzz_support::WriteFile("copy2." + ext, again), ext, prefix, third) == again,
        "a saved model reads back as another");
  CheckSameModel(model, third);
  if (isProtected) {
    models::TEvList back;
    Check(back.LoadFromFile(fuzz_support::Home() + "copy." + ext, prefix).ok() &&
              back.ProtectedModel,
          "a protected file reads back as an open model");
  }
  return 0;
}

/*
 * Writes the marked records as a prediction file and keeps a text file of notes beside it. Writing
 * and reading the notes derive the path through the same helper, so both reach the same file.
 */
#include "eventtests/prediction_file.h"

#include "eventtests/hypothesis_file.h"
#include "eventtests/hypothesis_list.h"
#include "foundation/file_replace.h"
#include "platform/codepage.h"

namespace eventtests {

std::string WithFileExtension(const std::string& Name, const std::string& Ext) {
  const size_t slash = Name.find_last_of("/\\");
  const size_t dot = Name.rfind('.');
  // A dot before the last separator belongs to a folder: "a.b/c" gets Ext appended, while
  // "a.b/c.x" has its ".x" replaced.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return Name + Ext;
  return Name.substr(0, dot) + Ext;
}

foundation::Outcome WritePredictionFile(const THypothesisList& List, const std::string& FileName,
                                        const std::string& Description) {
  // The marks must be set beforehand, as SelectForPrediction does; a list without marks passes no
  // record here.
  return SaveHypothesisRecords(
      List, FileName, Description, [](const HypothesisRecord& Rec) { return Rec.UseInPrediction; },
      [](const HypothesisRecord& Rec) { return Rec.Ratio; });
}

foundation::Outcome WritePredictionNotes(const std::string& PredictionName,
                                         const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines) text += line + "\r\n";
  return foundation::WriteFileReplacing(WithFileExtension(PredictionName, PredictionNotesExtension),
                                        platform::EncodeFileText(text));
}

std::optional<std::vector<std::string>> ReadPredictionNotes(const std::string& PredictionName) {
  return foundation::ReadTextLines(WithFileExtension(PredictionName, PredictionNotesExtension));
}

}  // namespace eventtests

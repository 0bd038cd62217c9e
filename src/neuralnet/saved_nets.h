#pragma once
// The saved nets of a folder, as the net browser lists them: every base name with its outputs
// (.nn1), criteria (.nn2) and net (.nn3) files, the net file of a known version, with the header
// facts read from it; which of them a strategy filter shows; and the texts of a chosen net.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/object_set.h"
#include "neuralnet/neural_net.h"

namespace neuralnet {

struct TNNInfo {
  std::string FileName;  // the .nn1 file, without folder
  std::string Folder;    // the folder it was found in, with a trailing "/"
  NeuralNetHeader Header;

  std::string Path() const { return Folder + FileName; }
};

// The complete saved nets of Folder in name order (file names compared ignoring case; a .nn3
// of another version, or one that cannot be read, leaves its net out).
std::vector<TNNInfo> ScanSavedNets(const std::string& Folder);

// The filter of the browser: every net, or (SelectedOnly) those whose strategies hold one of
// Checked's members 0..2 ("All" takes part in no test).
bool ShownByStrategy(const NeuralNetHeader& Header, bool SelectedOnly, const foundation::ObjectSet& Checked);

// The lines of the "Information" list; TimeToText gives a moment's text.
std::vector<std::string> NetInformationLines(const NeuralNetHeader& Header,
                                             const std::function<std::string(double)>& TimeToText);
// The lines of the "Training Interval" list: the available span, then each interval given.
std::vector<std::string> NetIntervalLines(const NeuralNetHeader& Header, double AvailableDays);
// The output names of the header, one per "@".
std::vector<std::string> NetOutputNames(const NeuralNetHeader& Header);
// A period in days as the browser shows it.
std::string NetPeriodText(double Days);

// Deletes the three files of a saved net (missing ones are not reported).
void DeleteSavedNet(const TNNInfo& Net);

}  // namespace neuralnet

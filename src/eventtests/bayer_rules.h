#pragma once
// The ready rule models of the "Bayer Criteria" list: the logical model files (*.LMD) of the
// program's BAYER folder, each named by the user name in its [OPTIONS] USERNAME, with the
// description of its companion text file. A line keeps the file's full path apart from its
// text, so a user name holding ":" or a folder that is not the current one cannot mislead it.

#include <string>
#include <vector>

namespace eventtests {

struct RuleModelLine {
  std::string Text;  // the user name, "  file:" and the file's name
  std::string Path;  // the file's full path
};

// The rule models of Folder (a folder path, with or without a trailing separator), extensions
// matched in either case, sorted by their text; none when the folder cannot be read.
std::vector<RuleModelLine> ListRuleModels(const std::string& Folder);
// The lines of the model's description: those of the file with the extension ".INF" when it
// exists, else of ".IN1" (either matched in either case); none without one or when it cannot be
// read.
std::vector<std::string> RuleModelDescription(const std::string& ModelPath);

}  // namespace eventtests

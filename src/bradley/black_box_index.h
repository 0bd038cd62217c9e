#pragma once
// The model files the "Read Black Box Index" window lists: every file of a folder that matches
// one of a list of masks, mask by mask, with the four "@"-separated words of its model header
// (tradable, style digit with description, information lines joined by "^", creation time).

#include <string>
#include <vector>

namespace bradley {

struct BlackBoxEntry {
  std::string FileName;  // without the folder
  std::string Header;    // the model header; empty for a file that is no events file
  std::string Path;      // the full name

  // The grid's columns: the file name up to its first ".", in lower case; the header's first,
  // second and fourth words.
  std::string FileColumn() const;
  std::string Tradable() const;
  std::string Description() const;
  std::string Created() const;
  // The header's third word split at "^".
  std::vector<std::string> InformationLines() const;
};

// The files of Folder (a folder name, "" for the program folder) matching each ";"-separated
// mask of Masks (case ignored), in mask order, each mask's files by name; each read as an events
// file with at most one event.
std::vector<BlackBoxEntry> ListBlackBoxModels(const std::string& Masks, const std::string& Folder);

// The picture a "Description" shows for its style digit: 0..4 for the digits 1..5, -1 for none
// (a text of one character, or one beginning with another character), and DefaultStylePicture
// for the digits 6..8.
inline constexpr int DefaultStylePicture = 5;
int StylePictureIndex(const std::string& Description);

}  // namespace bradley

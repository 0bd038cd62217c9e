#pragma once
// The picture output's state for the whole run: the picture file name the program proposes
// (kept in PictureName.ini between runs), where the file dialog starts and the sizes entered.
// The "BMP Format" dialog (foundation/windows/picture_dialog.h) edits it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace foundation {

struct PictureOutputSettings {
  // The proposed file name ("Picture.bmp", or the first line of PictureName.ini).
  std::string PictureFileName = "Picture.bmp";
  // Where the file dialog starts (the program folder until a file was chosen); not saved.
  std::string PictureFolder;
  // Sizes entered, newest first, at most 25; not saved.
  std::vector<std::pair<int32_t, int32_t>> PictureSizeHistory;
};

inline constexpr size_t PictureSizeHistoryMax = 25;
inline constexpr const char* PictureNameFileName = "PictureName.ini";

// Start and end of the program: the proposed name from and to PictureName.ini (errors ignored).
void LoadPictureFileName(PictureOutputSettings& Settings);
void SavePictureFileName(const PictureOutputSettings& Settings);

}  // namespace foundation

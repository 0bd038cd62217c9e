#pragma once
// The mirror list: the program-wide list of named pictures that the mirror window shows. The
// list owns its pictures; it lives for the whole run.

#include <QImage>
#include <string>
#include <vector>

namespace mainwin {

struct MirrorEntry {
  QImage Picture;
  std::string Name;  // at most 255 characters
};
using MirrorList = std::vector<MirrorEntry>;

}  // namespace mainwin

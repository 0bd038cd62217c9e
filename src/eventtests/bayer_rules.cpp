/*
 * Reads the rule models of one folder straight from disk and keeps nothing between calls.
 * ListRuleModels scans for model files and builds the display lines; the Path of a line is what
 * RuleModelDescription then needs to find the text file with the same stem. A folder that cannot
 * be opened or a missing text file gives an empty result.
 */
#include "eventtests/bayer_rules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/spec_ini_file.h"
#include "platform/codepage.h"

namespace eventtests {

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string S) {
  std::transform(S.begin(), S.end(), S.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return S;
}

// The file beside Path with its extension replaced by Ext (matched in either case).
fs::path Companion(const fs::path& Path, const std::string& Ext) {
  std::error_code e;
  const std::string stem = Path.stem().string();
  for (const fs::directory_entry& f : fs::directory_iterator(Path.parent_path(), e)) {
    const fs::path& p = f.path();
    // The stem must match exactly while the extension is compared in capitals, so Ext has to be
    // passed in capitals: for "Rule.lmd" the file "Rule.inf" is found and "rule.inf" is not.
    if (p.stem().string() == stem && Upper(p.extension().string()) == Ext && f.is_regular_file(e))
      return p;
  }
  return {};
}

}  // namespace

std::vector<RuleModelLine> ListRuleModels(const std::string& Folder) {
  std::vector<RuleModelLine> lines;
  std::error_code e;
  for (const fs::directory_entry& f : fs::directory_iterator(fs::path(Folder), e)) {
    const fs::path& p = f.path();
    if (Upper(p.extension().string()) != ".LMD" || !f.is_regular_file(e)) continue;
    const foundation::TSpecIniFile ini(p.string());
    const std::string user = ini.ReadString("OPTIONS", "USERNAME", "");
    lines.push_back({user + "  file:" + p.filename().string(), p.string()});
  }
  std::sort(lines.begin(), lines.end(),
            [](const RuleModelLine& a, const RuleModelLine& b) { return a.Text < b.Text; });
  return lines;
}

std::vector<std::string> RuleModelDescription(const std::string& ModelPath) {
  fs::path file = Companion(ModelPath, ".INF");
  if (file.empty()) file = Companion(ModelPath, ".IN1");
  std::vector<std::string> lines;
  if (file.empty()) return lines;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return lines;
  const std::string text = platform::DecodeFileText(bytes);
  size_t from = 0;
  while (from < text.size()) {
    size_t to = text.find('\n', from);
    if (to == std::string::npos) to = text.size();
    std::string line = text.substr(from, to - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // Stepping past the line feed means that a closing one adds no empty line: "a\r\n\r\nb\n"
    // gives "a", "" and "b".
    from = to + 1;
  }
  return lines;
}

}  // namespace eventtests

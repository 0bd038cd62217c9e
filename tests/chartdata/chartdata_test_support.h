#pragma once
// Helpers shared by the chart-data tests: fixtures copied into the test's program folder and the
// program-wide settings put back to their defaults.

#include <string>

namespace chartdata_test {

// Copies tests/data/chartdata/<name> to <program folder>/<relative> and returns the full path.
std::string CopyFixture(const std::string& name, const std::string& relative);
std::string CopyFixture(const std::string& name);

// The settings of the option arrays, the orb file and the glyph fonts back at their defaults.
void ResetSettings();

}  // namespace chartdata_test

#pragma once
// Helpers shared by the chart-data tests: fixtures copied into the test's program folder.

#include <string>

namespace chartdata_test {

// Copies tests/data/chartdata/<name> to <program folder>/<relative> and returns the full path.
std::string CopyFixture(const std::string& name, const std::string& relative);
std::string CopyFixture(const std::string& name);

}  // namespace chartdata_test

#include "chartdata_test_support.h"

#include "support/test_support.h"

namespace chartdata_test {

std::string CopyFixture(const std::string& name, const std::string& relative) {
  return testing_support::WriteHomeFile(
      relative, testing_support::ReadFileBytes(testing_support::TestDataPath("chartdata/" + name)));
}

std::string CopyFixture(const std::string& name) { return CopyFixture(name, name); }

}  // namespace chartdata_test

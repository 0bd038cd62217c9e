#pragma once
// Shared helpers of the test programs.

#include <string>

namespace testing_support {

// Path of a fixture in tests/data/.
std::string TestDataPath(const std::string& name);
// The fresh program folder of the running test (QUARVEL_HOME), with a trailing "/".
std::string TestHome();
// Writes bytes to a file below the test's program folder and returns its full path.
std::string WriteHomeFile(const std::string& relative, const std::string& bytes);
// The whole content of a file ("" when it cannot be read).
std::string ReadFileBytes(const std::string& path);

}  // namespace testing_support

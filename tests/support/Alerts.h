#pragma once

#include <string>
#include <vector>

namespace test {

using Strings = std::vector<std::string>;

/// The message boxes since the last call, each as "caption: text". One that no test takes fails the test.
Strings takeAlerts();

} // namespace test

#pragma once

#include <cstddef>

namespace test {

/// How often this thread has called operator new. Linking this replaces the program's allocator.
std::size_t allocationCount();

} // namespace test

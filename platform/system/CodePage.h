#pragma once

#include <string>
#include <string_view>

// Between UTF-8 and the ANSI code page in which hosts take texts. On Linux that is Windows-1252.
namespace sys {

std::string ansiToUtf8(std::string_view ansi);
/// A character that the code page lacks becomes '?' or one that looks like it.
std::string utf8ToAnsi(std::string_view utf8);

} // namespace sys

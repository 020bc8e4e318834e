#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sys {

/// The bytes of a resource of the module that holds this code. They stay valid while it is loaded.
std::optional<std::string_view> findResource(const char* type, std::uint16_t id);

} // namespace sys

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sys {

struct EmbeddedResource {
    std::string_view type;
    std::uint16_t id;
    const char *begin, *end;
};

/// The stand-in for a Windows module's resources. The build generates its definition.
std::span<const EmbeddedResource> embeddedResources();

} // namespace sys

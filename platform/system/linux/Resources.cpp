/*
 * Finds an embedded resource by type and id in a linear search; the first match wins, and nullopt
 * means none.
 */
#include "platform/system/Resources.h"

#include "platform/system/linux/EmbeddedResources.h"

std::optional<std::string_view> sys::findResource(const char* type, std::uint16_t id) {
    for (const EmbeddedResource& resource : embeddedResources()) {
        if (resource.type == type && resource.id == id)
            return std::string_view(resource.begin, resource.end);
    }
    return std::nullopt;
}

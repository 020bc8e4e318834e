/*
 * Compares a version stamp with the header's constants, by equality for one library and by an
 * inclusive range for the other, and passes the result to an assertion box together with the stamp
 * written as text.
 */
#include "plugin/Versions.h"

#include <string>

#include "platform/system/Alert.h"

namespace {

std::string toText(const VersionRecord& version) {
    return std::to_string(version.year) + ". " + std::to_string(version.month) + ". " + std::to_string(version.day) +
           ". " + std::to_string(version.build);
}

} // namespace

void checkPluginLibVersion(const VersionRecord& used) {
    sys::assertBox(used == kPluginLibVersion, ("Please use version: " + toText(used)).c_str(), "PluginLib");
}

void checkStandardLibVersion(const VersionRecord& used) {
    sys::assertBox(used >= kStandardLibVersionLowest && used <= kStandardLibVersionHighest,
                   ("Please check version: " + toText(used)).c_str(), "StandardLib");
}

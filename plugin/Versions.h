#pragma once

#include <compare>

/// Stamps a version of one of the in-house libraries.
struct VersionRecord {
    int year, month, day, build;

    auto operator<=>(const VersionRecord&) const = default;
};

// The plug-in framework: its own version, and the one that the product was built for.
inline constexpr VersionRecord kPluginLibVersion{2003, 4, 30, 0};
inline constexpr VersionRecord kPluginLibVersionUsed{2003, 4, 30, 0};

// The sample-processing library: the versions accepted, and the one that the framework was built for.
inline constexpr VersionRecord kStandardLibVersionLowest{2007, 10, 15, 0};
inline constexpr VersionRecord kStandardLibVersionHighest{2007, 10, 15, 0};
inline constexpr VersionRecord kStandardLibVersionUsed{2007, 10, 15, 0};

// Each tells the user when the stamp is not accepted. The plug-in goes on either way.
void checkPluginLibVersion(const VersionRecord& used);
void checkStandardLibVersion(const VersionRecord& used);

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/host/HostedPlugin.h"

// The commands of vantor-host. Each reports a failure by throwing std::runtime_error with one line for the user.
namespace host {

struct Options {
    std::vector<std::string> files;
    std::optional<std::string> program;
    std::vector<std::string> settings; ///< NAME=VALUE
    std::optional<std::string> screenshot;
};

/// Chooses the program, and then makes the settings.
void configure(const HostedPlugin& plugin, const Options& options);

void info(const Options& options);
void demo(const Options& options);
void render(const Options& options);
void editor(const Options& options);

/// Whether this system's build has the audio files that render needs.
bool canRender();

} // namespace host

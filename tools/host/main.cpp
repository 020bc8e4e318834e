// The smallest host that lets a person run Vantor without a workstation.

#include <iostream>
#include <span>
#include <stdexcept>

#include "tools/host/Commands.h"

namespace {

constexpr const char* kUsage = R"(usage: vantor-host COMMAND [--program NAME|N] [--set NAME=VALUE]...

  info                        list the plug-in's identity, parameters and programs
  demo                        play test tones through it, and print what changed
  render IN OUT               equalise a mono or stereo audio file
  editor [--screenshot FILE]  show the editor; with FILE, save it as a PNG and leave

Values are in dB, Hz or octaves, or On and Off:  --set Mid1OnOff=On --set Mid1Gain=-3.5
)";

struct Command {
    std::string_view name;
    void (*run)(const host::Options&);
    std::size_t files;
};

constexpr Command kCommands[] = {
    {"info", host::info, 0}, {"demo", host::demo, 0}, {"render", host::render, 2}, {"editor", host::editor, 0}};

host::Options parse(const Command& command, std::span<char*> arguments) {
    host::Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = arguments[i];
        const auto value = [&] {
            if (++i == arguments.size())
                throw std::runtime_error(argument + " needs a value");
            return arguments[i];
        };
        if (argument == "--program")
            options.program = value();
        else if (argument == "--set")
            options.settings.emplace_back(value());
        else if (argument == "--screenshot" && command.run == host::editor)
            options.screenshot = value();
        else if (argument.starts_with("--") || options.files.size() == command.files)
            throw std::runtime_error(std::string(command.name) + " does not take \"" + argument + "\"; try --help");
        else
            options.files.push_back(argument);
    }
    if (options.files.size() != command.files)
        throw std::runtime_error(std::string(command.name) + " needs an input and an output file");
    return options;
}

} // namespace

int main(int argc, char** argv) try {
    const std::string name = argc > 1 ? argv[1] : "--help";
    if (name == "--help" || name == "-h") {
        std::cout << kUsage;
        return 0;
    }
    const auto* command = std::ranges::find(kCommands, name, &Command::name);
    if (command == std::end(kCommands))
        throw std::runtime_error("there is no command \"" + name + "\"; try --help");
    command->run(parse(*command, std::span(argv, argc).subspan(2)));
    return 0;
} catch (const std::exception& error) {
    std::cerr << "vantor-host: " << error.what() << '\n';
    return 1;
}

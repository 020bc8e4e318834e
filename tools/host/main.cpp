// The smallest host that lets a person run Vantor without a workstation.

#include <algorithm>
#include <iostream>
#include <span>
#include <stdexcept>

#include "tools/host/Commands.h"

namespace {

// One row of the command table. `files` is the exact number of file names that parse demands, and
// `run` also serves to tell which command a row is.
struct Command {
    std::string_view name;
    void (*run)(const host::Options&);
    std::size_t files;
    const char* help;
};

// The help lists the commands in this order.
constexpr Command kCommands[] = {
    {"info", host::info, 0, "info                        list the plug-in's identity, parameters and programs"},
    {"demo", host::demo, 0, "demo                        play test tones through it, and print what changed"},
    {"render", host::render, 2, "render IN OUT               equalise a mono or stereo audio file"},
    {"editor", host::editor, 0, "editor [--screenshot FILE]  show the editor; with FILE, save it as a PNG and leave"},
};

bool asksForHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

void showHelp() {
    std::cout << "usage: vantor-host COMMAND [--program NAME|N] [--set NAME=VALUE]...\n\n";
    for (const Command& command : kCommands) {
        // Leaves render out of the help on a system whose build cannot do it.
        if (command.run != host::render || host::canRender())
            std::cout << "  " << command.help << '\n';
    }
    std::cout << "\nValues are in dB, Hz or octaves, or On and Off:  --set Mid1OnOff=On --set Mid1Gain=-3.5\n";
}

// Options and file names may come in any order. A repeated --program replaces the earlier one,
// while each --set is added to the list.
host::Options parse(const Command& command, std::span<char*> arguments) {
    host::Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = arguments[i];
        // Advances the loop's own index, so the value is not looked at again as an argument; it
        // may therefore begin with "--".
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
    // Surplus names were refused in the loop, so only missing ones remain, and only render asks
    // for files.
    if (options.files.size() != command.files)
        throw std::runtime_error(std::string(command.name) + " needs an input and an output file");
    return options;
}

} // namespace

int main(int argc, char** argv) try {
    // Help wins wherever it stands, even in the place of an option's value.
    if (argc < 2 || std::any_of(argv + 1, argv + argc, asksForHelp)) {
        showHelp();
        return 0;
    }
    const std::string name = argv[1];
    const auto* command = std::ranges::find(kCommands, name, &Command::name);
    if (command == std::end(kCommands))
        throw std::runtime_error("there is no command \"" + name + "\"; try --help");
    // Skips the program's name and the command. Everything thrown from here on ends as one line on
    // stderr and exit code 1.
    command->run(parse(*command, std::span(argv, argc).subspan(2)));
    return 0;
} catch (const std::exception& error) {
    std::cerr << "vantor-host: " << error.what() << '\n';
    return 1;
}

/*
 * Reads, measures and shows a plug-in for the user of the command line. Each command creates its
 * own HostedPlugin, passes it through configure, and then drives it by opcodes. Names and ranges
 * are found by probing: the helpers switch the plug-in to each program, or move a parameter to
 * both ends, and then put back what was there. Failures travel as exceptions, so a command stops
 * at its first one.
 */
#include "tools/host/Commands.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <numeric>
#include <stdexcept>
#include <thread>

#include "platform/system/CodePage.h"
#include "platform/system/Text.h"
#include "tools/host/Screenshot.h"

namespace host {
namespace {

// The tone buffers hold one second, so this is also their length. The highest demo tone, 16000 Hz,
// lies below half of it.
constexpr int kSampleRate = 48000;

/// The plug-in tells only the current program's name, so this visits them all.
std::vector<std::string> programNames(const HostedPlugin& plugin) {
    // Taken before the loop, which leaves the last program selected.
    const auto current = static_cast<int>(plugin.dispatch(effGetProgram));
    std::vector<std::string> names;
    for (int program = 0; program < plugin.effect().numPrograms; ++program) {
        plugin.setProgram(program);
        // The plug-in answers in the ANSI code page, and the names are compared and printed as
        // UTF-8.
        names.push_back(sys::ansiToUtf8(plugin.text(effGetProgramName)));
    }
    plugin.setProgram(current);
    return names;
}

// Takes a name in any case, or a number as std::to_string writes it, so "03" does not find program
// 3. The first match of either kind wins: a program 1 named "3" would hide program 3.
int findProgram(const HostedPlugin& plugin, const std::string& wanted) {
    const std::vector<std::string> names = programNames(plugin);
    for (int program = 0; program < std::ssize(names); ++program) {
        if (sys::equalsIgnoreCase(names[program], wanted) || std::to_string(program) == wanted)
            return program;
    }
    throw std::runtime_error("there is no program \"" + wanted + "\"; the command info lists them");
}

// Takes names only, not indices. Of two parameters with the same name, the first is found.
int findParameter(const HostedPlugin& plugin, const std::string& wanted) {
    for (int index = 0; index < plugin.effect().numParams; ++index) {
        if (sys::equalsIgnoreCase(plugin.text(effGetParamName, index), wanted))
            return index;
    }
    throw std::runtime_error("there is no parameter \"" + wanted + "\"; the command info lists them");
}

/// The interface tells a range only by what the parameter displays at its ends.
std::pair<std::string, std::string> rangeOf(const HostedPlugin& plugin, int index) {
    const float value = plugin.get(index);
    const auto displayAt = [&](float normalized) {
        plugin.set(index, normalized);
        return plugin.text(effGetParamDisplay, index);
    };
    std::pair range{displayAt(0), displayAt(1)};
    // Without this, info would show each parameter at its highest value, and a refused setting
    // would leave its parameter changed.
    plugin.set(index, value);
    return range;
}

// Splits at the first equals sign, so "A=B=C" gives the name "A" and the value "B=C".
void applySetting(const HostedPlugin& plugin, const std::string& setting) {
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos)
        throw std::runtime_error("--set takes NAME=VALUE, not \"" + setting + "\"");
    const std::string name = setting.substr(0, equals), value = setting.substr(equals + 1);
    const int index = findParameter(plugin, name);
    const auto [lowest, highest] = rangeOf(plugin, index);

    const std::optional<float> min = sys::parseFloat(lowest), max = sys::parseFloat(highest);
    // Ends that do not read as numbers mark a switch. If they display Off and On, then "1" and
    // "on" set 1, "0" and "off" set 0, and "yes" throws.
    if (!min || !max) {
        const bool on = value == "1" || sys::equalsIgnoreCase(value, highest);
        if (!on && value != "0" && !sys::equalsIgnoreCase(value, lowest))
            throw std::runtime_error(name + " is " + lowest + " or " + highest + ", not \"" + value + "\"");
        plugin.set(index, on ? 1 : 0);
        return;
    }

    // Stricter than the plug-in, which would take "2k" as 2 and "0x20" as 0, and then limit them in silence.
    char* end = nullptr;
    // `end` is left at the first character that strtof cannot use. For "-3.5" that is the
    // terminator; for "100Hz" it is "Hz", which passes only if it equals the parameter's unit.
    const float number = std::strtof(value.c_str(), &end);
    const std::string unit = plugin.text(effGetParamLabel, index);
    const bool isNumber = end != value.c_str() && value.find_first_of("xX") == std::string::npos &&
                          (*end == '\0' || sys::equalsIgnoreCase(end, unit));
    // The range test is negated as a whole so that NaN, which fails both comparisons, is refused.
    // `type` comes last, so the plug-in sees only text that has passed the other checks.
    if (!isNumber || !(number >= *min && number <= *max) || !plugin.type(index, value)) {
        throw std::runtime_error(name + " takes a number from " + lowest + " to " + highest + " " + unit + ", not \"" +
                                 value + "\"");
    }
}

/// Plays a second of a tone, and compares levels in its second half, when the filters have settled.
double measureGainDb(const HostedPlugin& plugin, int hz) {
    std::vector<float> tone(kSampleRate), result(kSampleRate);
    for (int frame = 0; frame < kSampleRate; ++frame)
        tone[frame] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * hz * frame / kSampleRate));
    float *in = tone.data(), *out = result.data();
    // The whole second is announced as one block, because the next line processes it in a single
    // call. With one channel, the address of one pointer serves as the array of channels.
    plugin.start(kSampleRate, kSampleRate, 1);
    plugin.process(&in, &out, kSampleRate);

    const auto energy = [](const std::vector<float>& signal) {
        // The 0.0 makes the sum of squares a double, which 24000 small float terms need to stay
        // exact enough.
        return std::inner_product(signal.begin() + kSampleRate / 2, signal.end(), signal.begin() + kSampleRate / 2,
                                  0.0);
    };
    // Energy goes with the square of the amplitude, hence 10 and not 20: a doubled amplitude gives
    // a ratio of 4, or +6.0 dB.
    return 10 * std::log10(energy(result) / energy(tone));
}

} // namespace

// A VST program carries values for the parameters, so choosing it second would replace the
// settings. Settings apply in the order given, and the last one for a name wins.
void configure(const HostedPlugin& plugin, const Options& options) {
    if (options.program)
        plugin.setProgram(findProgram(plugin, *options.program));
    for (const std::string& setting : options.settings)
        applySetting(plugin, setting);
}

void info(const Options& options) {
    const HostedPlugin plugin;
    configure(plugin, options);
    const AEffect& effect = plugin.effect();
    const int id = effect.uniqueID;
    // %c keeps only the low byte of each shifted value, so an ID of 0x41424344 prints as "ABCD".
    std::printf("%s by %s\nID \"%c%c%c%c\", version %d, VST %d, %d inputs, %d outputs\n\nParameters\n",
                plugin.text(effGetEffectName).c_str(), plugin.text(effGetVendorString).c_str(), id >> 24, id >> 16,
                id >> 8, id, effect.version, static_cast<int>(plugin.dispatch(effGetVstVersion)), effect.numInputs,
                effect.numOutputs);
    for (int index = 0; index < effect.numParams; ++index) {
        const auto [lowest, highest] = rangeOf(plugin, index);
        std::printf("%4d  %-10s %6s %-3s  (%s to %s)\n", index, plugin.text(effGetParamName, index).c_str(),
                    plugin.text(effGetParamDisplay, index).c_str(), plugin.text(effGetParamLabel, index).c_str(),
                    lowest.c_str(), highest.c_str());
    }
    std::printf("\nPrograms\n");
    const std::vector<std::string> names = programNames(plugin);
    for (int program = 0; program < std::ssize(names); ++program)
        std::printf("%4d  %s\n", program, names[program].c_str());
}

void demo(const Options& options) {
    const HostedPlugin plugin;
    // The default applies only when the user gave neither option; --set alone works on the program
    // the plug-in starts with.
    if (!options.program && options.settings.empty())
        plugin.setProgram(findProgram(plugin, "Loudness"));
    configure(plugin, options);
    std::printf("Test tones through the program \"%s\":\n\n", sys::ansiToUtf8(plugin.text(effGetProgramName)).c_str());
    for (const int hz : {20, 32, 64, 125, 250, 500, 1000, 2000, 4000, 8000, 16000}) {
        const double gainDb = measureGainDb(plugin, hz);
        // Draws 2.5 characters per dB: -6 dB gives 15 minus signs. The limit of 20 dB comes before
        // the rounding, so even silence, at minus infinity, gives 50.
        const auto bar = static_cast<std::size_t>(std::lround(std::min(std::abs(gainDb), 20.0) * 2.5));
        std::printf("%7d Hz %+6.1f dB  %s\n", hz, gainDb, std::string(bar, gainDb > 0 ? '+' : '-').c_str());
    }
}

void editor(const Options& options) {
    constexpr int kBlockSize = 960, kTurnsBeforeScreenshot = 40;
    // 960 frames at 48000 Hz last 20 ms, so 40 turns give the editor at least 0.8 seconds to draw
    // itself.
    constexpr std::chrono::milliseconds kBlockTime{1000 * kBlockSize / kSampleRate};

    const HostedPlugin plugin;
    configure(plugin, options);
    plugin.start(kSampleRate, kBlockSize);
    const auto window = plugin.createEditorWindow({100, 100});
    if (!plugin.dispatch(effEditOpen, 0, 0, window->handle()))
        throw std::runtime_error("the editor does not open");

    std::vector<float> left(kBlockSize), right(kBlockSize);
    float* silence[] = {left.data(), right.data()};
    // Turns are counted only when a screenshot is wanted; otherwise the loop runs until the user
    // closes the window.
    for (int turn = 0; window->pump() && !(options.screenshot && ++turn > kTurnsBeforeScreenshot);) {
        plugin.process(silence, silence, kBlockSize);
        plugin.dispatch(effEditIdle);
        std::this_thread::sleep_for(kBlockTime);
    }
    // Captured while the editor is still open, since closing it takes its picture out of the
    // window.
    if (options.screenshot)
        savePng(window->capture(), *options.screenshot);
    plugin.dispatch(effEditClose);
}

} // namespace host

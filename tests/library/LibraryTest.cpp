/*
 * Loads the finished library as a host would and checks its identity, factory programs, chunks,
 * gains and the closing of its editor. The tests create their own instances, so that none relies
 * on settings left by another. Sounds are compared exactly where equal settings must give equal
 * samples, and with a tolerance where a gain in dB is measured.
 */
#include <gtest/gtest.h>

#include <future>

#include "tests/support/Description.h"
#include "tests/support/Hosting.h"

namespace {

using namespace test;
using host::HostedPlugin;

TEST(Library, BothEntriesRefuseAHostWithoutAVersion) {
    const host::Library library(host::productPath());
    for (const char* name : {"VSTPluginMain", "MAIN"}) {
        const auto entry = reinterpret_cast<host::Entry>(library.symbol(name));
        // The callback answers 0 to whatever it is asked, its version included, and the entry must
        // then return null. The same entry must still work for a proper host right afterwards.
        EXPECT_FALSE(entry([](AEffect*, int, int, std::intptr_t, void*, float) -> std::intptr_t { return 0; }));
        EXPECT_EQ(HostedPlugin(entry).text(effGetEffectName), "Vantor");
    }
}

/// In plain numbers, so that a mistake in our own constants shows.
TEST(Library, TellsItsIdentity) {
    const HostedPlugin plugin;
    const AEffect& e = plugin.effect();
    // The extra parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{e.numInputs, e.numOutputs, e.numParams, e.numPrograms, e.flags, e.uniqueID, e.version,
                          e.initialDelay}),
              (std::array{2, 2, 21, 10, 1 | 16 | 32, 0x5A656C32, 1, 0}));
    EXPECT_EQ(plugin.text(45) + '/' + plugin.text(47) + '/' + plugin.text(5), "Vantor/Halvane International/Default");

    char scratch[256] = "sendVstEvents";
    const std::pair<int, int> answers[] = {{35, 4}, {58, 2400}, {26, 1}, {29, 0}, {44, 0}, {48, 0}, {49, 0},
                                           {50, 0}, {51, 0},    {52, 0}, {56, 0}, {59, 0}, {69, 0}};
    for (const auto& [opcode, want] : answers)
        EXPECT_EQ(plugin.dispatch(opcode, 0, 0, scratch), want) << opcode;
    ERect* size = nullptr;
    // The call fills in the pointer, so a failure has to stop the test before it is followed. The
    // rectangle is 470 high and 361 wide, the size of bitmap 1001.
    ASSERT_TRUE(plugin.dispatch(13, 0, 0, &size));
    EXPECT_EQ(*size, (ERect{0, 0, 470, 361}));
}

// The byte 0xB4 in the name of program 8 is an acute accent in Windows-1252, so the name is
// expected in that code page and not in UTF-8.
TEST(Library, HasItsTenFactoryPrograms) {
    // The name, the output gain, and the values of the bands that are on.
    const char* const programs[] = {
        "Default 0.0",
        "Master Vantor 0.0 | 60 0.0 Off | 120 0.0 3.00 | 264 0.0 3.00 | 1325 0.0 3.00 | 8266 0.0 Off",
        "Bass enhance 0.0 | 69 8.0 Off | 3153 3.0 2.43",
        "Dat de- preemphasis 0.0 | 200 0.0 1.00 | 1052 0.5 1.00 | 4970 -1.0 1.00 | 10000 -8.2 Off",
        "Warm presence 0.0 | 211 5.5 0.46 | 1797 5.5 0.60 | 6672 5.5 1.10",
        "Notch 0.0 | 1000 -20.0 0.05 | 1000 -20.0 0.05 | 1000 -20.0 0.05",
        "Sweep maker 0.0 | 2226 13.0 0.08",
        "High enhance 0.0 | 8491 8.5 Off",
        "1940\xB4s 1.2 | 241 0.0 On | 229 -20.0 0.50 | 539 14.2 3.00 | 1703 -20.0 0.50 | 2054 0.0 On",
        "Loudness 0.0 | 50 3.6 Off | 4000 3.0 4.00",
    };
    const HostedPlugin plugin;
    for (int program = 0; program < 10; ++program) {
        plugin.setProgram(program);
        std::string seen = plugin.text(effGetProgramName) + ' ' + display(plugin, kOutputGain);
        for (const BandParameters& band : kBandParameters) {
            // The parameter after a band's gain is taken for its bandwidth, as 12 follows 11 for
            // Mid2. Renumbering the parameters would break this.
            if (display(plugin, band.on) == "On")
                seen += " | " + display(plugin, band.frequency) + ' ' + display(plugin, band.gain) + ' ' +
                        display(plugin, band.gain + 1);
        }
        EXPECT_EQ(seen, programs[program]);
    }
}

TEST(Library, ABankSavedInOneInstanceIsRestoredInAnother) {
    const HostedPlugin saved, restored;
    std::minstd_rand random(1);
    for (int program = 9; program >= 0; --program) {
        saved.setProgram(program);
        for (int index = 0; index < kNumControlsVST; ++index)
            saved.set(index, std::uniform_real_distribution<float>()(random));
    }
    restored.setChunk(saved.getChunk(false), false);
    for (int program = 0; program < 10; ++program) {
        saved.setProgram(program);
        restored.setProgram(program);
        EXPECT_EQ(sound(restored), sound(saved)) << program;
    }
    // Both instances stand at program 9 after the loop, so the banks must agree even if they
    // record the current program.
    EXPECT_EQ(restored.getChunk(false), saved.getChunk(false));
}

TEST(Library, ARebuildChangesNothingAtEitherEndOfAnyRange) {
    const HostedPlugin plugin;
    for (const int program : {1, 8}) { // all bands on, with shelves and with cuts
        plugin.setProgram(program);
        const std::vector<char> unchanged = plugin.getChunk(true);
        for (int index = 0; index < kNumControlsVST; ++index) {
            for (const float end : {0.0f, 1.0f}) {
                // Loading the program again puts back the parameter turned before, so that one at
                // a time is away from its stored value.
                plugin.setChunk(unchanged, true);
                plugin.start(48000, 256);
                plugin.set(index, end);
                const Stereo turnedThere = sound(plugin);
                plugin.start(48000, 256);
                EXPECT_TRUE(sound(plugin) == turnedThere) << "parameter " << index << " at " << end;
            }
        }
    }
}

// The settings are made once, before the loop, and have to survive each start. Mid2 adds 9 dB at
// 2000 Hz and the output takes away 3, which leaves 6; at 20 Hz just the -3 remain. The third case
// sends 4096 samples at a time although 16 were announced.
TEST(Library, KeepsItsGainsThroughEveryChangeOfConfiguration) {
    const struct {
        float rate;
        int announced, sent, channels;
    } cases[] = {
        {44100, 512, 512, 2}, {96000, 64, 50, 2}, {48000, 16, 4096, 2}, {32000, 256, 256, 1}, {44100, 256, 256, 6}};
    const HostedPlugin plugin;
    plugin.set(kMid2On, 1);
    plugin.type(kMid2Gain, "9");
    plugin.type(kOutputGain, "-3");
    for (const auto& c : cases) {
        plugin.start(c.rate, c.announced, c.channels);
        const Stereo heard = run(plugin, impulse(8192), c.sent);
        EXPECT_NEAR(gainDb(heard.left, 2000, c.rate), 6, 0.01) << c.rate;
        EXPECT_NEAR(gainDb(heard.left, 20, c.rate), -3, 0.01) << c.rate;
        EXPECT_EQ(heard.right, c.channels == 1 ? impulse(8192).right : heard.left);
    }
}

TEST(Library, NoWindowOutlivesAnEditorThatAnotherThreadCloses) {
    const auto window = HostedPlugin().createEditorWindow(kWindowOrigin);
    for (const bool guiThreadWaits : {false, true}) {
        // Opens the editor and leaves a number half typed in the gain field, so that closing has
        // to deal with a text edit in progress. Returns the number of windows left once the
        // instance is gone.
        const auto openAndClose = [&](const auto& close) {
            {
                const HostedPlugin plugin;
                plugin.dispatch(effEditOpen, 0, 0, window->handle());
                playInput(clickAt(centreOf("DspOutGain")) + "key 3" + moveTo({500, 0}), [&] {
                    window->pump();
                    plugin.dispatch(effEditIdle);
                });
                close(plugin);
            }
            window->pump();
            return measureResources().windows;
        };
        const int windows = openAndClose([](const HostedPlugin& plugin) { plugin.dispatch(effEditClose); });
        const auto closeFromAnotherThread = [&](const HostedPlugin& plugin) {
            const auto closed = std::async(std::launch::async, [&] { plugin.dispatch(effEditClose); });
            // Handles the window's messages until the other thread is done. If guiThreadWaits is
            // set, the loop is skipped and the destructor of the future blocks instead, so a close
            // that needed this thread would hang.
            while (!guiThreadWaits && closed.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                window->pump();
        };
        EXPECT_EQ(openAndClose(closeFromAnotherThread), windows) << guiThreadWaits;
    }
}

} // namespace

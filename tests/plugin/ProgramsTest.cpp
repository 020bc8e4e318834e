/*
 * Checks how programs are kept, switched and exchanged with a host as chunks. A preset chunk
 * carries the current program and a bank chunk ten of them, so several tests take a chunk, disturb
 * the plug-in, put the chunk back and compare bytes, texts or sound. The last test recalls chunks
 * from a second thread while blocks run, to show that a recall takes effect as a whole.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/LinkedPlugin.h"

namespace {

using namespace test;

struct Programs : testing::Test {
    LinkedPlugin<> plugin;
};

TEST_F(Programs, AChunkIsBigEndianFloatsAndAName) {
    plugin.set(kOutputGain, 0.75f);
    const std::vector<char> preset = plugin.getChunk(true), bank = plugin.getChunk(false);
    // A program is 21 floats of 4 bytes and a name of 64, so 148 bytes; ten make 1480.
    ASSERT_EQ(std::pair(int(preset.size()), int(bank.size())), std::pair(148, 1480));
    EXPECT_EQ(std::string(preset.data(), 4), std::string("\x3F\x40\0\0", 4));
    EXPECT_STREQ(&preset[84], "Default");
    EXPECT_TRUE(std::equal(preset.begin(), preset.end(), bank.begin()));
    EXPECT_STREQ(&bank[8 * 148 + 84], "1940\xB4s");
}

TEST_F(Programs, TheDescriptionsDefaultsAreTheFirstProgram) {
    struct Plugin : ZelPlugIn {
        using ZelPlugIn::ZelPlugIn;
        // With no bank loaded, the values come from the parameter defaults.
        void loadDefaultBank() override {}
    };
    const LinkedPlugin<Plugin> bare;
    EXPECT_EQ(bare.text(effGetProgramName), "Init 1");
    for (int index = 0; index < kNumControlsVST; ++index)
        EXPECT_FLOAT_EQ(bare.get(index), plugin.get(index)) << index;
}

TEST_F(Programs, KeepTheirEditsAndTheirNames) {
    std::string name(70, 'n');
    plugin.set(kOutputGain, 0.75f);
    plugin.dispatch(effSetProgramName, 0, 0, name.data());
    // Only 3 is a program; the others must be ignored. Cut to 32 bits, 1LL << 32 would look like
    // program 0.
    for (const std::intptr_t program : {3LL, -1LL, 10LL, 1LL << 32})
        plugin.dispatch(effSetProgram, 0, program);
    EXPECT_EQ(plugin.dispatch(effGetProgram), 3);
    EXPECT_EQ(plugin.get(kOutputGain), 0.5f);
    plugin.setProgram(0);
    EXPECT_EQ(plugin.get(kOutputGain), 0.75f);
    // 63 letters and the NUL fill the 64 bytes of the name.
    EXPECT_EQ(&plugin.getChunk(true)[84], std::string(63, 'n'));
    EXPECT_EQ(plugin.text(effGetProgramName), std::string(23, 'n')) << "a host has room for 24 bytes";
}

TEST_F(Programs, KeepTheirFrequenciesThroughALowSampleRate) {
    plugin.start(48000, 256);
    plugin.setProgram(3);
    plugin.type(kHighFrequency, "16000");
    plugin.type(kMid3Frequency, "12000");
    const Stereo want = sound(plugin);
    const std::vector<char> bank = plugin.getChunk(false);
    plugin.start(16000, 256);
    const Stereo wantAtTheLowRate = sound(plugin);

    // Loading and switching at 16000 Hz, where the two typed frequencies lie above half the rate,
    // must not write limited values back into the programs.
    plugin.setChunk(bank, false);
    for (int program = 0; program < 10; ++program)
        plugin.setProgram(program);
    plugin.setProgram(3);
    EXPECT_EQ(sound(plugin), wantAtTheLowRate);
    plugin.start(48000, 256);
    EXPECT_EQ(display(plugin, kHighFrequency) + ' ' + display(plugin, kMid3Frequency), "16000 12000");
    EXPECT_EQ(sound(plugin), want);
}

TEST_F(Programs, APresetReplacesTheCurrentProgramAndAWrongSizeNothing) {
    plugin.setProgram(5);
    std::vector<char> notch = plugin.getChunk(true);
    plugin.setProgram(2);
    const std::vector<char> before = plugin.getChunk(false);
    plugin.setChunk(notch, false);
    plugin.setChunk(std::vector<char>(147), true);
    plugin.setChunk(std::vector<char>(1481), false);
    EXPECT_EQ(plugin.getChunk(false), before);

    // The name fills its 64 bytes without a NUL, so reading it has to stop at the field's end.
    std::fill(notch.begin() + 84, notch.end(), 'x');
    EXPECT_EQ(plugin.dispatch(effSetChunk, 1, 148, notch.data()), 0);
    EXPECT_EQ(plugin.dispatch(effGetProgram), 2);
    EXPECT_EQ(display(plugin, kMid3Gain), "-20.0");
    EXPECT_EQ(plugin.text(effGetProgramName), std::string(23, 'x'));
    EXPECT_EQ(plugin.getChunk(true), notch);
}

TEST_F(Programs, AChunkMayComeBackThroughItsOwnPointer) {
    plugin.setProgram(8);
    const std::vector<char> before = plugin.getChunk(false);
    for (const int isPreset : {0, 1}) {
        void* own = nullptr;
        const std::intptr_t size = plugin.dispatch(effGetChunk, isPreset, 0, &own);
        // The second round shows that reading the plug-in's own buffer did not alter it.
        for (int time = 0; time < 2; ++time) {
            plugin.set(kOutputGain, 0);
            plugin.dispatch(effSetChunk, isPreset, size, own);
        }
        EXPECT_EQ(plugin.getChunk(false), before);
    }
}

TEST_F(Programs, ANonFiniteValueInAChunkLeavesThatValueAsItWas) {
    std::vector<char> bank = plugin.getChunk(false);
    plugin.set(kOutputGain, 0.75f);
    const std::vector<char> want = plugin.getChunk(false);
    std::memcpy(&bank[0], "\x7F\xC0\0\0", 4);
    std::memcpy(&bank[4 * 148 + 28], "\x7F\x80\0\0", 4);
    // The two patterns are a NaN for the first value of program 0 and infinity for the eighth of
    // program 4. The gain therefore stays at the 0.75 set after the chunk was taken.
    plugin.setChunk(bank, false);
    EXPECT_EQ(plugin.getChunk(false), want);
}

TEST(ProgramsWithData, CarryADataEntryAndPlainValues) {
    struct Plugin : CPluginBasis {
        explicit Plugin(audioMasterCallback audioMaster) : CPluginBasis(audioMaster, 2, 2, 0, 0, 2, 2) {}
        void setupAlgo() override {}
        void createEditor() override {
            m_pOpcodes = std::make_unique<COpcodesBasis>(2);
            m_pOpcodes->addParameter(0, 2, 0, 10, 0, "", "Plain", "", 0, 1, 4);
            m_pOpcodes->addParameter(1, 0, 0, 1, 0, "", "Data", "", 0, 1, 8);
            initPrograms();
        }
        using CPluginBasis::m_pOpcodes;
    };
    const LinkedPlugin<Plugin> plugin;
    plugin.object().m_pOpcodes->setData(1, "abcdefgh", 8, 0);
    const std::vector<char> chunk = plugin.getChunk(true);
    // 4 bytes of float, 8 of data and 64 of name. The float is the plain 2, not 0.2, and the data
    // is reversed in groups of four.
    ASSERT_EQ(chunk.size(), 76u);
    EXPECT_EQ(std::string(chunk.data(), 18), std::string("\x40\0\0\0dcbahgfeInit 1", 18));
    EXPECT_EQ(display(plugin, 0), "2.000000");

    plugin.setProgram(1);
    plugin.setChunk(chunk, true);
    char data[9] = {};
    plugin.object().m_pOpcodes->getData(1, data, 0, 0);
    EXPECT_STREQ(data, "abcdefgh");
}

TEST_F(Programs, NoBlockRunsWithHalfOfOneAndHalfOfAnother) {
    // The two differ in the output gain, which a recall writes first, and in the High gain, which it writes nearly
    // last. From cleared filters, one sample tells which pair is at work.
    const auto setUp = [&](int program, float outputGain) {
        plugin.setProgram(program);
        // Both start from the same fresh preset, so the two gains, 0.2 with 0.8 and 0.8 with 0.2,
        // are the difference.
        plugin.setChunk(LinkedPlugin<>().getChunk(true), true);
        plugin.set(kOutputGain, outputGain);
        plugin.set(kHighOn, 1);
        plugin.set(kHighGain, 1 - outputGain);
        return std::pair(sound(plugin).left[0], plugin.getChunk(true));
    };
    plugin.start(44100, 256);
    const std::array programs{setUp(0, 0.2f), setUp(1, 0.8f)};

    std::atomic<int> recalls{0};
    // Declared after the data it uses, so that a failed assertion stops and joins it before that
    // data goes.
    const std::jthread host([&](const std::stop_token& stop) {
        while (!stop.stop_requested())
            plugin.setChunk(programs[++recalls % 2].second, true);
    });
    Stereo block = noise(1024);
    while (recalls < 30000) {
        plugin.dispatch(effMainsChanged, 0, 1);
        float out[2] = {}, *outputs[] = {&out[0], &out[1]};
        plugin.process(block.at().data(), outputs, 1);
        ASSERT_TRUE(out[0] == programs[0].first || out[0] == programs[1].first) << out[0];
    }
}

} // namespace

/*
 * Checks the parameters as a host sees them: names, displayed texts and units, automation, and
 * typed numbers. Values travel normalised, so 0 to 1 spans the plain range, and the tests compare
 * either the normalised value or the displayed text. An EditLog collects the edits that the
 * plug-in reports.
 */
#include <gtest/gtest.h>

#include "tests/support/LinkedPlugin.h"

namespace {

using namespace test;

struct Parameters : testing::Test {
    LinkedPlugin<> plugin;
};

TEST_F(Parameters, HaveTheirNamesDisplaysAndLabels) {
    const struct {
        int index;
        float value;
        const char* want;
    } cases[] = {
        {kOutputGain, 0.4125f, "OutGain|-3.5|dB"},
        {kLowOn, 1, "LowOnOff|On|"},
        {kLowFrequency, 1, "LowFreq|2000|Hz"},
        {kLowCutMode, 0.49f, "LowCut|Off|"},
        {kMid1On, 0.5f, "Mid1OnOff|On|"},
        {kMid2Frequency, 0.5f, "Mid2Freq|10010|Hz"},
        {kMid3Bandwidth, 0, "Mid3BW|0.05|oct"},
        {kHighFrequency, 0, "HighFreq|200|Hz"},
        {kHighGain, 1.5f, "HighGain|40.0|dB"},
        {kMid1Gain, -1e6f, "Mid1Gain|-4000002|dB"},
        {22, 1, "||"},
        {-1, 1, "||"},
    };
    // The range is applied without clamping: 1.5 of -20 to 20 shows 40.0. For -1e6 the plain value
    // is -40000020, and the display keeps its first eight characters.
    for (const auto& c : cases) {
        plugin.set(c.index, c.value);
        EXPECT_EQ(plugin.text(effGetParamName, c.index) + '|' + display(plugin, c.index) + '|' +
                      plugin.text(effGetParamLabel, c.index),
                  c.want);
    }
}

TEST_F(Parameters, TextsEndAtTheirNul) {
    for (const int opcode : {effGetParamName, effGetParamDisplay, effGetParamLabel, effGetProgramName, effGetEffectName,
                             effGetVendorString}) {
        std::string buffer(80, '#');
        plugin.dispatch(opcode, 0, 0, buffer.data());
        // The last byte that is no longer '#' must be the first NUL, so nothing was written behind
        // the terminator.
        EXPECT_EQ(buffer.find_last_not_of('#'), buffer.find('\0')) << opcode;
    }
}

TEST_F(Parameters, IgnoreWhatWouldNotStayFinite) {
    EditLog log(plugin);
    for (const int index : {kMid1Gain, kMid1Frequency}) {
        plugin.set(index, 0.25f);
        // -3e38 is finite itself but overflows once it is multiplied by the width of the range, 40
        // or 19980.
        for (const float value : {NAN, INFINITY, -INFINITY, -3e38f}) {
            plugin.set(index, value);
            plugin.object().setParameterAutomated(index, value);
            EXPECT_EQ(plugin.get(index), 0.25f) << value;
        }
    }
    EXPECT_EQ(log.take(), "");
}

TEST_F(Parameters, MidAndHighFrequenciesAreLimitedAtLowRates) {
    // 15680 is 0.49 of 32000; at 40000 that factor would give 19600, but there the range's own
    // 20000 stands.
    for (const auto& [rate, want] : {std::pair(32000.0f, "2000 15680 15680"), {40000.0f, "2000 20000 20000"}}) {
        plugin.start(rate, 64);
        for (const int index : {kLowFrequency, kMid2Frequency, kHighFrequency})
            plugin.set(index, 1);
        EXPECT_EQ(display(plugin, kLowFrequency) + ' ' + display(plugin, kMid2Frequency) + ' ' +
                      display(plugin, kHighFrequency),
                  want);
    }
}

TEST_F(Parameters, AutomatingASwitchRecordsItsOldValueFirst) {
    EditLog log(plugin);
    plugin.object().setParameterAutomated(kLowOn, 1);
    plugin.object().setParameterAutomated(kLowGain, 0.75f);
    EXPECT_EQ(log.values, (std::vector{0.0f, 1.0f, 0.75f}));
}

TEST_F(Parameters, TakeTypedNumbersAsPlainValues) {
    const struct {
        std::string text;
        bool taken;
        float plain;
    } cases[] = {{"3,25 dB", true, 3.25f}, {"99", true, 20},  {"-99", true, -20}, {"loud", false, 0},
                 {"", false, 0},           {"nan", false, 0}, {"1e99", false, 0}};
    // The copy matters, since the call rewrites the comma in the text it gets. A refused text
    // leaves 0.5, which is plain 0: (0 + 20) / 40.
    for (auto c : cases) {
        plugin.set(kMid1Gain, 0.5f);
        EXPECT_EQ(plugin.dispatch(effString2Parameter, kMid1Gain, 0, c.text.data()), c.taken) << c.text;
        EXPECT_FLOAT_EQ(plugin.get(kMid1Gain), (c.plain + 20) / 40) << c.text;
        EXPECT_EQ(c.text.find(','), std::string::npos);
    }
    EXPECT_TRUE(plugin.dispatch(effString2Parameter, kMid1Gain)) << "a null text asks whether it is offered";
    EXPECT_FALSE(plugin.type(22, "1"));
}

} // namespace

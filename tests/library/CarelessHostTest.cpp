/*
 * Throws a long run of random calls at one plug-in instance and then checks that it still sounds
 * as it did before. The test body repeats makeOneCall, which picks a helper by weight; the helpers
 * draw their arguments from one shared generator. On the way, processed blocks and parameter
 * values read back must be finite. At the end a bank saved beforehand is restored, and one program
 * is compared with its first rendering.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>

#include "tests/support/Hosting.h"

namespace {

using namespace test;

/// Calls in any order and with any numbers. Every buffer has exactly the size that it claims, so that the address
/// sanitizer sees a step beyond it.
class CarelessHost : public testing::Test {
protected:
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

    // The list must not be empty, as between would then get the range 0 to -1. A value that is
    // listed more than once is drawn more often.
    template <typename T>
    T oneOf(std::initializer_list<T> choices) {
        return choices.begin()[between(0, static_cast<int>(choices.size()) - 1)];
    }

    int anyIndex() { return between(0, 9) > 0 ? between(-2, 23) : oneOf({INT_MIN, INT_MAX, 64, 0x10000}); }

    // One in ten is an arbitrary bit pattern, one in ten a special value, and the rest lie between
    // -0.2 and 1.2, a little beyond both ends of the range 0 to 1.
    float anyValue() {
        const int kind = between(0, 9);
        if (kind == 0)
            return std::bit_cast<float>(static_cast<std::uint32_t>(m_random()));
        return kind == 1 ? oneOf({NAN, INFINITY, -INFINITY, 0.0f, 1.0f})
                         : static_cast<float>(between(-200, 1200)) / 1000;
    }

    void processBlock() {
        const int frames = between(0, 199) > 0 ? between(-2, 300) : between(300, 20000);
        // For a negative count the buffers are empty, while process is still told the negative
        // number.
        Stereo in = noise(std::max(frames, 0), m_random()), separate(in.frames());
        Stereo& out = between(0, 1) ? in : separate;
        plugin.process(between(0, 99) ? in.at().data() : nullptr, out.at().data(), frames);
        ASSERT_TRUE(out.isFinite());
    }

    void sendChunk() {
        const bool isPreset = between(0, 1);
        std::vector<char> chunk = plugin.getChunk(isPreset);
        if (between(0, 3) == 0)
            chunk.resize(oneOf({0, 1, 147, 148, 149, 1479, 1480, 5000}));
        // An empty chunk is left alone, since it has no position to damage.
        for (int damage = chunk.empty() ? 0 : oneOf({0, 3, 3000}); damage > 0; --damage)
            chunk[between(0, static_cast<int>(chunk.size()) - 1)] = static_cast<char>(m_random());
        plugin.setChunk(chunk, isPreset);
    }

    void exchangeText() {
        std::vector<char> buffer(64);
        plugin.dispatch(oneOf({effGetParamName, effGetParamDisplay, effGetParamLabel, effGetProgramName,
                               effGetEffectName, effGetVendorString}),
                        anyIndex(), 0, buffer.data());
        // The type is given because T cannot be deduced from a mixture of literals and a
        // std::string. 300 nines exceed the range of a float.
        std::string words = oneOf<std::string>({"", "12,5", "-1e40", "nan", "\xFF\xFE", "0.7", std::string(300, '9')});
        plugin.dispatch(oneOf({effString2Parameter, effSetProgramName}), anyIndex(), 0, words.data());
    }

    void reconfigure() {
        std::int32_t speakers[] = {between(-1, 3), oneOf({-1, 0, 1, 2, 2, 2, 8, INT_MAX})};
        const int kind = between(0, 3);
        if (kind == 0)
            plugin.dispatch(effSetSampleRate, 0, 0, nullptr,
                            oneOf({anyValue(), 100.0f, 8000.0f, 44100.0f, 768e3f, 1e7f}));
        else if (kind == 1)
            plugin.dispatch(effSetBlockSize, 0, oneOf({INT_MIN, -1, 0, 1, 64, 4096}));
        else if (kind == 2)
            plugin.dispatch(effSetSpeakerArrangement, 0, 0, speakers);
        else
            plugin.dispatch(effMainsChanged, 0, between(0, 2));
    }

    /// Any opcode that leaves the instance alive, with a null pointer.
    void callWithoutAPointer() {
        const int opcode = between(0, 19) > 0 ? between(-2, 80) : oneOf({0x401, 0x402, INT_MAX, INT_MIN});
        // Closing the effect would end the instance that the later calls need. Closing the editor
        // is left to handleTheEditor.
        if (opcode != effClose && opcode != effEditClose)
            plugin.dispatch(opcode, anyIndex(), between(-1, 12), nullptr, anyValue());
        plugin.dispatch(effVendorSpecific, fourCharacterCode("stCA"), fourCharacterCode("Whee"), nullptr, anyValue());
    }

    void handleTheEditor() {
        const int kind = between(0, 79);
        if (kind < 2)
            plugin.dispatch(effEditOpen, 0, 0, m_window->handle());
        else if (kind == 2)
            plugin.dispatch(effEditClose);
        else if (kind == 3 && between(0, 3) == 0)
            m_window = plugin.createEditorWindow(kWindowOrigin); // takes the parent from under an open editor
        m_window->pump();
        plugin.dispatch(effEditIdle);
    }

    // The limits are running sums: 35 in 100 calls set a parameter, the next 5 read one, the next
    // 25 process audio. Moving one limit therefore also changes the share of the branch after it.
    void makeOneCall() {
        const int kind = between(0, 99);
        if (kind < 35)
            plugin.set(anyIndex(), anyValue());
        else if (kind < 40)
            ASSERT_TRUE(std::isfinite(plugin.get(anyIndex())));
        else if (kind < 65)
            processBlock();
        else if (kind < 67)
            plugin.setProgram(anyIndex());
        else if (kind < 69)
            sendChunk();
        else if (kind < 79)
            exchangeText();
        else if (kind < 85)
            reconfigure();
        else if (kind < 95)
            callWithoutAPointer();
        else
            handleTheEditor();
    }

private:
    // The fixed seed repeats the same draws in each run of one build. Distributions and the order
    // in which arguments are evaluated may differ between compilers, and with them the calls.
    std::mt19937 m_random{20030430};
    std::unique_ptr<host::TopWindow> m_window = host::TopWindow::create("Careless", {100, 100, 461, 570});

protected:
    host::HostedPlugin plugin; // last, so that it is closed first, with its editor perhaps still open
};

TEST_F(CarelessHost, DoesNoLastingHarm) {
    const auto soundOfProgram8 = [&] {
        plugin.start(48000, 256);
        plugin.setProgram(8);
        return sound(plugin);
    };
    const Stereo want = soundOfProgram8();
    const std::vector<char> goodBank = plugin.getChunk(false);

    // A failed ASSERT leaves just the function it stands in, so this macro is needed to stop the
    // loop as well.
    for (int call = 0; call < 100000; ++call)
        ASSERT_NO_FATAL_FAILURE(makeOneCall()) << "call " << call;

    // The random calls may have left any sample rate, block size and program contents, so these
    // are put back before the comparison.
    plugin.start(48000, 256);
    plugin.setChunk(goodBank, false);
    EXPECT_EQ(soundOfProgram8(), want);
}

} // namespace

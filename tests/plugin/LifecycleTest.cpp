/*
 * Runs a plug-in through the calls a host makes and checks when it builds a new algorithm, which
 * values that algorithm starts with and what reaches the outputs. A subclass logs the builds and
 * can refuse them; a fixture sends the host's opcodes and pushes blocks of ones into outputs
 * prefilled with sevens, so a surviving 7 means that nothing was written. Some tests hold the
 * plug-in's own locks to imitate a second thread at work.
 */
#include <gtest/gtest.h>

#include "plugin/Versions.h"
#include "tests/support/Alerts.h"
#include "tests/support/Allocations.h"
#include "tests/support/LinkedPlugin.h"

namespace {

using namespace test;

/// Notes every algorithm that it builds as "channels/rate/block size".
struct WatchedPlugin : ZelPlugIn {
    using ZelPlugIn::m_bProcessing, ZelPlugIn::m_pOpcodes;
    using ZelPlugIn::ZelPlugIn;

    ZelAlgo* createAlgo(int channels, int sampleRate, int outChannels) override {
        built += std::to_string(channels) + '/' + std::to_string(sampleRate) + '/' + std::to_string(getBlockSize());
        return outOfMemory ? nullptr : ZelPlugIn::createAlgo(channels, sampleRate, outChannels);
    }

    bool getEffectName(char*) override { throw std::runtime_error("trouble"); }

    std::string built;
    bool outOfMemory = false;
};

struct Lifecycle : testing::Test {
    void setRate(float rate) const { plugin.dispatch(effSetSampleRate, 0, 0, nullptr, rate); }
    void setBlockSize(std::intptr_t size) const { plugin.dispatch(effSetBlockSize, 0, size); }
    void resume() const { plugin.dispatch(effMainsChanged, 0, 1); }
    bool setSpeakers(int count) const {
        VstSpeakerArrangement speakers{0, count, {}};
        return plugin.dispatch(effSetSpeakerArrangement, 0, 0, &speakers) != 0;
    }

    /// What a block of ones makes of outputs that held sevens.
    Stereo block(int frames) const {
        // A count below 1 still gets one frame of buffer, while the raw count goes to process:
        // block(-5) must leave that frame at 7.
        Stereo in(std::max(frames, 1), 1), out(in.frames(), 7);
        plugin.process(in.at().data(), out.at().data(), frames);
        return out;
    }

    LinkedPlugin<WatchedPlugin> plugin;
    COpcodesBasis& store = *plugin.object().m_pOpcodes;
};

TEST_F(Lifecycle, RebuildsExactlyWhenTheConfigurationAsksForIt) {
    // The steps share one plug-in, so their order matters. After 512 is in use, 600 frames force a
    // build for 600; announcing 2048 builds nothing and 600 frames still fit, but 601 force a
    // build, now for the announced 2048.
    const std::pair<std::function<void()>, const char*> steps[] = {
        {[&] { EXPECT_EQ(block(4), Stereo(4, 7)); }, ""},
        {[&] { resume(); }, "2/44100/1024"},
        {[&] { setRate(44100), resume(); }, ""},
        {[&] { setRate(32000.7f); }, "2/32000/1024"},
        {[&] { resume(); }, "2/32000/1024"},
        {[&] { setBlockSize(512); }, ""},
        {[&] { resume(); }, "2/32000/512"},
        {[&] { EXPECT_EQ(block(600), Stereo(600, 1)); }, "2/32000/600"},
        {[&] { setBlockSize(2048), block(600); }, ""},
        {[&] { EXPECT_EQ(block(601), Stereo(601, 1)); }, "2/32000/2048"},
        {[&] { setSpeakers(1), resume(); }, "1/32000/2048"},
        {[&] { EXPECT_EQ(block(1).right[0], 7); }, ""},
        {[&] { setSpeakers(6), resume(); }, "2/32000/2048"},
        {[&] { setRate(NAN), setRate(99), setRate(2e7f), setBlockSize(0), setBlockSize(1LL << 33), resume(); }, ""},
        {[&] { EXPECT_FALSE(setSpeakers(-1) || plugin.dispatch(effSetSpeakerArrangement)); }, ""},
        {[&] { EXPECT_EQ(block(-5), Stereo(1, 7)); }, ""},
        {[&] { resume(); }, ""},
    };
    for (const auto& step : steps) {
        step.first();
        EXPECT_EQ(std::exchange(plugin.object().built, {}), step.second) << "step " << &step - steps;
    }
}

TEST_F(Lifecycle, ANewAlgorithmHasEveryValueBeforeAnyBlockCanRun) {
    plugin.set(kOutputGain, 0);
    // With its change flag gone, the gain can reach the new algorithm only if unflagged values are
    // read too. A setting of 0 is -20 dB, hence the factor 0.1.
    store.clearChanged(kOutputGain);
    resume();
    const ScopedRaise recallIsRunning(store.m_nUpdateLock);
    EXPECT_EQ(block(1), Stereo(1, 0.1f));
    plugin.set(kOutputGain, 1);
    // 5000 frames exceed the block size of 1024 and force a build, yet the raised lock keeps out
    // the new +20 dB.
    EXPECT_EQ(block(5000), Stereo(5000, 0.1f)) << "a rebuild in the middle of a recall keeps the old values";
}

TEST_F(Lifecycle, WithoutMemoryForAnAlgorithmBlocksWriteNothing) {
    plugin.object().outOfMemory = true;
    resume();
    plugin.set(kOutputGain, 0);
    EXPECT_EQ(block(1), Stereo(1, 7));
    plugin.object().outOfMemory = false;
    resume();
    EXPECT_EQ(block(1), Stereo(1, 0.1f));
}

TEST_F(Lifecycle, AChangeReachesTheCurveAtOnceOrWhenTheEditorAsks) {
    const auto published = [&] {
        ResponseBlock response{};
        store.getData(kResponseEntry, &response, 0, 0);
        return response[0];
    };
    resume();
    block(1);
    // 0.75 of the range from -20 to 20 is +10 dB.
    plugin.set(kOutputGain, 0.75f);
    EXPECT_EQ(published(), 10);

    {
        // This thread holds the lock itself, so set must not wait for it; the change stays pending
        // for the next block.
        const std::scoped_lock blockIsRunning(plugin.object().m_bProcessing);
        plugin.set(kOutputGain, 0);
    }
    EXPECT_EQ(block(1), Stereo(1, 0.1f));
    store.m_bDisplayRequest = true;
    {
        // While the display lock is raised the request has to stay open; the block after it
        // publishes -20 and clears the request.
        const ScopedRaise editorIsRefreshing(store.m_nDisplayLock);
        block(1);
    }
    EXPECT_EQ(published(), 10);
    block(1);
    EXPECT_EQ(published(), -20);
    EXPECT_FALSE(store.m_bDisplayRequest);
}

TEST_F(Lifecycle, ABlockOfTheAnnouncedSizeAllocatesNothing) {
    plugin.start(48000, 64);
    plugin.setChunk(plugin.getChunk(true), true);
    Stereo signal(64, 1);
    const std::size_t before = allocationCount();
    // Input and output share memory: accumulating adds 1 to 1, then the plain call passes the 2
    // through.
    plugin.object().processAccumulating(signal.at().data(), signal.at().data(), 64);
    plugin.process(signal.at().data(), signal.at().data(), 64);
    EXPECT_EQ(allocationCount(), before);
    EXPECT_EQ(signal, Stereo(64, 2));
}

TEST_F(Lifecycle, KeepsTheHostsRectangle) {
    ERect sent{10, 20, 110, 220}, kept{1, 1, 1, 1};
    EXPECT_FALSE(plugin.object().getHostRect(&kept));
    EXPECT_EQ(plugin.dispatch(0x401, 0, 0, &sent), 1);
    // A null rectangle is refused and must not wipe the one already kept.
    EXPECT_EQ(plugin.dispatch(0x401) + plugin.dispatch(0x402, 0, 0, &kept), 0);
    EXPECT_TRUE(plugin.object().getHostRect(&kept));
    EXPECT_EQ(kept, sent);
}

TEST_F(Lifecycle, NoExceptionReachesTheHost) {
    EXPECT_EQ(plugin.text(effGetEffectName), "");
}

TEST_F(Lifecycle, TheFrameworkTakesOnlyArrangementsThatFit) {
    const struct {
        int in, out;
        bool taken;
        int keptIn, keptOut;
    } cases[] = {{1, 1, true, 1, 1}, {6, 1, false, 1, 1}, {2, 1, false, 2, 2}, {-1, 1, false, 2, 2}};
    // One object runs through the cases, so a refusal is judged against what the case before left:
    // {6, 1} keeps 1 and 1, while {2, 1} is refused and still leaves 2 and 2.
    for (const auto& c : cases) {
        const VstSpeakerArrangement in{0, c.in, {}}, out{0, c.out, {}};
        EXPECT_EQ(plugin.object().CPluginBasis::setSpeakerArrangement(&in, &out), c.taken);
        EXPECT_EQ(std::pair(plugin.object().getInputChannelCount(), plugin.object().getOutputChannelCount()),
                  std::pair(c.keptIn, c.keptOut));
    }
}

TEST(Versions, AStampThatIsNotAcceptedIsReported) {
    checkPluginLibVersion({2003, 4, 30, 1});
    checkStandardLibVersion({2007, 9, 30, 0});
    EXPECT_EQ(takeAlerts(), (Strings{"PluginLib: Please use version: 2003. 4. 30. 1",
                                     "StandardLib: Please check version: 2007. 9. 30. 0"}));
}

} // namespace

/*
 * Exercises the parameter store on its own: quantising, change flags with their running count,
 * limits on indices, texts and data copies, and the reloading of records. Plain values go in
 * through setValue and normalised ones through setNormalized. The last two tests add threads: one
 * pits a consumer that polls the count against a writer and a bulk flagging, the other reads
 * blocks while they are being replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>

#include "store/ZelOpcodes.h"

namespace {

using Block = std::array<unsigned char, 1036>;

void addFloat(COpcodesBasis& store, int index, float min = 0, float max = 1, float step = 0, int tracked = 1) {
    store.addParameter(index, min, min, max, step, "dB", "Name", nullptr, kStyleAutomatable, tracked, 4);
}

void addData(COpcodesBasis& store, int index, int size = sizeof(Block)) {
    store.addParameter(index, 0, 0, 1, 0, "", "Data", "", kStyleExternal, 1, size);
}

Block filled(unsigned char byte) {
    Block block;
    block.fill(byte);
    return block;
}

TEST(Store, QuantisesToWholeStepsAndNeverClamps) {
    const struct {
        float min, max, step, normalized, plain;
    } cases[] = {
        {20, 20000, 1, 0.5f, 10010}, {20, 20000, 1, 0.3f, 6014}, {20, 20000, 1, 1, 20000}, {-20, 20, 0.1f, 0.7f, 8},
        {-20, 20, 0.1f, 0.5f, 0},    {0, 1, 1, 0.49f, 0},        {0, 1, 1, 0.5f, 1},       {10, 20, 0, 0.33f, 13.3f},
        {0, 1, 0.1f, 1.5f, 1.5f},    {0, 10, 1, -0.26f, -3},
    };
    // 20 + 0.3 * 19980 gives 6014; -0.26 of 0 to 10 is -2.6 and rounds to -3, below the minimum. A
    // step of 0 keeps 13.3 as it is.
    for (const auto& c : cases) {
        COpcodesBasis store(1);
        addFloat(store, 0, c.min, c.max, c.step);
        store.setNormalized(0, c.normalized);
        EXPECT_FLOAT_EQ(store.getValue(0), c.plain) << c.normalized;
        // The normalised value read back is that of the rounded one: after 0.49 on a switch it is
        // 0.
        EXPECT_FLOAT_EQ(store.getNormalized(0), (c.plain - c.min) / (c.max - c.min));
    }
}

TEST(Store, CountsEachWaitingChangeOnce) {
    COpcodesBasis store(3);
    addFloat(store, 0);
    addFloat(store, 1, 0, 1, 0, 0);
    store.getValueAndClear(0);
    store.clearChanged(1);
    EXPECT_EQ(store.m_nNumChanged, 0);

    // Two writes before a read count as one change, and the write to the untracked entry not at
    // all.
    store.setValue(0, 0.25f);
    store.setValue(0, 0.5f);
    store.setValue(1, 0.5f);
    EXPECT_EQ(store.m_nNumChanged, 1);
    EXPECT_FALSE(store.isChanged(1)) << "untracked";
    store.getValueAndClear(2);
    EXPECT_EQ(store.m_nNumChanged, 1) << "an entry that was born flagged takes nothing from the count";
    EXPECT_EQ(store.getValueAndClear(0), 0.5f);
    store.getValueAndClear(0);
    EXPECT_EQ(store.m_nNumChanged, 0);

    // Entry 1 stays unflagged through both calls, so the count of 2 comes from entries 0 and 2.
    store.setChanged(1);
    store.setAllChanged();
    EXPECT_EQ(store.m_nNumChanged, 2);
    EXPECT_TRUE(store.isChanged(0) && !store.isChanged(1) && store.isChanged(2));
}

TEST(Store, IgnoresIndicesOutsideIt) {
    ZelOpcodes store;
    for (const int index : {-1, 22}) {
        addFloat(store, index, 5, 6);
        store.setValue(index, 3);
        EXPECT_EQ(store.getValue(index) + store.getNormalized(index) + store.getDefaultNormalized(index), 0);
        EXPECT_EQ(store.getNumSteps(index), 0);
        EXPECT_EQ(store.getSize(index), 0);
        EXPECT_FALSE(store.isChanged(index) || store.isData(index));
        EXPECT_EQ(store.getTrackCount(index), -1);
        EXPECT_EQ(store.getStyle(index), -1);
    }
    EXPECT_EQ(store.m_nNumChanged, 0);
}

TEST(Store, CutsTextsAndFallsBackToTheName) {
    COpcodesBasis store(2);
    addFloat(store, 0);
    EXPECT_STREQ(store.getRecord(0).m_szFriendlyName, "Name");

    ParameterRecord record;
    record.m_nIndex = 1;
    // No NUL is left in the name, so the store has to cut it to 63 letters and end it.
    std::ranges::fill(record.m_szName, 'x');
    store.addParameterRecord(record);
    EXPECT_EQ(store.getRecord(1).m_szName, std::string(63, 'x'));
}

TEST(Store, DataCopiesStayInsideTheEntry) {
    const Block ones = filled(1);
    const struct {
        const void* source;
        int size, offset, copied;
    } cases[] = {
        {&ones, 0, 0, 1036}, {&ones, 1036, 8, 1028}, {&ones, 4, 8, 4},   {&ones, -1, 0, 0},
        {&ones, 4, -4, 0},   {&ones, 4, 1036, 0},    {nullptr, 4, 0, 0},
    };
    // A size of 0 asks for the whole entry, and a copy past the end is cut: 1036 bytes at 8 become
    // 1028. Negative sizes or offsets, an offset at the end and a null source copy nothing.
    for (const auto& c : cases) {
        COpcodesBasis store(1);
        addData(store, 0);
        store.clearChanged(0);
        store.setData(0, c.source, c.size, c.offset);
        // Reading into null must leave the change flag standing.
        store.getDataAndClear(0, nullptr, 0, 0);
        EXPECT_EQ(store.isChanged(0), c.copied > 0);
        Block read = filled(9);
        store.getDataAndClear(0, &read, 0, 0);
        EXPECT_EQ(std::ranges::count(read, 1), c.copied) << c.size << " at " << c.offset;
        EXPECT_EQ(std::ranges::count(read, 0), 1036 - c.copied);
        EXPECT_FALSE(store.isChanged(0));
    }
}

TEST(Store, ReloadKeepsValuesAndCarriesDataOver) {
    COpcodesBasis store(2);
    addFloat(store, 0, 0, 10);
    addData(store, 1, 8);
    store.setValue(0, 7);
    store.setData(1, "abcdefg", 8, 0);

    ParameterRecord records[3];
    records[0].m_nIndex = 0;
    records[1].m_nIndex = 1;
    records[1].m_nSize = 12;
    // With true the value survives, and the old plain 7 is also written into the caller's record.
    // Data that grows from 8 to 12 bytes is padded with zeros.
    store.loadRecords(records, 3, true);
    EXPECT_EQ(store.getNormalized(0), 0.7f);
    EXPECT_EQ(records[0].m_fValue, 7);
    std::string data(12, '?');
    store.getData(1, data.data(), 0, 0);
    EXPECT_EQ(data, std::string("abcdefg\0\0\0\0\0", 12));

    records[0].m_fValue = 0.5f;
    store.loadRecords(records, 3, false);
    EXPECT_EQ(store.getNormalized(0), 0.5f);
}

TEST(Store, AConsumerThatTrustsTheCountSeesEveryLastWrite) {
    COpcodesBasis store(1);
    addFloat(store, 0);
    for (int round = 0; round < 300; ++round) {
        constexpr int kWrites = 200;
        float seen = 0;
        const auto pull = [&] {
            if (store.m_nNumChanged > 0 && store.isChanged(0))
                seen = store.getValueAndClear(0);
        };
        std::atomic<bool> done{false};
        std::jthread rebuilder([&] { store.setAllChanged(); });
        std::jthread writer([&] {
            for (int value = 1; value <= kWrites; ++value)
                store.setValue(0, static_cast<float>(value));
            done = true;
        });
        while (!done)
            pull();
        // The flagging must be over before the last pull, or it could raise the count again
        // afterwards. Since done follows the final write, that pull has to end with 200.
        rebuilder.join();
        pull();
        ASSERT_EQ(seen, kWrites);
        ASSERT_EQ(store.m_nNumChanged, 0);
    }
}

TEST(Store, AReaderNeverGetsHalfABlock) {
    COpcodesBasis store(1);
    addData(store, 0);
    const std::jthread writer([&](const std::stop_token& stop) {
        for (unsigned char byte = 0; !stop.stop_requested(); ++byte) {
            const Block block = filled(byte);
            store.setData(0, &block, 0, 0);
        }
    });
    for (int read = 0; read < 20000; ++read) {
        Block block;
        store.getDataAndClear(0, &block, 0, 0);
        // Blocks are written with one byte throughout, so a byte unlike the first betrays a mix of
        // two writes.
        ASSERT_EQ(block, filled(block[0]));
    }
}

} // namespace

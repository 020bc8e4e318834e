#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/system/SpinLock.h"
#include "store/ParameterRecord.h"

/// The parameter store: the one place where values live.
///
/// A write sets the entry's change flag, and whichever consumer first reads the entry with a clearing getter clears
/// it for all. Values, flags and data may be used from any thread, without allocation. Records are added before
/// other threads use the store. An index outside the store is ignored, and getters answer 0 for it.
class COpcodesBasis {
public:
    explicit COpcodesBasis(int numParameters);
    virtual ~COpcodesBasis() = default;

    // Plain values are in the parameter's unit; normalised ones map its range to 0..1. Neither is clamped.
    virtual void setValue(int index, float plain);
    /// Takes the entry's value and marks it as seen.
    /// The flag is cleared first, so a write that races with this call is reported again, never lost.
    virtual float getValueAndClear(int index);
    virtual float getValue(int index) const;
    virtual void setNormalized(int index, float normalized);
    virtual float getNormalizedAndClear(int index);
    virtual float getNormalized(int index) const;

    // A size of 0 means the whole entry, and a copy is cut at the entry's end. Copies of one entry never overlap.
    virtual void setData(int index, const void* source, int size, int offset);
    virtual void getDataAndClear(int index, void* destination, int size, int offset);
    virtual void getData(int index, void* destination, int size, int offset) const;

    virtual void setChanged(int index);
    virtual void clearChanged(int index);
    /// Makes exactly the tracked entries changed.
    void setAllChanged();
    bool isChanged(int index) const;

    virtual void addParameter(int index, float value, float min, float max, float step, const char* label,
                              const char* name, const char* friendlyName, int style, int trackChanges, int size);
    /// Places the record at its own m_nIndex.
    virtual void addParameterRecord(const ParameterRecord& record);
    /// Adds the first `count` records. With `keepValues` the current values are written into `records` instead, and
    /// only data entries take their new record, with their bytes carried over.
    void loadRecords(ParameterRecord* records, int count, bool keepValues);

    float normalize(int index, float plain) const;
    /// The plain value, rounded to a whole number of steps above the minimum.
    float denormalize(int index, float normalized) const;

    bool isValid(int index) const { return index >= 0 && index < m_nNumParameters; }
    /// The entry's definition, or the default record. Read its value and its flag through the getters only.
    const ParameterRecord& getRecord(int index) const;
    bool isData(int index) const;
    int getSize(int index) const;
    void setControlIndex(int index, int control);
    int getTrackCount(int index) const; ///< -1 outside the store.
    int getStyle(int index) const;      ///< -1 outside the store.
    float getNumSteps(int index) const;
    float getDefaultNormalized(int index) const;

    static bool compareStyle(const ParameterRecord& a, const ParameterRecord& b) { return a.m_nStyle < b.m_nStyle; }

    const int m_nNumParameters;
    /// Never less than the number of written entries that wait to be read, so 0 lets a consumer skip its scan.
    std::atomic<int> m_nNumChanged{0};
    /// Set by the editor's idle: the next block may compute a new response.
    std::atomic<bool> m_bDisplayRequest{true};
    /// Raised while the editor refreshes its controls: no block computes a response.
    std::atomic<std::int16_t> m_nDisplayLock{0};
    /// Raised while a program is recalled: the algorithm takes no value.
    std::atomic<std::int16_t> m_nUpdateLock{0};

private:
    struct DataBuffer {
        mutable sys::SpinLock lock;
        std::vector<std::byte> bytes; ///< Behind `lock`; empty for a float entry.
    };

    bool isTracked(int index) const { return isValid(index) && m_pRecords[index].m_bTrackChanges != 0; }

    std::vector<DataBuffer> m_pDataBuffers;
    /// m_fValue and m_bChanged are accessed through std::atomic_ref, which keeps the record itself copyable.
    mutable std::vector<ParameterRecord> m_pRecords;
};

/// Holds one of the store's lock counters raised.
class ScopedRaise {
public:
    explicit ScopedRaise(std::atomic<std::int16_t>& counter) : m_counter(counter) { ++m_counter; }
    ~ScopedRaise() { --m_counter; }
    ScopedRaise(const ScopedRaise&) = delete;
    ScopedRaise& operator=(const ScopedRaise&) = delete;

private:
    std::atomic<std::int16_t>& m_counter;
};

/*
 * Holds a fixed number of parameter entries, each a float or a block of bytes, and records which
 * have changed since they were last taken. Writers store a value and then raise the entry's flag;
 * readers that clear lower the flag and then read. A write that falls between the two raises the
 * flag again, so it may be read twice but is not missed. Floats and flags are accessed atomically,
 * byte blocks under a lock of their own, and m_nNumChanged lets others see cheaply whether
 * anything waits.
 */
#include "store/COpcodesBasis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/system/Text.h"

namespace {

// States of m_bChanged in the store. Entries are born flagged while the count starts at 0, so the flag also records
// whether it is in the count: clearing an uncounted flag must not take another entry's share.
constexpr int kClear = 0;
constexpr int kFlagged = 1;
constexpr int kFlaggedAndCounted = 2;

// Negative numbers are refused here, because they would turn into huge ones when converted to
// std::size_t.
bool isCopy(const void* bytes, int size, int offset) {
    return bytes && size >= 0 && offset >= 0;
}

std::size_t bytesToCopy(std::size_t entrySize, std::size_t size, std::size_t offset) {
    // A size of 0 asks for the whole entry, and any size is cut to what lies behind the offset:
    // for 16 bytes, size 0 at offset 4 gives 12. The first test also keeps the unsigned
    // subtraction from wrapping.
    return offset < entrySize ? std::min(size == 0 ? entrySize : size, entrySize - offset) : 0;
}

} // namespace

COpcodesBasis::COpcodesBasis(int numParameters)
    : m_nNumParameters(numParameters),
      m_pDataBuffers(numParameters),
      m_pRecords(numParameters, kDefaultParameterRecord) {}

void COpcodesBasis::setValue(int index, float plain) {
    if (isValid(index))
        std::atomic_ref(m_pRecords[index].m_fValue).store(plain);
    // Flagged after the store. The other way round, a reader could clear the flag, take the old
    // value and never hear of the new one.
    if (isTracked(index))
        setChanged(index);
}

float COpcodesBasis::getValueAndClear(int index) {
    // Cleared before the read, for the same reason.
    if (isTracked(index))
        clearChanged(index);
    return getValue(index);
}

float COpcodesBasis::getValue(int index) const {
    return isValid(index) ? std::atomic_ref(m_pRecords[index].m_fValue).load() : 0;
}

void COpcodesBasis::setNormalized(int index, float normalized) {
    setValue(index, denormalize(index, normalized));
}

float COpcodesBasis::getNormalizedAndClear(int index) {
    return normalize(index, getValueAndClear(index));
}

float COpcodesBasis::getNormalized(int index) const {
    return normalize(index, getValue(index));
}

void COpcodesBasis::setData(int index, const void* source, int size, int offset) {
    if (!isValid(index) || !isCopy(source, size, offset))
        return;
    DataBuffer& buffer = m_pDataBuffers[index];
    const std::scoped_lock lock(buffer.lock);
    const std::size_t count = bytesToCopy(buffer.bytes.size(), size, offset);
    // An offset past the end, or an entry without bytes, changes nothing and so raises no flag.
    if (count == 0)
        return;
    std::memcpy(&buffer.bytes[offset], source, count);
    if (isTracked(index))
        setChanged(index);
}

void COpcodesBasis::getDataAndClear(int index, void* destination, int size, int offset) {
    // The flag is kept if the request is not valid or the entry is a float, as such a call does
    // not take the change.
    if (isTracked(index) && isData(index) && isCopy(destination, size, offset))
        clearChanged(index);
    getData(index, destination, size, offset);
}

void COpcodesBasis::getData(int index, void* destination, int size, int offset) const {
    if (!isValid(index) || !isCopy(destination, size, offset))
        return;
    const DataBuffer& buffer = m_pDataBuffers[index];
    const std::scoped_lock lock(buffer.lock);
    if (const std::size_t count = bytesToCopy(buffer.bytes.size(), size, offset))
        std::memcpy(destination, &buffer.bytes[offset], count);
}

void COpcodesBasis::setChanged(int index) {
    if (!isValid(index))
        return;
    // Count first: the count may be too high for a moment, which costs a scan, but is never too low.
    ++m_nNumChanged;
    // An entry that was already counted gives its extra share back: with 3 waiting, the count goes
    // to 4 and returns to 3.
    if (std::atomic_ref(m_pRecords[index].m_bChanged).exchange(kFlaggedAndCounted) == kFlaggedAndCounted)
        --m_nNumChanged;
}

void COpcodesBasis::clearChanged(int index) {
    if (isValid(index) && std::atomic_ref(m_pRecords[index].m_bChanged).exchange(kClear) == kFlaggedAndCounted)
        --m_nNumChanged;
}

// Flags the tracked entries and clears the others, so that afterwards the count covers tracked
// entries alone.
void COpcodesBasis::setAllChanged() {
    for (int index = 0; index < m_nNumParameters; ++index) {
        if (isTracked(index))
            setChanged(index);
        else
            clearChanged(index);
    }
}

bool COpcodesBasis::isChanged(int index) const {
    return isValid(index) && std::atomic_ref(m_pRecords[index].m_bChanged).load() != kClear;
}

void COpcodesBasis::addParameter(int index, float value, float min, float max, float step, const char* label,
                                 const char* name, const char* friendlyName, int style, int trackChanges, int size) {
    ParameterRecord record = kDefaultParameterRecord;
    record.m_nIndex = index;
    record.m_fValue = record.m_fDefault = value;
    record.m_fMin = min;
    record.m_fMax = max;
    record.m_fStep = step;
    record.m_nStyle = style;
    record.m_bTrackChanges = trackChanges;
    record.m_nSize = size;
    sys::copyText(record.m_szLabel, label ? label : "");
    sys::copyText(record.m_szName, name ? name : "");
    // A missing or empty friendly name falls back to the short name, which has to be copied before
    // this.
    sys::copyText(record.m_szFriendlyName, friendlyName && *friendlyName ? friendlyName : record.m_szName);
    addParameterRecord(record);
}

void COpcodesBasis::addParameterRecord(const ParameterRecord& record) {
    const int index = record.m_nIndex;
    if (!isValid(index))
        return;

    // Allocated before anything is changed, so a failure leaves the entry as it was. After the
    // swap this vector holds the old bytes, which are freed once the lock is released.
    std::vector<std::byte> bytes(record.m_nSize > ParameterRecord::kFloatSize ? record.m_nSize : 0);
    {
        const std::scoped_lock lock(m_pDataBuffers[index].lock);
        m_pDataBuffers[index].bytes.swap(bytes);
    }

    // The assignment below overwrites the flag, so the entry's share of the count is given back
    // first.
    clearChanged(index);
    ParameterRecord& entry = m_pRecords[index] = record;
    const float range = entry.m_fMax - entry.m_fMin;
    entry.m_fInvRange = 1 / range;
    // With a range from -20 to 20 and a step of 0.5 there are 80 steps. A step of 0 or less means
    // a continuous value.
    entry.m_fNumSteps = entry.m_fStep > 0 ? range / entry.m_fStep : 0;
    // The texts of a record passed in may fill their arrays to the end, so each is closed here.
    for (char* text : {entry.m_szName, entry.m_szFriendlyName, entry.m_szLabel})
        text[ParameterRecord::kTextSize - 1] = '\0';
    // A flag that comes with the record was never counted in this store, so it is reduced to the
    // uncounted state before setChanged counts it.
    entry.m_bChanged = entry.m_bChanged ? kFlagged : kClear;
    if (entry.m_bChanged && entry.m_bTrackChanges)
        setChanged(index);
}

void COpcodesBasis::loadRecords(ParameterRecord* records, int count, bool keepValues) {
    for (int index = 0; index < std::min(count, m_nNumParameters); ++index) {
        ParameterRecord& record = records[index];
        if (!keepValues) {
            addParameterRecord(record);
            continue;
        }
        record.m_fValue = getValueAndClear(index);
        if (isData(index)) {
            // The bytes are saved first, as addParameterRecord replaces the buffer with a zeroed
            // one. Writing them back cuts them to the new size if that is smaller.
            std::vector<std::byte> kept(getSize(index));
            getDataAndClear(index, kept.data(), 0, 0);
            addParameterRecord(record);
            setData(index, kept.data(), static_cast<int>(kept.size()), 0);
        }
    }
}

float COpcodesBasis::normalize(int index, float plain) const {
    // The result is not limited to 0 to 1: a plain value outside the range gives a number outside
    // it too. From -20 to 20, the value 5 gives 0.625.
    return isValid(index) ? (plain - m_pRecords[index].m_fMin) * m_pRecords[index].m_fInvRange : 0;
}

float COpcodesBasis::denormalize(int index, float normalized) const {
    if (!isValid(index))
        return 0;
    const ParameterRecord& record = m_pRecords[index];
    if (record.m_fNumSteps > 0) {
        // Rounds to the nearest step. With 80 steps of 0.5 from -20, an input of 0.63 gives 50.4,
        // so 50 steps and a value of 5.
        const auto steps = static_cast<float>(std::floor(static_cast<double>(record.m_fNumSteps * normalized) + 0.5));
        return steps * record.m_fStep + record.m_fMin;
    }
    return (record.m_fMax - record.m_fMin) * normalized + record.m_fMin;
}

const ParameterRecord& COpcodesBasis::getRecord(int index) const {
    return isValid(index) ? m_pRecords[index] : kDefaultParameterRecord;
}

bool COpcodesBasis::isData(int index) const {
    return getRecord(index).m_nSize != ParameterRecord::kFloatSize;
}

int COpcodesBasis::getSize(int index) const {
    // A negative size counts as 0, so the result can serve as a length.
    return isValid(index) ? std::max(m_pRecords[index].m_nSize, 0) : 0;
}

void COpcodesBasis::setControlIndex(int index, int control) {
    if (isValid(index))
        m_pRecords[index].m_nControl = control;
}

int COpcodesBasis::getTrackCount(int index) const {
    return isValid(index) ? m_pRecords[index].m_nTracks : -1;
}

int COpcodesBasis::getStyle(int index) const {
    return getRecord(index).m_nStyle;
}

float COpcodesBasis::getNumSteps(int index) const {
    return isValid(index) ? m_pRecords[index].m_fNumSteps : 0;
}

float COpcodesBasis::getDefaultNormalized(int index) const {
    return normalize(index, getRecord(index).m_fDefault);
}

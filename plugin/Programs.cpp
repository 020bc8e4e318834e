// Programs and chunks. docs/architecture.md has the layout.

#include <bit>
#include <cstring>

#include "platform/system/Text.h"
#include "plugin/CPluginBasis.h"
#include "plugin/DefaultBank.h"

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

/// Reads no further than the text's NUL or its longest length, whichever comes first.
std::string_view boundedText(const char* text, std::size_t longest) {
    std::size_t length = 0;
    // The length is tested first, so the character at `longest` is not read.
    while (length < longest && text[length] != '\0')
        ++length;
    return {text, length};
}

} // namespace

void CPluginBasis::swapWord(void* word) {
    std::reverse(static_cast<char*>(word), static_cast<char*>(word) + 4);
}

void CPluginBasis::swapWords(void* words, int size) {
    // The test of the size sits in the loop condition: 148 bytes are swapped as 37 words, 10 bytes
    // not at all.
    for (int offset = 0; size % 4 == 0 && offset < size; offset += 4)
        swapWord(static_cast<char*>(words) + offset);
}

void CPluginBasis::convertByteOrder(void* words, std::size_t size) {
    if (kLittleEndian)
        swapWords(words, static_cast<int>(size));
}

std::span<char> CPluginBasis::programEntry(int program, int entry) {
    // The table has one offset more than there are entries, counting the name, so `entry + 1`
    // exists for the name too. With three 4-byte values the offsets are 0, 4, 8, 12 and 76; entry
    // 1 of program 2 then starts at 2 * 76 + 4 = 156.
    return std::span(m_pProgramMemory)
        .subspan(program * m_nProgramSize + m_entryOffsets[entry], m_entryOffsets[entry + 1] - m_entryOffsets[entry]);
}

float CPluginBasis::readFloat(const char* bigEndian) {
    float value = 0;
    // A copy, because the bytes need not be aligned for a float and the program memory must stay
    // big-endian.
    std::memcpy(&value, bigEndian, sizeof value);
    convertByteOrder(&value, sizeof value);
    return value;
}

void CPluginBasis::initPrograms() {
    const std::scoped_lock lock(m_programMutex);
    m_entryOffsets = {0};
    for (int entry = 0; entry < m_nNumParams; ++entry)
        m_entryOffsets.push_back(m_entryOffsets.back() + m_pOpcodes->getSize(entry));
    m_nProgramSize = m_entryOffsets.emplace_back(m_entryOffsets.back() + m_nProgramNameSize);
    m_pProgramMemory.assign(static_cast<std::size_t>(m_nProgramSize) * m_nNumPrograms, 0);

    // Every program first gets the store's present values, so all of them are filled even if the
    // default bank is refused.
    for (int program = 0; program < m_nNumPrograms; ++program) {
        storeProgram(program);
        sys::copyText(programEntry(program, m_nNumParams), "Init " + std::to_string(program + 1));
    }
    loadDefaultBank();
    if (getEditor())
        setProgram(0);
}

/// A bank that does not fit the store's entries is refused like any other chunk.
void CPluginBasis::loadDefaultBank() {
    // Copied because the bank is constant and in native order, while setChunk expects big-endian
    // values. The names are single bytes and need no swap.
    auto bank = kDefaultBank;
    for (ProgramRecord& program : bank)
        convertByteOrder(program.paramValues, sizeof program.paramValues);
    setChunk(bank.data(), sizeof bank, false);
}

void CPluginBasis::storeProgram(int program) {
    // Stops before the name, which lives only in the program memory and has no counterpart in the
    // store.
    for (int entry = 0; entry < m_nNumParams; ++entry) {
        const std::span<char> bytes = programEntry(program, entry);
        if (m_pOpcodes->isData(entry)) {
            m_pOpcodes->getData(entry, bytes.data(), static_cast<int>(bytes.size()), 0);
        } else {
            const float value = getParameter(entry);
            // The store's size for an entry that is not data must be that of a float, since this
            // copies as many bytes as the entry has.
            std::memcpy(bytes.data(), &value, bytes.size());
        }
        convertByteOrder(bytes.data(), bytes.size());
    }
}

void CPluginBasis::recallProgram(int program) {
    // The raise must come before the wait. A pull that starts later sees the raised count and
    // skips; one already running is waited for. In the reverse order a pull could start between
    // the two and take values from both programs.
    const ScopedRaise updateLock(m_pOpcodes->m_nUpdateLock);
    sys::spinUntil([this] { return !m_bPulling; });
    if (CEditorBasis* editor = getEditorBasis())
        editor->cancelEntry(); // it was meant for the values that are going

    for (int entry = 0; entry < m_nNumParams; ++entry) {
        const std::span<char> bytes = programEntry(program, entry);
        if (!m_pOpcodes->isData(entry)) {
            // Past the product's setParameter: a limit that only holds for now must not get into what is saved.
            CPluginBasis::setParameter(entry, readFloat(bytes.data()));
            continue;
        }
        // The conversion works on a copy, so the program memory stays big-endian while the store
        // and the editor get native bytes.
        std::vector<char> data(bytes.begin(), bytes.end());
        convertByteOrder(data.data(), data.size());
        m_pOpcodes->setData(entry, data.data(), static_cast<int>(data.size()), 0);
        if (CEditorBasis* editor = getEditorBasis())
            editor->setParameterData(entry, data.data(), static_cast<int>(data.size()), 0);
    }
}

void CPluginBasis::setProgram(int program) {
    if (!isProgram(program))
        return;
    const std::scoped_lock lock(m_programMutex);
    // The live values must be saved under the old number before the recall overwrites them. The
    // number itself changes last.
    storeProgram(getProgram());
    recallProgram(program);
    AudioEffectX::setProgram(program);
}

void CPluginBasis::setProgramName(const char* text) {
    const std::scoped_lock lock(m_programMutex);
    sys::copyText(programEntry(getProgram(), m_nNumParams), boundedText(text, m_nProgramNameSize - 1));
}

void CPluginBasis::getProgramName(char* text) {
    // Keeps the program number and its name together. getProgramNameAt locks again, which the
    // recursive mutex allows.
    const std::scoped_lock lock(m_programMutex);
    getProgramNameAt(text, getProgram());
}

void CPluginBasis::getProgramNameAt(char* text, int program) {
    const std::scoped_lock lock(m_programMutex);
    const char* name = isProgram(program) ? programEntry(program, m_nNumParams).data() : "";
    // A chunk's name bytes are taken as they come and need not contain a NUL, so the reading stops
    // after 63 characters at the latest.
    sys::copyText({text, kVstMaxProgNameLen}, boundedText(name, m_nProgramNameSize - 1));
}

int CPluginBasis::getChunk(void** data, bool isPreset) {
    const std::scoped_lock lock(m_programMutex);
    // Brings the current program up to date, as edits since the last save are only in the store.
    storeProgram(getProgram());
    *data = programEntry(isPreset ? getProgram() : 0, 0).data();
    return m_nProgramSize * (isPreset ? 1 : m_nNumPrograms);
}

int CPluginBasis::setChunk(const void* data, int size, bool isPreset) {
    const std::scoped_lock lock(m_programMutex);
    const int first = isPreset ? getProgram() : 0, count = isPreset ? 1 : m_nNumPrograms;
    if (size != m_nProgramSize * count)
        return 0;

    // A copy, because the host may hand back the very pointer that getChunk gave it.
    const std::vector<char> chunk(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    storeProgram(getProgram()); // so that a value which is refused stays what it is now
    const char* next = chunk.data();
    for (int program = first; program < first + count; ++program) {
        for (int entry = 0; entry <= m_nNumParams; ++entry) {
            const std::span<char> bytes = programEntry(program, entry);
            // A value that is refused leaves the old bytes in place. `next` moves on all the same,
            // so the entries after it are still read from their own positions.
            if (entry == m_nNumParams || m_pOpcodes->isData(entry) || isUsable(entry, readFloat(next)))
                std::copy_n(next, bytes.size(), bytes.begin());
            next += bytes.size();
        }
    }
    // Without this the store would keep the old values, and the next storeProgram would write them
    // over what the chunk brought.
    recallProgram(getProgram());
    return 0;
}

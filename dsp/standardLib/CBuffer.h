#pragma once

#include <algorithm>
#include <memory>

#include "dsp/standardLib/IBuffer.h"

namespace standardLib {

/// One line of elements. Indices are not tested.
template <typename T>
class CBuffer : public IBuffer<T> {
public:
    CBuffer() = default;
    explicit CBuffer(int size) { resize(size); }

    /// Discards the contents and provides `size` zeros. A negative size throws like a lack of memory, and either
    /// leaves the buffer empty.
    void resize(int size) {
        m_pData.reset();
        m_nSize = 0;
        m_pData.reset(new T[size]());
        m_nSize = size;
    }

    void fill(T value) { std::fill_n(m_pData.get(), m_nSize, value); }

    bool getData(int index, T*& line) override {
        line = index == 0 ? m_pData.get() : nullptr;
        return index == 0;
    }

    bool getDimension(int& lines) const override {
        lines = 1;
        return true;
    }

    int size() const { return m_nSize; }
    T* data() { return m_pData.get(); }
    const T* data() const { return m_pData.get(); }
    T& operator[](int index) { return m_pData[index]; }
    const T& operator[](int index) const { return m_pData[index]; }

private:
    std::unique_ptr<T[]> m_pData;
    int m_nSize = 0;
};

} // namespace standardLib

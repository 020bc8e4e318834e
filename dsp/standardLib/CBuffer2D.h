#pragma once

#include <algorithm>
#include <memory>

#include "dsp/standardLib/IBuffer.h"

namespace standardLib {

template <typename T>
struct RowDeleter {
    int rows = 0;

    void operator()(T** table) const {
        std::for_each_n(table, rows, std::default_delete<T[]>());
        delete[] table;
    }
};

/// An array of row pointers that owns its rows: the shape in which audio travels, one row for each channel.
template <typename T>
using RowTable = std::unique_ptr<T*[], RowDeleter<T>>;

/// Replaces `table` by zero-filled rows. If memory runs out, it is left empty.
template <typename T>
T** allocateRows(RowTable<T>& table, int rows, int columns) {
    table.reset();
    RowTable<T> fresh(
        new T* [rows](), RowDeleter<T> { rows });
    for (int row = 0; row < rows; ++row)
        fresh[row] = new T[columns]();
    table = std::move(fresh);
    return table.get();
}

/// Rows of equal length. Indices are not tested.
template <typename T>
class CBuffer2D : public IBuffer<T> {
public:
    CBuffer2D() = default;
    CBuffer2D(int rows, int columns) { resize(rows, columns); }

    /// Discards the contents and provides zeros.
    void resize(int rows, int columns) {
        m_nRows = m_nColumns = 0;
        allocateRows(m_ppRows, rows, columns);
        m_nRows = rows;
        m_nColumns = columns;
    }

    void fill(T value) {
        for (int row = 0; row < m_nRows; ++row)
            std::fill_n(m_ppRows[row], m_nColumns, value);
    }

    bool getData(int index, T*& line) override {
        const bool exists = index >= 0 && index < m_nRows;
        line = exists ? m_ppRows[index] : nullptr;
        return exists;
    }

    bool getDimension(int& lines) const override {
        lines = m_nRows;
        return true;
    }

    T** rows() { return m_ppRows.get(); }
    T* operator[](int row) { return m_ppRows[row]; }
    const T* operator[](int row) const { return m_ppRows[row]; }

private:
    RowTable<T> m_ppRows;
    int m_nRows = 0;
    int m_nColumns = 0;
};

} // namespace standardLib

#pragma once

namespace standardLib {

/// An owning array of one or more lines. Buffers are sized when their owner is built and are never copied.
template <typename T>
class IBuffer {
public:
    IBuffer() = default;
    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;
    virtual ~IBuffer() = default;

    /// Gives the first element of a line, or null and false when there is no such line.
    virtual bool getData(int index, T*& line) = 0;
    virtual bool getDimension(int& lines) const = 0;
};

} // namespace standardLib

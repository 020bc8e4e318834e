#pragma once

#include <memory>
#include <type_traits>

namespace sys {

template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};

/// Owns the handle of a C library, which `release` gives back.
template <typename Pointer, auto release>
using Handle = std::unique_ptr<std::remove_pointer_t<Pointer>, Releaser<release>>;

} // namespace sys

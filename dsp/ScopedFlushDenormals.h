#pragma once

#include <pmmintrin.h>

/// Treats denormal numbers as zero on this thread, and gives the caller's floating-point mode back afterwards.
/// A recursive filter decays into them after every signal, and there it runs many times slower.
class ScopedFlushDenormals {
public:
    ScopedFlushDenormals() { _mm_setcsr(m_nCallersMode | _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON); }
    ~ScopedFlushDenormals() { _mm_setcsr(m_nCallersMode); }
    ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

private:
    const unsigned m_nCallersMode = _mm_getcsr();
};

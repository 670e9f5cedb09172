#pragma once
// Sets the processor to flush denormal results and operands to zero for one
// rendered block and gives the host its own mode back afterwards: the DSP
// blocks flush their states as well, but a denormal that slips through one of
// them costs a hundred cycles per operation, and the host's mode is the host's.

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#define QUORIN_HAS_MXCSR 1
#endif

class ScopedFlushToZero {
public:
#ifdef QUORIN_HAS_MXCSR
    // Flush to zero (bit 15) and denormals are zero (bit 6).
    static constexpr unsigned kFlags = 0x8040u;

    ScopedFlushToZero() noexcept : m_saved(_mm_getcsr()) { _mm_setcsr(m_saved | kFlags); }
    ~ScopedFlushToZero() { _mm_setcsr(m_saved); }

private:
    unsigned m_saved;
#else
    ScopedFlushToZero() noexcept = default;
#endif

public:
    ScopedFlushToZero(const ScopedFlushToZero&) = delete;
    ScopedFlushToZero& operator=(const ScopedFlushToZero&) = delete;
};

#pragma once
// Which pages of a range have memory behind them (mincore), for tests that
// check that buffers are made resident before blocks run.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ResidentPages {

inline size_t pageSize() { return size_t(sysconf(_SC_PAGESIZE)); }

// Pages of the range that are not resident (the range's partial end pages count).
inline size_t missing(const void* begin, size_t bytes)
{
    const uintptr_t first = reinterpret_cast<uintptr_t>(begin) & ~uintptr_t(pageSize() - 1);
    const size_t length = reinterpret_cast<uintptr_t>(begin) + bytes - first;
    std::vector<unsigned char> states((length + pageSize() - 1) / pageSize());
    if (mincore(reinterpret_cast<void*>(first), length, states.data()) != 0)
        return states.size();
    size_t count = 0;
    for (unsigned char state : states)
        count += (state & 1) ? 0 : 1;
    return count;
}

} // namespace ResidentPages

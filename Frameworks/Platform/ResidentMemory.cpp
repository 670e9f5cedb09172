#include "Frameworks/Platform/Platform.h"

#include <sys/mman.h>
#include <unistd.h>

namespace Platform {

void makeResident(void* begin, size_t bytes)
{
    if (!begin || bytes == 0)
        return;
    const uintptr_t pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = reinterpret_cast<uintptr_t>(begin) & ~(pageSize - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(begin) + bytes;
    // The kernel fills the page tables without touching a byte, so values
    // other threads read meanwhile stay as they are.
    if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0)
        return;
    // Kernels before 5.14: one atomic write of nothing per page.
    for (uintptr_t page = first; page < end; page += pageSize) {
        auto* byte = reinterpret_cast<unsigned char*>(page < reinterpret_cast<uintptr_t>(begin) ? begin : reinterpret_cast<void*>(page));
        __atomic_fetch_or(byte, static_cast<unsigned char>(0), __ATOMIC_RELAXED);
    }
}

} // namespace Platform

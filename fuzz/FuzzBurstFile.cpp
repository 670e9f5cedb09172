// A burst sample file; no value may be written past the buffer it is given.

#include "YarvLibrary/BurstFileReader.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::ScratchFile file(Fuzz::privateHome() + "/burst.brt");
    // A capacity below the reader's own limit, with a guard after it.
    constexpr int64_t capacity = 4096;
    static std::vector<float> samples(capacity + 1);
    samples[capacity] = 1234.5f;
    const int64_t count = BurstFileReader::read(file.write(data, size), samples.data(), capacity);
    if (count < 0 || count > capacity || samples[capacity] != 1234.5f)
        __builtin_trap();
    return 0;
}

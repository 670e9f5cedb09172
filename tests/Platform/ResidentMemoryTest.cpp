/*
 * Checks that making a range resident gives memory to each page it touches and leaves the contents
 * alone, and that a null or empty range changes nothing. Both tests map fresh anonymous memory and
 * count its missing pages after the call. The first also compares the page faults this thread
 * takes when it writes to prepared and to untouched memory.
 */
#include "Frameworks/Platform/Platform.h"
#include "tests/support/ResidentPages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>

#include <cstring>

namespace {

// Counts only the calling thread's faults, so other threads can't disturb a measurement. Only the
// difference between two calls means something.
long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Plain stores, one per page, so the sanitizers' own shadow memory adds no faults.
__attribute__((no_sanitize("address", "thread"), noinline)) void writeEveryPage(unsigned char* bytes, size_t length,
    size_t page)
{
    for (size_t offset = 0; offset < length; offset += page)
        *reinterpret_cast<volatile unsigned char*>(bytes + offset) = 1;
}

struct FreshMapping {
    explicit FreshMapping(size_t length) : length(length)
    {
        void* memory = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure as MAP_FAILED, not null. Folding it into null gives the tests and
        // the destructor one value to check.
        bytes = memory == MAP_FAILED ? nullptr : static_cast<unsigned char*>(memory);
    }
    ~FreshMapping()
    {
        if (bytes)
            munmap(bytes, length);
    }
    size_t length;
    unsigned char* bytes;
};

} // namespace

TEST(ResidentMemory, EveryPageOfTheRangeGetsMemoryAndKeepsItsContents)
{
    const size_t page = ResidentPages::pageSize();
    const size_t length = 2048 * page;
    FreshMapping mapping(length), untouched(length);
    ASSERT_TRUE(mapping.bytes && untouched.bytes);
    std::memset(mapping.bytes + 3 * page, 0x5A, page);
    const size_t before = ResidentPages::missing(mapping.bytes, length);
    // The memset touched one page of 2048, so 2047 can be missing; the bound of 2046 leaves one
    // page of slack.
    ASSERT_GE(before, length / page - 2);

    // A range that starts and ends inside a page still covers those pages.
    Platform::makeResident(mapping.bytes + 100, length - 200);
    EXPECT_EQ(ResidentPages::missing(mapping.bytes, length), 0u);
    for (size_t i = 0; i < page; ++i)
        ASSERT_EQ(mapping.bytes[3 * page + i], 0x5A) << i;
    EXPECT_EQ(mapping.bytes[page / 2], 0);

    // Writing it now takes no fault; writing memory never made resident takes one per page.
    long start = minorFaults();
    writeEveryPage(mapping.bytes, length, page);
    EXPECT_LT(minorFaults() - start, 16);
    start = minorFaults();
    writeEveryPage(untouched.bytes, length, page);
    // At least 1024 faults for 2048 pages: half is enough, since the kernel may map several pages
    // in one fault.
    EXPECT_GE(minorFaults() - start, long(length / page) / 2);
}

TEST(ResidentMemory, NothingOrAnEmptyRangeIsLeftAlone)
{
    Platform::makeResident(nullptr, 4096);
    FreshMapping mapping(16 * ResidentPages::pageSize());
    ASSERT_TRUE(mapping.bytes);
    Platform::makeResident(mapping.bytes, 0);
    EXPECT_EQ(ResidentPages::missing(mapping.bytes, mapping.length), 16u);
}

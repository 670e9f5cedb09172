// Pictures kept decoded for the process: the same file is decoded once and
// every caller gets a bitmap of its own over the same pixels; a changed,
// replaced, broken or removed file is never answered from the old copy.
#include "Sdk/vstgui/DecodedPictureCache.h"

#include "tests/Platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace VSTGUI;

namespace {

// Gives each test an empty cache and its own folder. The cache belongs to the process, so it is
// cleared on both sides: entries from elsewhere would upset the size checks, and those made here
// would outlast their files.
class DecodedPictures : public ::testing::Test {
protected:
    void SetUp() override { DecodedPictureCache::clear(); }
    void TearDown() override { DecodedPictureCache::clear(); }

    // A PNG of one colour.
    std::string writePicture(const std::string& name, int width, int height, const CColor& colour)
    {
        const std::string path = folder.file(name);
        IPlatformBitmap image(width, height);
        cairo_t* cr = cairo_create(image.getSurface());
        cairo_set_source_rgba(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, 1.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        EXPECT_TRUE(image.writePNG(path.c_str()));
        return path;
    }
    // One corner pixel is enough to identify a picture, since writePicture fills it with a single
    // colour.
    static CColor pixel(const IPlatformBitmap& image)
    {
        CColor colour;
        EXPECT_TRUE(image.getPixel(0, 0, colour));
        return colour;
    }
    // Sets access and modification time together, to the nanosecond, so that a time read by
    // modifiedOf can be put back exactly.
    static void setModified(const std::string& path, const timespec& when)
    {
        const timespec times[2] = {when, when};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    static timespec modifiedOf(const std::string& path)
    {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_mtim;
    }

    TemporaryFolder folder;
};

} // namespace

TEST_F(DecodedPictures, TheSameFileIsSharedAndEachCallerHasItsOwnScaleFactor)
{
    const std::string path = writePicture("texture.png", 6, 4, kRedCColor);
    SharedPointer<IPlatformBitmap> first = DecodedPictureCache::load(path.c_str());
    SharedPointer<IPlatformBitmap> second = DecodedPictureCache::load(path.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two bitmap objects over one cairo surface: the pixels are shared, but a property such as the
    // scale factor belongs to each caller.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->getSurface(), second->getSurface());
    EXPECT_EQ(first->getWidth(), 6);
    EXPECT_EQ(first->getHeight(), 4);
    EXPECT_EQ(pixel(*second), kRedCColor);
    first->setScaleFactor(2.5);
    EXPECT_EQ(second->getScaleFactor(), 1.0);
    EXPECT_EQ(DecodedPictureCache::size(), 1u);

    // Instances opening their windows on several threads at once share one copy.
    std::vector<SharedPointer<IPlatformBitmap>> loaded(4 * 25);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread writes only its own 25 slots, 50 to 74 for t = 2, so the vector needs no
            // lock and the cache is the only thing contended for.
            for (size_t i = 0; i < 25; ++i)
                loaded[t * 25 + i] = DecodedPictureCache::load(path.c_str());
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& image : loaded) {
        ASSERT_NE(image, nullptr);
        // Comparing with the surface loaded before the threads began shows that none of the 100
        // loads decoded a new copy.
        EXPECT_EQ(image->getSurface(), first->getSurface());
    }
    EXPECT_EQ(DecodedPictureCache::size(), 1u);
}

TEST_F(DecodedPictures, AChangedFileIsDecodedAgainAndEarlierBitmapsKeepTheirPixels)
{
    struct Change {
        const char* what;
        bool sameSize;   // the new picture has the old one's pixel size
        bool sameTime;   // its modification time is set back to the old one
        bool replaced;   // it is written beside and renamed over the old file
    };
    // Each case takes away some of the clues to a change. The first keeps the picture size but
    // moves the time, the second keeps the time but changes the size, and the third keeps both, so
    // the cache has to notice that another file now has the name.
    const Change changes[] = {
        {"rewritten in place, later time", true, false, false},
        {"rewritten in place, other size, same time", false, true, false},
        {"renamed over, same size and time", true, true, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // The cases reuse one file name, so an entry left by the previous case must not take part
        // in this one.
        DecodedPictureCache::clear();
        const std::string path = writePicture("logo.png", 8, 8, kRedCColor);
        const timespec before = modifiedOf(path);
        SharedPointer<IPlatformBitmap> old = DecodedPictureCache::load(path.c_str());
        ASSERT_NE(old, nullptr);

        const int size = change.sameSize ? 8 : 9;
        if (change.replaced) {
            const std::string beside = writePicture("logo.new.png", size, size, kBlueCColor);
            // Renaming keeps the modification time, so it is set while the file still has its
            // temporary name; the new picture then appears with the old time in a single step.
            setModified(beside, before);
            ASSERT_EQ(std::rename(beside.c_str(), path.c_str()), 0);
        } else {
            writePicture("logo.png", size, size, kBlueCColor);
            // Both branches set the time explicitly. A rewrite this soon after the first could
            // otherwise get the same timestamp on a coarse clock, and the "later time" case would
            // not test what it says.
            if (change.sameTime)
                setModified(path, before);
            else
                setModified(path, timespec{before.tv_sec + 7, before.tv_nsec});
        }
        SharedPointer<IPlatformBitmap> now = DecodedPictureCache::load(path.c_str());
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(pixel(*now), kBlueCColor);
        EXPECT_EQ(now->getWidth(), size);
        // The earlier bitmap keeps its own pixels although the cache has moved on, so a window
        // already showing it is not disturbed.
        EXPECT_EQ(pixel(*old), kRedCColor);
        // The new picture takes the place of the old entry; a second entry would mean that
        // outdated pixels pile up.
        EXPECT_EQ(DecodedPictureCache::size(), 1u);
    }
}

TEST_F(DecodedPictures, MissingBrokenOrRemovedFilesGiveNothingAndAreNotKept)
{
    EXPECT_EQ(DecodedPictureCache::load(nullptr), nullptr);
    EXPECT_EQ(DecodedPictureCache::load(""), nullptr);
    EXPECT_EQ(DecodedPictureCache::load(folder.file("none.png").c_str()), nullptr);
    EXPECT_EQ(DecodedPictureCache::load(folder.path().c_str()), nullptr) << "a folder";
    const std::string broken = folder.file("broken.png");
    // The content begins like a PNG signature, so a check of the first few bytes alone would
    // accept it and only decoding shows that it is broken.
    std::ofstream(broken) << "\x89PNG not really";
    EXPECT_EQ(DecodedPictureCache::load(broken.c_str()), nullptr);
    // None of the failed loads may leave an entry, or a file that is repaired later could be
    // answered with the old failure.
    EXPECT_EQ(DecodedPictureCache::size(), 0u);

    const std::string path = writePicture("texture.png", 3, 3, kGreenCColor);
    SharedPointer<IPlatformBitmap> kept = DecodedPictureCache::load(path.c_str());
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(std::remove(path.c_str()), 0);
    // The picture was cached a moment ago, so a null here proves that the file is looked at again
    // on a repeated load. The stale entry goes as well, which the size of 0 confirms.
    EXPECT_EQ(DecodedPictureCache::load(path.c_str()), nullptr);
    EXPECT_EQ(DecodedPictureCache::size(), 0u);
    // Dropping the entry must not free pixels that a caller still holds.
    EXPECT_EQ(pixel(*kept), kGreenCColor);
}

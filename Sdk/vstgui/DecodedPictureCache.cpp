/*
 * Keeps decoded pictures for the whole process, keyed by the path string, and gives callers
 * bitmaps over the kept surface. load compares the file's present stamp with the kept one and
 * decodes again when they differ. One mutex guards the map in load, size and clear.
 */
#include "Sdk/vstgui/DecodedPictureCache.h"

#include <cairo.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>

namespace VSTGUI {

namespace {

// A file replaced by renaming another over it shows up through the inode, even when size and time
// match.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

struct KeptPicture {
    FileStamp stamp;
    SharedPointer<IPlatformBitmap> image;
};

struct Store {
    std::mutex lock;
    std::map<std::string, KeptPicture> pictures;
};

Store& store()
{
    static Store shared;
    return shared;
}

bool stampOf(const char* path, FileStamp& stamp)
{
    struct stat info {};
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    return true;
}

} // namespace

SharedPointer<IPlatformBitmap> DecodedPictureCache::load(UTF8StringPtr path)
{
    if (!path || !*path)
        return {};
    Store& kept = store();
    // Held while decoding too, so threads asking for the same path at once decode it a single
    // time.
    std::lock_guard<std::mutex> guard(kept.lock);
    FileStamp stamp;
    // Taken before decoding: if the file changes meanwhile, the older stamp is kept and the next
    // load decodes again.
    if (!stampOf(path, stamp)) {
        // A path that is gone or no longer a regular file also loses its kept picture.
        kept.pictures.erase(path);
        return {};
    }
    auto found = kept.pictures.find(path);
    if (found == kept.pictures.end() || !(found->second.stamp == stamp)) {
        SharedPointer<IPlatformBitmap> image = IPlatformBitmap::createFromPath(path);
        if (!image) {
            kept.pictures.erase(path);
            return {};
        }
        found = kept.pictures.insert_or_assign(path, KeptPicture{stamp, image}).first;
    }
    // A bitmap of the caller's own over the kept pixels.
    return owned(new IPlatformBitmap(found->second.image->getSurface()));
}

size_t DecodedPictureCache::size()
{
    Store& kept = store();
    std::lock_guard<std::mutex> guard(kept.lock);
    return kept.pictures.size();
}

void DecodedPictureCache::clear()
{
    Store& kept = store();
    std::lock_guard<std::mutex> guard(kept.lock);
    kept.pictures.clear();
}

} // namespace VSTGUI

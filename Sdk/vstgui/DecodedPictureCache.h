#pragma once
// Decoded PNG pictures kept for the whole process, so that opening another
// editor window (or another instance's) does not decode the same files
// again. A file counts as the same while its inode, size and modification
// time are; otherwise it is decoded again and replaces the kept copy.
// Each caller gets a platform bitmap of its own (with its own scale factor)
// over the shared pixels, which nobody draws into. Lookups are serialised,
// so instances opening their windows on different threads are safe.

#include "Sdk/vstgui/CBitmap.h"

#include <cstddef>

namespace VSTGUI {

class DecodedPictureCache {
public:
    // Null when the file cannot be read or decoded (nothing is kept then).
    static SharedPointer<IPlatformBitmap> load(UTF8StringPtr path);
    // How many pictures the process keeps.
    static size_t size();
    // Drops every kept picture; bitmaps handed out keep their pixels.
    static void clear();
};

} // namespace VSTGUI

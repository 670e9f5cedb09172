#pragma once
// Replaces a file's whole content so that it is either the new text or still
// the old one, never a half-written mix: the text goes to a temporary file in
// the same folder, every write, the flush to disk and the close are checked,
// and only then is the temporary renamed over the target.

#include <string>

namespace SafeFileWrite {

enum class Failure {
    NONE,
    CREATE, // no temporary file could be made in the target's folder
    WRITE,  // writing, flushing, closing or renaming failed
};

// On failure the target is untouched, the temporary file is gone, and
// `reason` says what failed and why in one short sentence.
Failure replaceContents(const std::string& path, const std::string& text, std::string& reason);

} // namespace SafeFileWrite

// A theme file, read as the theme scan reads one, with the product's colour
// items and decorations.

#include "Frameworks/AppearanceManager/AppearanceFactory.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/AppearanceManager/AppearanceManager.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/Platform/UserSettings.h"
#include "fuzz/FuzzSupport.h"

#include <memory>

namespace {

// The handler defines the product's colour items in the factory.
struct Reader {
    MessageList messages;
    AppearanceFactory factory{messages};
    AppearanceManager manager{factory};
    UserSettings settings{(Fuzz::privateHome(), "Quorin")};
    AppearanceHandler handler{factory, manager, settings};
    Fuzz::ScratchFile file{Fuzz::privateHome() + "/theme.yaml"};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Reader* reader = new Reader();
    reader->messages = MessageList();
    reader->factory.appearanceFromFile(reader->file.write(data, size));
    return 0;
}

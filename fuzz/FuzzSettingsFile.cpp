// The per-user settings file, as every instance reads it, and a write on top
// of whatever it holds.

#include "Frameworks/Platform/RegistryKey.h"
#include "Frameworks/Platform/UserSettings.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        Fuzz::privateHome();
        ::mkdir(RegistryKey::settingsFolder().c_str(), 0700);
        return RegistryKey::settingsFolder();
    }();
    static const Fuzz::ScratchFile file(folder + "/Quorin.settings");
    file.write(data, size);

    UserSettings settings("Quorin");
    if (!std::isfinite(settings.getSkin()))
        __builtin_trap();
    settings.getScopeViewState();
    settings.getFirstRunState();
    settings.getMicroTuneViewState();
    settings.getMultiControlsViewState();
    if (settings.getAppearanceFileName().size() > 512 || settings.getAppearanceName().size() > 512)
        __builtin_trap();
    // Now and then a write, which reads the file first and keeps what it can.
    if (size > 0 && data[0] == 'w') {
        settings.setSkin(3.0f);
        if (settings.getSkin() != 3.0f)
            __builtin_trap();
    }
    return 0;
}

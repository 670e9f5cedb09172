// The library's only exported symbols: the VST 2.4 entry point, under its
// 2.4 name and under the older name "main" that some hosts still look for.

#include "Plugin/VstEffectInstance.h"

extern "C" {

__attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    return createEffect(audioMaster);
}

// "main" cannot be defined under its own name in C++; the assembler name gives
// the old entry point without a second copy of the code.
__attribute__((visibility("default"))) AEffect* quorinLegacyMain(audioMasterCallback audioMaster) __asm__("main");
AEffect* quorinLegacyMain(audioMasterCallback audioMaster)
{
    return createEffect(audioMaster);
}

} // extern "C"

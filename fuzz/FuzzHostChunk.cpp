// The host chunk, as a host hands it over with effSetChunk, to a whole
// plug-in instance; what the instance answers afterwards must still hold.

#include "Plugin/VstEffectInstance.h"
#include "Sdk/vst2/VstAbi.h"
#include "fuzz/FuzzSupport.h"

#include <cstring>
#include <string>

namespace {

VstIntPtr host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

AEffect* instance()
{
    static AEffect* effect = [] {
        Fuzz::privateHome();
        return createEffect(&host);
    }();
    return effect;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AEffect* effect = instance();
    if (!effect)
        __builtin_trap();
    std::string chunk(reinterpret_cast<const char*>(data), size);
    const VstIntPtr accepted = effect->dispatcher(effect, effSetChunk, 0, VstIntPtr(size), chunk.data(), 0.0f);

    void* saved = nullptr;
    const VstIntPtr savedSize = effect->dispatcher(effect, effGetChunk, 0, 0, &saved, 0.0f);
    if (!saved || savedSize <= 0)
        __builtin_trap();
    char name[kVstMaxProgNameLen + 1] = {};
    effect->dispatcher(effect, effGetProgramName, 0, 0, name, 0.0f);
    if (std::strlen(name) >= kVstMaxProgNameLen)
        __builtin_trap();
    for (VstInt32 index = 0; index < effect->numParams; ++index)
        effect->getParameter(effect, index);

    // What the instance saves it must take back, and save again the same.
    if (accepted) {
        const std::string first(static_cast<const char*>(saved), size_t(savedSize));
        std::string again = first;
        if (effect->dispatcher(effect, effSetChunk, 0, VstIntPtr(again.size()), again.data(), 0.0f) != 1)
            __builtin_trap();
        effect->dispatcher(effect, effGetChunk, 0, 0, &saved, 0.0f);
        if (first != static_cast<const char*>(saved))
            __builtin_trap();
    }
    return 0;
}

/*
 * Turns a host's request into a running instance, checking the host before anything is allocated
 * and returning null on failure.
 */
#include "Plugin/VstEffectInstance.h"

#include "Frameworks/Core/PluginCore.h"
#include "Frameworks/Core/Vst2Plugin.h"
#include "Plugin/QuorinPluginFactory.h"

Vst2Plugin* createQuorinInstance(audioMasterCallback audioMaster)
{
    PluginFactory* factory = createPlugin(createPluginFactory());
    if (!factory)
        return nullptr;
    return createEffectInstance(factory, audioMaster);
}

AEffect* createEffect(audioMasterCallback audioMaster)
{
    // No effect exists yet, so the version query passes a null one.
    if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    try {
        Vst2Plugin* plugin = createQuorinInstance(audioMaster);
        return plugin ? plugin->getAeffect() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

#include "Plugin/VstEffectInstance.h"

#include "Frameworks/Core/Parameters.h"
#include "Frameworks/Core/Vst2Plugin.h"
#include "Frameworks/Platform/Assert.h"
#include "Frameworks/Platform/LogFile.h"
#include "Plugin/QuorinPluginFactory.h"

#include <new>

Vst2Plugin* createEffectInstance(audioMasterCallback audioMaster)
{
    auto* factory = new (std::nothrow) QuorinPluginFactory;
    if (!factory)
        return nullptr;
    factory->getDsp()->defineParameters(factory->parameters);
    QUORIN_ASSERT(factory->parameters.getNumParameters() == size_t(factory->pp.numParams));
    Platform::setProductNames(factory->pp.effectName, factory->pp.productName);
    auto* plugin = new (std::nothrow) Vst2Plugin(factory);
    if (!plugin) {
        delete factory;
        return nullptr;
    }
    plugin->setHostCallback(audioMaster);
    return plugin;
}

AEffect* createEffect(audioMasterCallback audioMaster)
{
    if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    try {
        Vst2Plugin* plugin = createEffectInstance(audioMaster);
        return plugin ? plugin->getAeffect() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

#pragma once
// Owns what one instance is described by (the product record and the
// parameter definitions) and hands out the engine and the plug-in core. The
// product derives from it and holds everything that must not be allocated on
// the audio path.

#include "Frameworks/Core/Parameters.h"
#include "Frameworks/Core/PluginProperties.h"

class DspEngine;
class PluginCore;

class PluginFactory {
public:
    PluginFactory() = default;
    virtual ~PluginFactory() = default;
    PluginFactory(const PluginFactory&) = delete;
    PluginFactory& operator=(const PluginFactory&) = delete;

    virtual DspEngine* getDsp() = 0;
    // Made at the first call; the same object afterwards.
    virtual PluginCore* getPluginCore() = 0;

    PluginProperties pp;
    Parameters parameters;
};

#pragma once
// Creates one instance for a host: the factory, the engine's parameter
// definitions, the VST adapter; the host callback is stored last.

#include "Sdk/vst2/VstAbi.h"

class Vst2Plugin;

// Null when allocation fails.
Vst2Plugin* createEffectInstance(audioMasterCallback audioMaster);

// The entry point's work: null when the host answers its version query with 0
// (or there is no host), and no exception ever reaches the host.
AEffect* createEffect(audioMasterCallback audioMaster);

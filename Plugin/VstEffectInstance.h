#pragma once
// Creates one instance for a host: the product's factory, the framework's
// creation on it, the VST adapter attached to the core; the host callback is
// stored last.

#include "Sdk/vst2/VstAbi.h"

class Vst2Plugin;

// Null when allocation fails.
Vst2Plugin* createQuorinInstance(audioMasterCallback audioMaster);

// The entry point's work: null when the host answers its version query with 0
// (or there is no host), and no exception ever reaches the host.
AEffect* createEffect(audioMasterCallback audioMaster);

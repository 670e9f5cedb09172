#pragma once
// Everything of one instance that the audio path uses, in one allocation: the
// engine with all its voices and rings, the two engine-to-editor records and
// the modulation matrix; and the product core, made at the first request.
// Nothing of the engine is allocated later.

#include "Frameworks/Core/DspCurveBuffer.h"
#include "Frameworks/Core/DspDisplayBuffer.h"
#include "Frameworks/Core/Modulations.h"
#include "Frameworks/Core/PluginFactory.h"
#include "source/VstSynth.h"

class QuorinPlugin;

class QuorinPluginFactory : public PluginFactory {
public:
    QuorinPluginFactory();
    // The core goes first, then the engine, the matrix and the definitions.
    ~QuorinPluginFactory() override;

    DspEngine* getDsp() override { return &m_engine; }
    PluginCore* getPluginCore() override;

    DspDisplayBuffer& getDisplayBuffer() { return m_displayBuffer; }
    DspCurveBuffer& getCurveBuffer() { return m_curveBuffer; }
    Modulations& getModulations() { return m_modulations; }

private:
    DspDisplayBuffer m_displayBuffer;
    DspCurveBuffer m_curveBuffer;
    Modulations m_modulations;
    VstSynth m_engine;
    QuorinPlugin* m_core = nullptr;
};

// The product's record as the host and the preset documents see it.
PluginProperties makeQuorinProperties();

// The product's hook for the framework's createPlugin.
PluginFactory* createPluginFactory();

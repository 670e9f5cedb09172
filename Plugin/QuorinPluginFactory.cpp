/*
 * Fills in the product's property record and builds the parts of one instance, joined by plain
 * pointers. The engine is given the addresses of the buffers and the matrix at construction, and
 * the core gets those and the engine's when it is first requested.
 */
#include "Plugin/QuorinPluginFactory.h"

#include "Plugin/QuorinPlugin.h"

#include <new>

PluginProperties makeQuorinProperties()
{
    PluginProperties properties;
    properties.numPrograms = 1;
    properties.numParams = 133;
    properties.numInputs = 0;
    properties.numOutputs = 2;
    properties.uniqueId = makeFourCharacterId('q', 'x', 'v', 'p');
    properties.effectName = "Quorin by Brevantic";
    properties.productName = "Quorin";
    properties.version = "1.0.2";
    properties.productCode = "QVX";
    properties.isSynth = true;
    properties.oldProgramsPerBank = 0;
    properties.oldNumParams = 0;
    properties.oldHeaderSizePerParam = 0;
    properties.oldProgramRecordSize = 0;
    return properties;
}

QuorinPluginFactory::QuorinPluginFactory()
    : m_engine(&m_displayBuffer, &m_curveBuffer, &m_modulations)
{
    pp = makeQuorinProperties();
}

QuorinPluginFactory::~QuorinPluginFactory()
{
    // Deleted in the body, while the engine, buffers and matrix that the core points to still
    // exist.
    delete m_core;
    m_core = nullptr;
}

PluginCore* QuorinPluginFactory::getPluginCore()
{
    // Later calls return the same core.
    if (!m_core)
        m_core = new QuorinPlugin(&pp, &parameters, &m_modulations, &m_engine, &m_displayBuffer, &m_curveBuffer);
    return m_core;
}

PluginFactory* createPluginFactory()
{
    return new (std::nothrow) QuorinPluginFactory;
}

/*
 * Fills a table of floats with one row per source and one cell per target, and looks cells up
 * again. Set-up has a fixed order: sources and targets are added by rising id, then linked through
 * one map per source, and finalise comes last because it sizes the rows by the targets known at
 * that moment. Afterwards a selection changes only the target id in the source's map; writes go
 * through that id, while reads name source and target directly.
 */
#include "Frameworks/Core/Modulations.h"

#include "Frameworks/Platform/Assert.h"

// The argument is a position in this source's allowed list, not a target id. With allowed target
// ids 3 and 7, position 1 stores index 1 and id 7.
void ModulationMap::selectTarget(uint64_t targetIndexInMap)
{
    QUORIN_ASSERT(targetIndexInMap < m_allowedTargets.size());
    const ModulationDef* modDef = m_allowedTargets[targetIndexInMap];
    QUORIN_ASSERT(modDef);
    currentTargetIndex.store(targetIndexInMap, std::memory_order_relaxed);
    currentTargetId.store(modDef->id, std::memory_order_relaxed);
}

const std::string& ModulationMap::getAllowedTargetName(uint64_t targetIndexInMap) const
{
    QUORIN_ASSERT(targetIndexInMap < m_allowedTargets.size());
    const ModulationDef* modDef = m_allowedTargets[targetIndexInMap];
    QUORIN_ASSERT(modDef);
    return modDef->name;
}

// The source and its map are pushed together, so one id indexes both lists. The returned reference
// survives later additions, since the list holds pointers to the definitions.
const ModulationDef& Modulations::addSource(uint64_t id, const std::string& name)
{
    m_sources.push_back(std::make_unique<ModulationDef>(ModulationDef { id, name }));
    m_maps.push_back(std::make_unique<ModulationMap>(id));
    QUORIN_ASSERT(m_sources.size() - 1 == id);
    return *m_sources.back();
}

const ModulationDef& Modulations::addTarget(uint64_t id, const std::string& name)
{
    m_targets.push_back(std::make_unique<ModulationDef>(ModulationDef { id, name }));
    QUORIN_ASSERT(m_targets.size() - 1 == id);
    return *m_targets.back();
}

// The map keeps a plain pointer to a definition that m_targets owns, so the target has to be added
// before it can be allowed.
void Modulations::addAllowedTarget(uint64_t sourceId, uint64_t targetId)
{
    QUORIN_ASSERT(sourceId < m_maps.size());
    ModulationMap* mapForSource = m_maps[sourceId].get();
    QUORIN_ASSERT(mapForSource);
    QUORIN_ASSERT(targetId < m_targets.size());
    mapForSource->addAllowedTarget(m_targets[targetId].get());
}

void Modulations::finalise()
{
    QUORIN_ASSERT(!m_sources.empty() && !m_targets.empty());
    for (size_t source = 0; source < m_sources.size(); ++source) {
        // Atomics can be neither copied nor moved, so a row cannot grow later and gets its full
        // width here.
        auto row = std::make_unique<Row>(m_targets.size());
        for (std::atomic<float>& cell : *row)
            cell.store(1.0f, std::memory_order_relaxed);
        m_sourceMatrix.push_back(std::move(row));
    }
}

std::vector<std::string> Modulations::getAllowedTargetNames(uint64_t sourceId) const
{
    QUORIN_ASSERT(sourceId < m_maps.size());
    const ModulationMap* mapForSource = m_maps[sourceId].get();
    QUORIN_ASSERT(mapForSource);
    std::vector<std::string> names;
    for (size_t i = 0; i < mapForSource->getNumAllowedTargets(); ++i)
        names.push_back(mapForSource->getAllowedTargetName(i));
    return names;
}

void Modulations::selectTarget(uint64_t sourceId, uint64_t targetIndexInMap)
{
    QUORIN_ASSERT(sourceId < m_maps.size());
    // Holds only once finalise has made the rows.
    QUORIN_ASSERT(sourceId < m_sourceMatrix.size());
    ModulationMap* mapForSource = m_maps[sourceId].get();
    QUORIN_ASSERT(mapForSource);
    mapForSource->selectTarget(targetIndexInMap);
}

// Returns the target's id, not the list position that selectTarget takes.
uint64_t Modulations::getCurrentTarget(uint64_t sourceId) const
{
    QUORIN_ASSERT(sourceId < m_maps.size() && sourceId < m_sourceMatrix.size());
    const ModulationMap* mapForSource = m_maps[sourceId].get();
    QUORIN_ASSERT(mapForSource);
    return mapForSource->getCurrentTargetId();
}

void Modulations::setSourceValue(uint64_t sourceId, float value)
{
    QUORIN_ASSERT(sourceId < m_maps.size() && sourceId < m_sourceMatrix.size());
    const ModulationMap* mapForSource = m_maps[sourceId].get();
    QUORIN_ASSERT(mapForSource);
    (*m_sourceMatrix[sourceId])[mapForSource->getCurrentTargetId()].store(value, std::memory_order_relaxed);
}

float Modulations::getModulation(uint64_t sourceId, uint64_t targetId) const
{
    QUORIN_ASSERT(sourceId < m_sourceMatrix.size());
    const Row& sourceModOuts = *m_sourceMatrix[sourceId];
    QUORIN_ASSERT(targetId < sourceModOuts.size());
    return sourceModOuts[targetId].load(std::memory_order_relaxed);
}

#pragma once
// The modulation matrix: each source drives one target at a time, chosen
// from the targets that source allows. The engine writes a source's value into
// the cell of its selected target and reads the cells per target. The lists
// are fixed after set-up; only selections and cells change. A selection may
// come from the editor while the audio thread writes cells: the target id is
// one atomic word, and the audio thread uses only that word.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ModulationDef {
    uint64_t id = 0;
    std::string name;
};

class ModulationMap {
public:
    explicit ModulationMap(uint64_t sourceId) : sourceId(sourceId) {}

    void addAllowedTarget(const ModulationDef* definition) { m_allowedTargets.push_back(definition); }
    void selectTarget(uint64_t targetIndexInMap);
    const std::string& getAllowedTargetName(uint64_t targetIndexInMap) const;
    size_t getNumAllowedTargets() const { return m_allowedTargets.size(); }

    uint64_t getCurrentTargetIndex() const { return currentTargetIndex.load(std::memory_order_relaxed); }
    uint64_t getCurrentTargetId() const { return currentTargetId.load(std::memory_order_relaxed); }

    const uint64_t sourceId;

private:
    std::vector<const ModulationDef*> m_allowedTargets;
    std::atomic<uint64_t> currentTargetIndex { 0 };
    std::atomic<uint64_t> currentTargetId { 0 };
};

class Modulations {
public:
    Modulations() = default;
    Modulations(const Modulations&) = delete;
    Modulations& operator=(const Modulations&) = delete;

    // ---- set-up, once
    const ModulationDef& addSource(uint64_t id, const std::string& name);
    const ModulationDef& addTarget(uint64_t id, const std::string& name);
    void addAllowedTarget(uint64_t sourceId, uint64_t targetId);
    // Makes one row of cells per source, every cell 1.0.
    void finalise();

    // ---- editor and engine
    std::vector<std::string> getAllowedTargetNames(uint64_t sourceId) const;
    void selectTarget(uint64_t sourceId, uint64_t targetIndexInMap);
    uint64_t getCurrentTarget(uint64_t sourceId) const;
    // Audio thread: two index checks and one store.
    void setSourceValue(uint64_t sourceId, float value);
    float getModulation(uint64_t sourceId, uint64_t targetId) const;

    size_t getNumSources() const { return m_sources.size(); }
    size_t getNumTargets() const { return m_targets.size(); }
    const ModulationDef& getSource(uint64_t id) const { return *m_sources[id]; }
    const ModulationDef& getTarget(uint64_t id) const { return *m_targets[id]; }

private:
    // Cells are written and read on the audio thread, and may be read by the
    // editor, hence relaxed atomics.
    using Row = std::vector<std::atomic<float>>;

    std::vector<std::unique_ptr<ModulationDef>> m_sources;
    std::vector<std::unique_ptr<ModulationDef>> m_targets;
    std::vector<std::unique_ptr<ModulationMap>> m_maps;
    std::vector<std::unique_ptr<Row>> m_sourceMatrix;
};

#pragma once
// One preset: name, category, file, and one value per parameter kept twice, so
// that edits can be compared with, and reverted to, the values as loaded or
// last saved. Values are stored exactly as given (no clamping, NaN kept); the
// engine clamps when it decodes them.
//
// Host automation may store into a program on the host's audio thread while
// the main or editor thread reads it (parameter queries, the host chunk,
// compare), so the values and the two flags are relaxed atomics; everything
// else belongs to the main and editor threads.

#include "Frameworks/PresetManager/RelaxedAtomic.h"

#include <cstddef>
#include <string>
#include <vector>

enum ValueType {
    VALUE_INITIAL = 0, // as loaded or last saved
    VALUE_CURRENT = 1, // as edited
};

class Program {
public:
    Program(size_t numParameters, bool isFactory);
    // A copy reads from its own set of the same kind as the source's active set.
    Program(const Program&) = default;
    Program& operator=(const Program&) = default;

    size_t getNumValues() const { return m_currentValues.size(); }

    // Both sets: a loaded or newly made value.
    void setValue(size_t index, float value);
    // An edit; marks the program modified when it differs from the initial
    // value (a NaN never differs). Never clears the flag.
    void setCurrentValue(size_t index, float value);
    // From the active set.
    float getValue(size_t index) const;
    float getValue(size_t index, ValueType set) const;

    void setValueType(int valueType);
    bool isCurrentActive() const { return m_activeValues.load() == VALUE_CURRENT; }

    bool isModified() const { return m_modified.load(); }
    // false makes the edits the saved state (the current set becomes the initial one).
    void setModified(bool modified);
    // Drops the edits.
    void revert();

    bool isFactory() const { return m_isFactory; }
    void clearFactory() { m_isFactory = false; }

    const std::string& getName() const { return m_name; }
    const std::string& getCategory() const { return m_category; }
    const std::string& getFilePath() const { return m_filePath; }
    bool hasNoFilePath() const { return m_filePath.empty(); }
    void setName(const std::string& name) { m_name = name; }
    void setCategory(const std::string& category) { m_category = category; }
    void setFilePath(const std::string& filePath) { m_filePath = filePath; }

private:
    std::string m_name;
    std::string m_category;
    std::string m_filePath;
    // Sized once at construction; never resized, so readers on other threads
    // only ever see the elements change.
    std::vector<RelaxedAtomic<float>> m_initialValues;
    std::vector<RelaxedAtomic<float>> m_currentValues;
    RelaxedAtomic<ValueType> m_activeValues { VALUE_CURRENT };
    RelaxedAtomic<bool> m_modified { false };
    bool m_isFactory;
};

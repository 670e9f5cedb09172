#include "Frameworks/PresetManager/Program.h"

#include "Frameworks/Platform/Assert.h"

#include <algorithm>

namespace {

// Value by value into the existing storage: a vector assignment rewrites the
// vector's own bounds even at equal sizes, and the audio thread reads those
// while it stores an automated value.
void copyValues(const std::vector<RelaxedAtomic<float>>& from, std::vector<RelaxedAtomic<float>>& to)
{
    QUORIN_ASSERT(from.size() == to.size());
    std::copy(from.begin(), from.end(), to.begin());
}

} // namespace

Program::Program(size_t numParameters, bool isFactory)
    : m_initialValues(numParameters, 0.0f)
    , m_currentValues(numParameters, 0.0f)
    , m_isFactory(isFactory)
{
}

void Program::setValue(size_t index, float value)
{
    QUORIN_ASSERT(index < m_currentValues.size());
    m_initialValues[index].store(value);
    m_currentValues[index].store(value);
}

void Program::setCurrentValue(size_t index, float value)
{
    QUORIN_ASSERT(index < m_currentValues.size());
    m_currentValues[index].store(value);
    // A NaN compares unequal to everything; it must not count as an edit.
    const float initial = m_initialValues[index].load();
    if (value < initial || value > initial)
        m_modified.store(true);
}

float Program::getValue(size_t index) const
{
    return getValue(index, m_activeValues.load());
}

float Program::getValue(size_t index, ValueType set) const
{
    QUORIN_ASSERT(index < m_currentValues.size());
    return set == VALUE_INITIAL ? m_initialValues[index].load() : m_currentValues[index].load();
}

void Program::setValueType(int valueType)
{
    QUORIN_ASSERT(valueType == VALUE_INITIAL || valueType == VALUE_CURRENT);
    m_activeValues.store(ValueType(valueType));
}

void Program::setModified(bool modified)
{
    m_modified.store(modified);
    if (!modified)
        copyValues(m_currentValues, m_initialValues);
}

void Program::revert()
{
    copyValues(m_initialValues, m_currentValues);
    m_modified.store(false);
}

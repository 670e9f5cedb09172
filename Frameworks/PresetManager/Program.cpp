#include "Frameworks/PresetManager/Program.h"

#include "Frameworks/Platform/Assert.h"

Program::Program(size_t numParameters, bool isFactory)
    : m_initialValues(numParameters, 0.0f)
    , m_currentValues(numParameters, 0.0f)
    , m_isFactory(isFactory)
{
}

void Program::setValue(size_t index, float value)
{
    QUORIN_ASSERT(index < m_currentValues.size());
    m_initialValues[index] = value;
    m_currentValues[index] = value;
}

void Program::setCurrentValue(size_t index, float value)
{
    QUORIN_ASSERT(index < m_currentValues.size());
    m_currentValues[index] = value;
    // A NaN compares unequal to everything; it must not count as an edit.
    if (value < m_initialValues[index] || value > m_initialValues[index])
        m_modified = true;
}

float Program::getValue(size_t index) const
{
    return getValue(index, m_activeValues);
}

float Program::getValue(size_t index, ValueType set) const
{
    QUORIN_ASSERT(index < m_currentValues.size());
    return set == VALUE_INITIAL ? m_initialValues[index] : m_currentValues[index];
}

void Program::setValueType(int valueType)
{
    QUORIN_ASSERT(valueType == VALUE_INITIAL || valueType == VALUE_CURRENT);
    m_activeValues = ValueType(valueType);
}

void Program::setModified(bool modified)
{
    m_modified = modified;
    if (!modified)
        m_initialValues = m_currentValues;
}

void Program::revert()
{
    m_currentValues = m_initialValues;
    m_modified = false;
}

/*
 * Keeps a theme's colours in a vector sized once at construction; both accessors assert that the
 * item number lies below that size before using it.
 */
#include "Frameworks/AppearanceManager/Appearance.h"

#include "Frameworks/Platform/Assert.h"

Appearance::Appearance(size_t numColourItems, bool isFactory)
    : m_colours(numColourItems)
    , m_isFactory(isFactory)
{
}

const AppearanceColour& Appearance::getColour(size_t itemNum) const
{
    QUORIN_ASSERT(itemNum < m_colours.size());
    return m_colours[itemNum];
}

void Appearance::setColour(size_t itemNum, const AppearanceColour& colour)
{
    QUORIN_ASSERT(itemNum < m_colours.size());
    m_colours[itemNum] = colour;
}

#pragma once
// A control that shows one of several pictures stacked vertically in one
// bitmap (a strip): how many there are and how tall one of them is.

#include "Sdk/vstgui/VstguiTypes.h"

namespace VSTGUI {

class IMultiBitmapControl {
public:
    virtual ~IMultiBitmapControl() = default;

    virtual void setHeightOfOneImage(const CCoord& height) { m_heightOfOneImage = height; }
    virtual CCoord getHeightOfOneImage() const { return m_heightOfOneImage; }
    virtual void setNumSubPixmaps(int32_t count) { m_subPixmaps = count; }
    int32_t getNumSubPixmaps() const { return m_subPixmaps; }
    // One picture's height from the strip's height and the count.
    virtual void autoComputeHeightOfOneImage(CCoord stripHeight)
    {
        if (m_subPixmaps > 0)
            m_heightOfOneImage = stripHeight / m_subPixmaps;
    }

protected:
    CCoord m_heightOfOneImage = 0.0;
    int32_t m_subPixmaps = 0;
};

} // namespace VSTGUI

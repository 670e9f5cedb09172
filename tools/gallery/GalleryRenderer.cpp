/*
 * Lays the states of one entry out in a row inside an offscreen frame, draws them once and
 * inspects the pixels. build replaces the former frame and records the rectangle and view of each
 * state; writePNG and check then read the frame's back buffer, so build has to come first. Without
 * a frame writePNG returns false and check reports nothing.
 */
#include "tools/gallery/GalleryRenderer.h"

#include "Editor/TextAnchor.h"

#include <cmath>
#include <set>
#include <tuple>

using namespace VSTGUI;

namespace Gallery {

namespace {

constexpr CCoord GAP = 8.0;

CColor pixelAt(const IPlatformBitmap& bitmap, int x, int y)
{
    CColor colour;
    bitmap.getPixel(x, y, colour);
    return colour;
}

// Rounds outwards to whole pixels, so that a partly covered edge is included.
CRect pixelsOf(const CRect& rect)
{
    return CRect(std::floor(rect.left), std::floor(rect.top), std::ceil(rect.right), std::ceil(rect.bottom));
}

} // namespace

const char* stateName(State state)
{
    switch (state) {
    case State::VALUE_0: return "value 0";
    case State::VALUE_HALF: return "value 0.5";
    case State::VALUE_1: return "value 1";
    case State::HOVERED: return "hovered";
    case State::DISABLED: return "disabled";
    }
    return "";
}

Renderer::~Renderer()
{
    // Gives up the renderer's reference; build does the same before it makes the next frame.
    if (m_frame)
        m_frame->forget();
}

void Renderer::build(const Entry& entry, double zoom, const CColor& background)
{
    if (m_frame)
        m_frame->forget();
    // Only the address is kept, and check reads the name through it later, so the entry must
    // outlive the pictures.
    m_entry = &entry;
    m_pictures.clear();
    // These pointers came from the frame just released and must not be used after it.
    m_views.clear();
    std::vector<State> states{State::VALUE_0, State::VALUE_HALF, State::VALUE_1, State::HOVERED};
    if (entry.disable)
        states.push_back(State::DISABLED);

    // Whole pixels let the pictures be compared one to one: 41 units at zoom 1.5 are 61.5, rounded
    // to 62.
    const CCoord width = std::round(entry.width * zoom);
    const CCoord height = std::round(entry.height * zoom);
    const CCoord gap = std::round(GAP * zoom);
    // A gap stands before each picture and after the last: five of 52 units at zoom 1 need 8 + 5 *
    // 60 = 308 pixels.
    m_frame = new CFrame(CRect(0, 0, gap + states.size() * (width + gap), height + 2 * gap), this);
    m_frame->setBackgroundColor(background);
    installTextRules(*m_frame);

    CPoint hoverPoint;
    for (size_t i = 0; i < states.size(); ++i) {
        const CRect rect(gap + i * (width + gap), gap, gap + i * (width + gap) + width, gap + height);
        CView* view = entry.make(rect, m_kit);
        m_frame->addView(view);
        const State state = states[i];
        showValue(entry, *view, state == State::VALUE_0 ? 0.0f : state == State::VALUE_1 ? 1.0f : 0.5f);
        if (state == State::DISABLED)
            entry.disable(*view);
        if (state == State::HOVERED)
            hoverPoint = CPoint(rect.left + entry.hoverAt.x * width, rect.top + entry.hoverAt.y * height);
        m_pictures.push_back({state, rect});
        m_views.push_back(view);
    }
    // One move, made once the views are in place and before drawing, puts the mouse on the hovered
    // picture alone.
    m_frame->platformOnMouseMoved(hoverPoint, CButtonState());
    m_frame->invalid();
    m_frame->render();
}

bool Renderer::writePNG(const std::string& path) const
{
    return m_frame && m_frame->getBackBuffer()->writePNG(path.c_str());
}

std::vector<std::string> Renderer::check() const
{
    std::vector<std::string> problems;
    if (!m_frame)
        return problems;
    const IPlatformBitmap& pixels = *m_frame->getBackBuffer();
    auto colours = [&](const CRect& rect) {
        std::set<std::tuple<int, int, int, int>> found;
        const CRect area = pixelsOf(rect);
        for (int y = int(area.top); y < area.bottom; ++y)
            for (int x = int(area.left); x < area.right; ++x) {
                const CColor c = pixelAt(pixels, x, y);
                found.insert({c.red, c.green, c.blue, c.alpha});
            }
        return found.size();
    };
    const StatePicture* zero = nullptr;
    const StatePicture* one = nullptr;
    for (const StatePicture& picture : m_pictures) {
        if (colours(picture.rect) < 2)
            problems.push_back(std::string(m_entry->name) + ", " + stateName(picture.state) + ": one colour only");
        if (picture.state == State::VALUE_0)
            zero = &picture;
        if (picture.state == State::VALUE_1)
            one = &picture;
    }
    if (zero && one && m_entry->drawsValue) {
        const CRect area = pixelsOf(zero->rect);
        // The distance between the two pictures: 52 pixels wide with gaps of 8, they start at 8
        // and 128, so it is 120.
        const CCoord shift = pixelsOf(one->rect).left - area.left;
        bool differ = false;
        for (int y = int(area.top); y < area.bottom && !differ; ++y)
            for (int x = int(area.left); x < area.right && !differ; ++x)
                differ = pixelAt(pixels, x, y) != pixelAt(pixels, x + int(shift), y);
        if (!differ)
            problems.push_back(std::string(m_entry->name) + ": value 0 and value 1 look the same");
    }
    return problems;
}

} // namespace Gallery

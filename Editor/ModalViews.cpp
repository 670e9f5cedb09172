/*
 * Puts a view into the frame's modal slot together with the focus, and takes both away again.
 */
#include "Editor/ModalViews.h"

#include "Sdk/vstgui/CFrame.h"

using namespace VSTGUI;

namespace ModalViews {

bool show(CFrame* frame, CView* view)
{
    if (!view)
        return false;
    // Adopts the caller's reference, so every return below drops exactly one.
    auto handed = owned(view);
    if (!frame)
        return false;
    frame->setModalView(nullptr);
    if (!frame->setModalView(view))
        return false;
    frame->setFocusView(view);
    return true;
}

bool close(CView* view)
{
    CFrame* frame = view ? view->getFrame() : nullptr;
    if (!frame || frame->getModalView() != view)
        return false;
    // Keeps the view alive until both steps are done, as the frame may hold the last reference.
    SharedPointer<CView> guard(view);
    if (frame->getFocusView() == view)
        frame->setFocusView(nullptr);
    frame->setModalView(nullptr);
    return true;
}

} // namespace ModalViews

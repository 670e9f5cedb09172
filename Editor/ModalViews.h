#pragma once
// The one rule for the frame's modal view (the frame shows at most one): the
// frame holds it by a counted reference while it is shown, and whoever shows
// a new view hands the frame the reference the view was made with, keeping
// none. Closing takes the view out of the frame, which releases it once; a
// view that must come back later (the log viewer under the "Error"
// dialogue) is kept alive by a counted reference of whoever restores it.

namespace VSTGUI {
class CFrame;
class CView;
} // namespace VSTGUI

namespace ModalViews {

// Takes away the frame's modal view (released by the frame), makes the view
// the modal view and gives it the focus. The view's own reference is taken
// over in every case: without a frame, or when the frame refuses it, the
// view is released and the answer is false.
bool show(VSTGUI::CFrame* frame, VSTGUI::CView* view);

// The view gives up the focus and stops being its frame's modal view, when it
// is that; anything else (another view shown meanwhile, a view out of any
// frame) is left alone. True when the view was closed. May release the
// view: a caller inside the view's own handler keeps a reference meanwhile.
bool close(VSTGUI::CView* view);

} // namespace ModalViews

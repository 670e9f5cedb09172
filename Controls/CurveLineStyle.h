#pragma once
// Traces drawn as one path: round joins, so that a sharp turn (an
// envelope's peak, a scope's steep edge) never grows a miter spike.
#include "Sdk/vstgui/CDrawContext.h"

inline const VSTGUI::CLineStyle kCurveLineStyle(VSTGUI::CLineStyle::kLineCapButt, VSTGUI::CLineStyle::kLineJoinRound);

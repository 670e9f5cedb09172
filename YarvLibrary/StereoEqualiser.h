#pragma once
#include "YarvLibrary/BiquadFilter.h"

// The master equaliser of both channels side by side, in vector
// instructions chosen at run time: per channel y = low-pass (x + dither),
// r = the two band-reject stages after one another, x = high-pass
// (y mix + (1 - mix) r). Each channel's sections compute exactly what their
// own process() computes, so the result is bit for bit the scalar one.
//
// Each pointer is a pair of sections, left then right; `count` samples of
// left and right are replaced.
void equaliseStereo(BiquadFilter* lowpass, BiquadFilter* reject, BiquadFilter* rejectSecond, BiquadFilter* highpass,
    float* left, float* right, const float* dither, float mix, int count) noexcept;

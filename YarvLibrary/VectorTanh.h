#pragma once

// tanh of many values at once, in vector instructions chosen at run time
// (Highway's tanh in double precision, rounded to float: within one unit in
// the last place of the float tanh, nearly always the same float). `count`
// values of `values` are replaced; the array must have room for whole vectors
// of 8 floats past the count, which are computed and left as they come.
void vectorTanh(float* values, int count) noexcept;

// The room vectorTanh needs past the last value.
constexpr int kVectorTanhPadding = 8;

#pragma once
// A theme colour as the theme document writes it: 8-bit red, green and blue,
// and an alpha that is kept exactly as read (0..1 in every theme we ship, but
// a user's file may hold anything, NaN included; the editor side makes it safe).

#include <cstdint>

struct AppearanceColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    float alpha = 0.0f;

    constexpr AppearanceColour() = default;
    constexpr AppearanceColour(uint8_t r, uint8_t g, uint8_t b, float a) : red(r), green(g), blue(b), alpha(a) {}
};

#pragma once
// Five lines of help text, each a zero-terminated text of at most 127 characters.

struct ToolTipText {
    static constexpr int NUM_LINES = 5;
    static constexpr int LINE_SIZE = 128;
    char lines[NUM_LINES][LINE_SIZE];
};

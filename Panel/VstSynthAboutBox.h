#pragma once
// The lines of the credits dialogue and the help page it links to. One
// object serves every instance of the process.

#include "Editor/AboutBoxText.h"

class VstSynthAboutBox final : public AboutBoxText {
public:
    static constexpr int LINE_COUNT = 9;
    static constexpr const char* HELP_PAGE = "Docs+PNGs/quorin.html";

    // Built at the first call, destroyed at process exit.
    static VstSynthAboutBox& instance();

    const char* const* getLines() const override { return kLines; }
    int getLineCount() const override { return LINE_COUNT; }
    const char* getHelpPage() const override { return HELP_PAGE; }

private:
    VstSynthAboutBox() = default;

    static const char* const kLines[LINE_COUNT];
};

/*
 * Holds the fixed credits text and the single object that hands it out.
 */
#include "Panel/VstSynthAboutBox.h"

// Keep LINE_COUNT equal to the number of strings: with fewer strings the remaining entries would
// be null pointers.
const char* const VstSynthAboutBox::kLines[LINE_COUNT] = {
    "Quorin",
    "Version 1.0.2",
    "Copyright (c) 2026 Brevantic. All rights reserved.",
    "Sound engine, panel, presets and themes by the Brevantic team.",
    "Drawn with Cairo, FreeType and Fontconfig on X11.",
    "Presets and themes are read and written with yaml-cpp.",
    "Microtuning from a tuning master through the MTS-ESP client library.",
    "VST is a registered trademark of Steinberg Media Technologies GmbH.",
    "Thank you for playing Quorin.",
};

VstSynthAboutBox& VstSynthAboutBox::instance()
{
    static VstSynthAboutBox about;
    return about;
}

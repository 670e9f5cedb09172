// LeakSanitizer reads these from the executable itself, so no global
// environment is needed. Every test executable carries them: Xlib,
// fontconfig and cairo keep caches until the process ends, and so do amsynth
// and the GTK libraries it pulls in; none of it is ours to fix.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:FcPattern\n"
           "leak:FcFontMatch\n"
           "leak:libcairo\n"
           "leak:libfreetype\n"
           "leak:libpixman\n"
           "leak:amsynth_vst.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgtk-x11-2.0.so\n"
           "leak:libgdk-x11-2.0.so\n"
           "leak:libpango\n";
}

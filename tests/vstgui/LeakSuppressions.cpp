// LeakSanitizer reads these from the executable itself, so no global
// environment is needed.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:FcPattern\n"
           "leak:FcFontMatch\n"
           "leak:libcairo\n"
           "leak:libfreetype\n"
           "leak:libpixman\n";
}

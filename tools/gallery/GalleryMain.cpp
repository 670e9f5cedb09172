// control-gallery [output folder]: draws every control class in its states
// in each factory theme at the zoom factors 1.0 and 1.5, writes one PNG per
// class, theme and zoom below the folder (default "gallery"), and checks
// that every state's picture has more than one colour and that value 0 and
// value 1 look different. Exits with 1 when a check or a file fails.
//
// The program keeps its settings inside the output folder, so it never
// reads or writes the user's own.
#include "tools/gallery/GalleryRenderer.h"

#include "tools/gallery/GalleryThemes.h"

#include "Controls/GuiFontFamily.h"
#include "Editor/EditorFontSet.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr double ZOOMS[] = {1.0, 1.5};

std::string folderName(const std::string& themeName)
{
    std::string name;
    for (char c : themeName)
        name += (c == ' ' || c == '/') ? '-' : c;
    return name;
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const fs::path output = argc > 1 ? fs::path(argv[1]) : fs::path("gallery");
    Gallery::Themes themes(output.string());
    std::string problem;
    if (!themes.ready(problem)) {
        std::fprintf(stderr, "control-gallery: %s\n", problem.c_str());
        return 1;
    }

    EditorFontSet fonts(GUI_FONT_FAMILY);
    Gallery::Renderer renderer(themes.handler, fonts);
    int failures = 0;
    int pictures = 0;
    for (size_t theme = 0; theme < themes.count(); ++theme) {
        themes.select(theme);
        for (double zoom : ZOOMS) {
            fonts.setScale(float(zoom));
            char zoomName[16];
            std::snprintf(zoomName, sizeof zoomName, "zoom-%.1f", zoom);
            const fs::path folder = output / zoomName / folderName(themes.name(theme));
            std::error_code error;
            fs::create_directories(folder, error);
            for (const Gallery::Entry& entry : Gallery::galleryEntries()) {
                renderer.build(entry, zoom, themes.background());
                const fs::path file = folder / (std::string(entry.name) + ".png");
                if (!renderer.writePNG(file.string())) {
                    std::fprintf(stderr, "control-gallery: cannot write %s\n", file.c_str());
                    ++failures;
                }
                for (const std::string& found : renderer.check()) {
                    std::fprintf(stderr, "%s, %s, %s\n", themes.name(theme).c_str(), zoomName, found.c_str());
                    ++failures;
                }
                ++pictures;
            }
        }
    }
    std::printf("control-gallery: %d pictures of %zu control classes in %zu themes below %s, %d problems\n", pictures,
        Gallery::galleryEntries().size(), themes.count(), output.c_str(), failures);
    return failures == 0 ? 0 : 1;
}

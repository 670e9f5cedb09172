// The plug-in module finds its data beside its own file, wherever the host
// loads it from and through whatever link: presets laid beside a copy of the
// module are the ones it loads.

#include "Sdk/vst2/VstAbi.h"
#include "tests/Platform/TemporaryFolder.h"
#include "tests/Plugin/FakeHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace {

using EntryPoint = AEffect* (*)(audioMasterCallback);

const char* const PRESET = "---\n"
                           "Preset:\n"
                           "  product: Quorin\n"
                           "  version: 1.0.2\n"
                           "  format: 1\n"
                           "  name: Beside The Module\n"
                           "Params:\n"
                           "  Wave: 0.25\n";

std::string programName(AEffect* effect)
{
    char name[kVstMaxProgNameLen + 1] = {};
    effect->dispatcher(effect, effGetProgramName, 0, 0, name, 0);
    return name;
}

} // namespace

TEST(ModuleDataFolder, PresetsBesideTheLinkedModuleAreLoaded)
{
    unsetenv("QUORIN_DATA_FOLDER");
    TemporaryFolder settings;
    setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
    setenv("XDG_DATA_HOME", settings.path().c_str(), 1);

    TemporaryFolder install;
    install.write("Presets/Factory/Pads/Beside.yaml", PRESET);
    std::filesystem::copy_file(QUORIN_PLUGIN, install.file("Quorin.so"));
    // A host loading through a link (~/.vst/Quorin.so -> the real file) still
    // finds the data beside the real file.
    TemporaryFolder links;
    std::filesystem::create_symlink(install.file("Quorin.so"), links.file("Quorin.so"));

    void* library = dlopen(links.file("Quorin.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto entry = reinterpret_cast<EntryPoint>(dlsym(library, "VSTPluginMain"));
    ASSERT_NE(entry, nullptr);
    FakeHost host;
    AEffect* effect = entry(&FakeHost::callback);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(programName(effect), "Beside The Module");
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.25f);
    EXPECT_TRUE(std::filesystem::is_directory(settings.file("Brevantic/Quorin/Presets/User")));
    EXPECT_FALSE(std::filesystem::exists(install.file("Presets/User"))) << "the install folder may be read-only";
    EXPECT_FALSE(std::filesystem::exists(links.file("Presets")));
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
    dlclose(library);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
}

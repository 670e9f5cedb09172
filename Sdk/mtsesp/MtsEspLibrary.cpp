#include "Sdk/mtsesp/MtsEspLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

const MtsEspLibrary& MtsEspLibrary::instance() noexcept
{
    // Built on first use, which the initialiser below makes the loading of
    // our own library, and destroyed when it is unloaded.
    static const MtsEspLibrary library(chooseLibraryPath(secure_getenv(pathVariable)));
    return library;
}

namespace {
[[maybe_unused]] const bool s_loadedWithThisLibrary = (MtsEspLibrary::instance(), true);
} // namespace

std::string MtsEspLibrary::chooseLibraryPath(const char* overridePath)
{
    if (!overridePath)
        return officialPath;
    // A relative name would make dlopen search the library path.
    if (overridePath[0] != '/')
        return std::string();
    return overridePath;
}

MtsEspLibrary::MtsEspLibrary(const std::string& path) noexcept
{
    if (path.empty())
        return;
    try {
        m_path = path;
    } catch (...) {
        return;
    }
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        return;
    // Each symbol may be missing from an older library and is checked at every use.
    m_registerClient = lookUp<VoidFunction>("MTS_RegisterClient");
    m_deregisterClient = lookUp<VoidFunction>("MTS_DeregisterClient");
    m_hasMaster = lookUp<BoolFunction>("MTS_HasMaster");
    m_shouldFilterNote = lookUp<FilterFunction>("MTS_ShouldFilterNote");
    m_scaleName = lookUp<TextFunction>("MTS_GetScaleName");
    if (const auto table = lookUp<TableFunction>("MTS_GetTuningTable"))
        m_tuningTable = table();
}

MtsEspLibrary::~MtsEspLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

template <typename Function>
Function MtsEspLibrary::lookUp(const char* name) const noexcept
{
    return reinterpret_cast<Function>(dlsym(m_handle, name));
}

bool MtsEspLibrary::registerClient() const noexcept
{
    if (!m_registerClient)
        return false;
    m_registerClient();
    return true;
}

void MtsEspLibrary::deregisterClient() const noexcept
{
    if (m_deregisterClient)
        m_deregisterClient();
}

bool MtsEspLibrary::hasMaster() const noexcept
{
    return m_tuningTable && m_hasMaster && m_hasMaster();
}

bool MtsEspLibrary::shouldFilterNote(char midiNote, signed char midiChannel) const noexcept
{
    return m_shouldFilterNote && m_shouldFilterNote(char(midiNote & 127), midiChannel);
}

const char* MtsEspLibrary::scaleName() const noexcept
{
    return m_scaleName ? m_scaleName() : nullptr;
}

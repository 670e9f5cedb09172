#pragma once
// The test's side of the stand-in master library (TestMtsMaster.cpp): the
// very library the client loaded, reached through the same path.

#include "Sdk/mtsesp/MtsEspLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

class MtsTestMaster {
public:
    MtsTestMaster()
    {
        const char* path = std::getenv(MtsEspLibrary::pathVariable);
        // RTLD_NOLOAD gives a handle only if the library is already loaded, so a second copy with
        // separate state can't appear; the destructor's dlclose releases this reference.
        m_handle = path ? dlopen(path, RTLD_NOW | RTLD_NOLOAD) : nullptr;
        if (!m_handle)
            throw std::runtime_error("the test master library is not loaded");
        clientCount = lookUp<int (*)()>("TestMaster_ClientCount");
        setConnected = lookUp<void (*)(bool)>("TestMaster_SetConnected");
        reset = lookUp<void (*)()>("TestMaster_Reset");
        setFrequency = lookUp<void (*)(int, double)>("TestMaster_SetFrequency");
        setFiltered = lookUp<void (*)(int, bool)>("TestMaster_SetFiltered");
        setScaleName = lookUp<void (*)(const char*)>("TestMaster_SetScaleName");
    }
    ~MtsTestMaster() { dlclose(m_handle); }
    // A copy would close the same handle a second time.
    MtsTestMaster(const MtsTestMaster&) = delete;
    MtsTestMaster& operator=(const MtsTestMaster&) = delete;

    int (*clientCount)();
    void (*setConnected)(bool);
    void (*reset)();
    void (*setFrequency)(int, double);
    void (*setFiltered)(int, bool);
    void (*setScaleName)(const char*);

private:
    template <typename Function>
    Function lookUp(const char* name)
    {
        auto function = reinterpret_cast<Function>(dlsym(m_handle, name));
        if (!function)
            throw std::runtime_error(std::string("missing ") + name);
        return function;
    }

    void* m_handle;
};

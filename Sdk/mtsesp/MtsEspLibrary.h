#pragma once
#include <string>

// The MTS-ESP shared library (libMTS), through which a tuning master in the
// same host retunes every client. It is optional: when it is not installed
// every query falls back to 12-TET at 440 Hz.
//
// One object per process loads it when our library is loaded and frees it
// when our library is unloaded; after construction it never changes, so any
// number of engine instances on any threads may use it at once.
//
// Where it is looked for: "/usr/local/lib/libMTS.so", the one place the
// library is installed on Linux. The environment variable
// QUORIN_MTS_ESP_LIBRARY, when set, names another file instead (the tests
// point it at a master of their own); it must be an absolute path, and any
// other value, the empty one included, means "no library". It is ignored in
// set-user-ID and similar processes.
class MtsEspLibrary {
public:
    static constexpr const char* officialPath = "/usr/local/lib/libMTS.so";
    static constexpr const char* pathVariable = "QUORIN_MTS_ESP_LIBRARY";

    // The library of this process.
    static const MtsEspLibrary& instance() noexcept;
    // The file to load for a value of the environment variable (null when unset).
    static std::string chooseLibraryPath(const char* overridePath);

    // Opens the library at `path` and looks up what a client uses; an empty
    // path, a missing file or a file that is no library leaves it unloaded.
    explicit MtsEspLibrary(const std::string& path) noexcept;
    ~MtsEspLibrary();
    MtsEspLibrary(const MtsEspLibrary&) = delete;
    MtsEspLibrary& operator=(const MtsEspLibrary&) = delete;

    bool isLoaded() const noexcept { return m_handle != nullptr; }
    const std::string& path() const noexcept { return m_path; }

    // The library counts its clients; true when this one was counted.
    bool registerClient() const noexcept;
    void deregisterClient() const noexcept;

    // A master is connected and its tuning table is there.
    bool hasMaster() const noexcept;
    // The master's 128 frequencies in Hz, as the library gives them (unchecked);
    // null when there is no table.
    const double* tuningTable() const noexcept { return m_tuningTable; }
    bool shouldFilterNote(char midiNote, signed char midiChannel) const noexcept;
    // The master's scale name as the library gives it (unchecked, may be null).
    const char* scaleName() const noexcept;

private:
    using VoidFunction = void (*)();
    using BoolFunction = bool (*)();
    using FilterFunction = bool (*)(char, signed char);
    using TableFunction = const double* (*)();
    using TextFunction = const char* (*)();

    template <typename Function>
    Function lookUp(const char* name) const noexcept;

    std::string m_path;
    void* m_handle = nullptr;
    VoidFunction m_registerClient = nullptr;
    VoidFunction m_deregisterClient = nullptr;
    BoolFunction m_hasMaster = nullptr;
    FilterFunction m_shouldFilterNote = nullptr;
    TextFunction m_scaleName = nullptr;
    // Asked once at load, as the library keeps one table for the process.
    const double* m_tuningTable = nullptr;
};

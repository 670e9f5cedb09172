#pragma once
// The per-user store of typed values that outlives every instance and host.
// On this platform the key is a small file under $XDG_CONFIG_HOME/Brevantic/
// (else ~/.config/Brevantic/), named after the product. Every write replaces
// the file atomically under a file lock, so two hosts writing at once never
// tear it or lose each other's values; every read goes to the file, but a
// read of an unchanged file costs one stat().

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RegistryKey {
public:
    // The value types the settings use, with the numbers the registry gives them.
    enum ValueType : uint32_t { TYPE_STRING = 1, TYPE_BINARY = 3, TYPE_DWORD = 4 };

    explicit RegistryKey(const std::string& productName);

    // The registry read rules: a text value of at most 512 bytes, up to its
    // first zero byte; anything missing or longer gives the default.
    std::string readString(const std::string& name, const std::string& defaultValue) const;
    // Exactly four bytes, whatever the stored type; anything else gives the default.
    uint32_t readDword(const std::string& name, uint32_t defaultValue) const;
    float readFloat(const std::string& name, float defaultValue) const;

    // 0 on success, else an errno value; callers may ignore it.
    int writeValue(const std::string& name, const void* data, size_t size, ValueType type);

    const std::string& filePath() const { return m_filePath; }
    // The folder that holds every product's settings file.
    static std::string settingsFolder();

private:
    struct Value {
        uint32_t type = 0;
        std::vector<unsigned char> bytes;
    };
    using ValueMap = std::map<std::string, Value>;

    bool readValue(const std::string& name, Value& value) const;
    bool readFourBytes(const std::string& name, void* destination) const;
    static bool parse(const std::string& text, ValueMap& values);
    static std::string format(const ValueMap& values);

    std::string m_filePath;
    // Cache of the last file read, keyed by the file's identity and change time.
    mutable ValueMap m_cache;
    mutable bool m_cacheValid = false;
    mutable uint64_t m_cacheDevice = 0, m_cacheInode = 0, m_cacheSize = 0;
    mutable int64_t m_cacheTimeSeconds = 0, m_cacheTimeNanoseconds = 0;
};

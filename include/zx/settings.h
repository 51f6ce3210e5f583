#pragma once
// Reader of the game's data files: lines of name=value read from the virtual
// file system, looked up by exact name as text or number.

#include <string>
#include <string_view>
#include <unordered_map>

namespace Zx {

class Settings {
public:
    static const unsigned NAME_SIZE = 128;
    static const unsigned VALUE_SIZE = 256;

    struct Setting {
        char name[NAME_SIZE];
        char value[VALUE_SIZE];
        Setting* pNext;
    };

    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // 1 when the whole file was read; on a syntax error the settings read so
    // far stay and the result is 0.
    int load(const char* path);
    // The path of the last load, for the loaders' lines ("" before any).
    const char* getPath() const { return m_path.c_str(); }
    int setValue(const char* name, const char* value);

    // The pointer lives as long as this object.
    int getValue(const char* name, const char*& value) const;
    int getIntValue(const char* name, int& value) const;
    // A non-zero quiet makes a missing name fail without a message.
    int getUIntValue(const char* name, unsigned int& value, int quiet) const;
    int getFloatValue(const char* name, float& value) const;

private:
    const Setting* findSettingValue(const char* name) const;
    Setting* findSetting(const char* name) const;
    template <class T, class Convert>
    int convertValue(const char* name, T& value, int quiet, const char* kind, Convert convert) const;

    Setting* m_pHead;
    std::string m_path;
    // Every node by its name, so that reading a file and looking names up
    // cost time in proportion to the file, not to its square (the font data
    // holds thousands of names). The views point into the nodes.
    std::unordered_map<std::string_view, Setting*> m_index;
};

}  // namespace Zx

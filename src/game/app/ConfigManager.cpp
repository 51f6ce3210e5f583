// Debian ships SimpleIni split in two; compiling its template bodies here keeps
// the game free of the ICU-linked library.
#define SI_IMPLEMENTATION
#include "ConfigManager.h"

#include "zx/common.h"
#include "zx/file.h"
#include "zx/singleton.h"

#include <physfs.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace MyPsVitaGame {

ConfigManager* ConfigManager::s_pInstance = nullptr;
// SimpleIni's flags for UTF-8, multiple keys and multi-line values. With multiple keys off a name
// holds one value, so the setters replace the stored entry instead of adding a second.
ConfigManager::IniDocument ConfigManager::ini(false, false, false);
ConfigManager::KeyMap ConfigManager::m_defaultMapping;

namespace {
const char* const FILE_NAME = "tarvenix.ini";
const char* const VIDEO = "Video Settings";
const char* const SOUND = "Sound Settings";
const char* const KEYBOARD = "Keyboard Settings";
const char* const LANGUAGE = "Language Settings";
const char* const RENDERER = "Renderer";

const long MAX_PIXELS = 16384;

struct KeyBinding {
    Zx::InputManager::Button button;
    const char* key;
    SDL_Scancode scancode;
};

// The one list behind the default mapping, getKeySettings and setKeySettings, so a new button
// needs just a row here. The key strings are the names in the saved file; renaming one loses the
// player's binding for it.
const KeyBinding KEY_TABLE[] = {
    {Zx::InputManager::BUTTON_UP, "BTN_UP", SDL_SCANCODE_W},
    {Zx::InputManager::BUTTON_DOWN, "BTN_DOWN", SDL_SCANCODE_S},
    {Zx::InputManager::BUTTON_LEFT, "BTN_LEFT", SDL_SCANCODE_A},
    {Zx::InputManager::BUTTON_RIGHT, "BTN_RIGHT", SDL_SCANCODE_D},
    {Zx::InputManager::BUTTON_CROSS, "BTN_CROSS", SDL_SCANCODE_DOWN},
    {Zx::InputManager::BUTTON_L, "BTN_L", SDL_SCANCODE_LEFT},
    {Zx::InputManager::BUTTON_R, "BTN_R", SDL_SCANCODE_RIGHT},
    {Zx::InputManager::BUTTON_RESTART, "BTN_RESTART", SDL_SCANCODE_R},
};

enum ValueKind { KIND_INT, KIND_FLOAT, KIND_BOOL };

// What a readable value must look like; anything else falls back to the default.
struct ValueRule {
    const char* section;
    const char* key;
    ValueKind kind;
    // Both limits are inclusive; KIND_BOOL ignores them.
    double min;
    double max;
};

// A key without a row here reaches its getter unchecked. The keyboard names have none:
// getKeySettings turns them into scancodes itself.
const ValueRule VALUE_RULES[] = {
    {VIDEO, "Width", KIND_INT, 0, MAX_PIXELS},
    {VIDEO, "Height", KIND_INT, 0, MAX_PIXELS},
    {VIDEO, "Fullscreen", KIND_BOOL, 0, 0},
    {SOUND, "Music", KIND_FLOAT, 0.0, 1.0},
    {SOUND, "SFX", KIND_FLOAT, 0.0, 1.0},
    {LANGUAGE, "ActiveLanguage", KIND_INT, 0, 4},
    {LANGUAGE, "DefaultToSystemLanguage", KIND_BOOL, 0, 0},
    {RENDERER, "FBOWidth", KIND_INT, 0, MAX_PIXELS},
    {RENDERER, "FBOHeight", KIND_INT, 0, MAX_PIXELS},
    {RENDERER, "EnableFBO", KIND_BOOL, 0, 0},
    {RENDERER, "Resizable", KIND_BOOL, 0, 0},
    {RENDERER, "ShowStats", KIND_BOOL, 0, 0},
};

// text must be the non-null value stored under the rule's own section and key, since the boolean
// case asks the document again instead of reading text.
bool isValid(const ValueRule& rule, const char* text)
{
    // For example, "yes" gives true both times and is valid, while "maybe" gives true and then
    // false, so it is dropped.
    if (rule.kind == KIND_BOOL) {
        // Recognised exactly when the answer does not depend on the default.
        return ConfigManager::ini.GetBoolValue(rule.section, rule.key, true) ==
               ConfigManager::ini.GetBoolValue(rule.section, rule.key, false);
    }
    // Without this an empty number would pass as 0, as strtol and strtod convert nothing and leave
    // end on the terminating NUL.
    if (!*text)
        return false;
    char* end = nullptr;
    double value = 0.0;
    if (rule.kind == KIND_INT) {
        // strtol leaves errno alone on success, so an ERANGE from an earlier call would otherwise
        // reject a good number.
        errno = 0;
        const long n = strtol(text, &end, 10);
        if (errno == ERANGE)
            return false;
        value = (double)n;
    } else {
        value = strtod(text, &end);
    }
    // The whole text must be a number: "800px" stops at the p and is refused.
    if (*end != '\0')
        return false;
    // strtod also accepts "inf" and "nan", which isfinite turns away.
    return std::isfinite(value) && value >= rule.min && value <= rule.max;
}

// Drops every readable value that does not parse or is out of range, so the
// getters answer with their defaults.
void dropInvalidValues()
{
    for (const ValueRule& rule : VALUE_RULES) {
        const char* text = ConfigManager::ini.GetValue(rule.section, rule.key, nullptr);
        if (!text || isValid(rule, text))
            continue;
        fprintf(stderr, "Invalid value \"%s\" for %s in [%s] of %s, using the default\n", text, rule.key,
                rule.section, FILE_NAME);
        // text points into the document, so it is printed before its entry is deleted. The next
        // save then leaves the key out, unless a setter has stored it again.
        ConfigManager::ini.Delete(rule.section, rule.key);
    }
}

// A missing, oversized or unreadable file still counts as success and leaves the document empty,
// so every getter answers with its default. Only data that SimpleIni refuses gives false, which
// makes initialize fail.
bool loadDocument()
{
    ConfigManager::ini.Reset();
    // A first start has no file; that is not an error worth a line.
    if (!PHYSFS_isInit() || !PHYSFS_exists(FILE_NAME))
        return true;

    Zx::File file(FILE_NAME, Zx::File::MODE_READ);
    if (!file.isOpened())
        return true;
    unsigned long long size = 0;
    if (!file.getSize(size)) {
        fprintf(stderr, "Cannot read the size of %s, using the default settings\n", FILE_NAME);
        return true;
    }
    // Checked before the buffer is allocated, so a huge file costs no memory; a file of exactly
    // the limit is still read.
    if (size > ConfigManager::MAX_FILE_SIZE) {
        fprintf(stderr, "%s is too large (%llu bytes), using the default settings\n", FILE_NAME, size);
        return true;
    }
    std::vector<char> bytes((size_t)size);
    if (size && !file.readN(bytes.data(), size)) {
        fprintf(stderr, "Cannot read %s, using the default settings\n", FILE_NAME);
        return true;
    }
    // SimpleIni stops at the first NUL byte; what follows it in a damaged
    // file is still worth reading.
    std::replace(bytes.begin(), bytes.end(), '\0', '\n');
    const SI_Error rc = ConfigManager::ini.LoadData(bytes.data(), bytes.size());
    if (rc < 0) {
        ConfigManager::ini.Reset();
        return false;
    }
    dropInvalidValues();
    return true;
}

// The result tells whether the values were stored in memory, not whether the file was written.
// Callers chain their Set calls with &&, so the first failure skips the rest and the save, but
// values already set stay. SimpleIni's errors are negative and its inserted and updated codes
// positive, hence their tests for >= 0.
int storeAndSave(bool stored)
{
    if (!stored)
        return 0;
    ConfigManager::saveSettings();
    return 1;
}
}  // namespace

int ConfigManager::initialize()
{
    // With an instance already there this gives 1 without reading the file again, so changed
    // settings are not lost.
    return Zx::createSingleton(s_pInstance, [] { return new ConfigManager(); }, &ConfigManager::initializeInternal,
                               &ConfigManager::shutdown)
               ? 1
               : 0;
}

int ConfigManager::initializeInternal()
{
    m_defaultMapping.clear();
    for (const KeyBinding& binding : KEY_TABLE)
        m_defaultMapping[binding.button] = binding.scancode;
    return loadDocument() ? 1 : 0;
}

// Must run while PhysicsFS is still up, as saveSettings gives up without it. The document is
// static and outlives the instance, so the getters go on answering.
void ConfigManager::shutdown()
{
    saveSettings();
    delete s_pInstance;
    s_pInstance = nullptr;
}

int ConfigManager::saveSettings()
{
    // The whole document is written, so sections and keys from the file that the game does not use
    // are kept.
    std::string text;
    if (ini.Save(text) < 0)
        return 0;
    // Without a write folder the start-up already said saving is off; the
    // settings live in memory and each change need not say it again.
    if (!PHYSFS_isInit() || !PHYSFS_getWriteDir())
        return 0;
    // Never rewritten in place: a kill mid-write would leave an empty file
    // and every binding lost.
    std::string error;
    if (Zx::writeFileReplacing(FILE_NAME, text.data(), text.size(), error) != Zx::WRITE_DONE) {
        fprintf(stderr, "Cannot write %s (%s)\n", FILE_NAME, error.c_str());
        return 0;
    }
    return 1;
}

// A size of 0 can mean no entry, a dropped one or a stored 0, which the rules allow.
void ConfigManager::getVideoSettings(int& width, int& height, int& fullscreen)
{
    width = (int)ini.GetLongValue(VIDEO, "Width", 0);
    height = (int)ini.GetLongValue(VIDEO, "Height", 0);
    fullscreen = ini.GetBoolValue(VIDEO, "Fullscreen", false) ? 1 : 0;
}

int ConfigManager::setVideoSettings(int width, int height, int fullscreen)
{
    return storeAndSave(ini.SetLongValue(VIDEO, "Width", width) >= 0 &&
                        ini.SetLongValue(VIDEO, "Height", height) >= 0 &&
                        ini.SetBoolValue(VIDEO, "Fullscreen", fullscreen != 0) >= 0);
}

void ConfigManager::getSoundSettings(float& music, float& sfx)
{
    music = (float)ini.GetDoubleValue(SOUND, "Music", 0.3);
    sfx = (float)ini.GetDoubleValue(SOUND, "SFX", 0.8);
}

// Callers must keep both within 0 to 1: a volume of 1.5 would hold for this run, but the next load
// drops it and the default returns.
int ConfigManager::setSoundSettings(float music, float sfx)
{
    return storeAndSave(ini.SetDoubleValue(SOUND, "Music", music) >= 0 &&
                        ini.SetDoubleValue(SOUND, "SFX", sfx) >= 0);
}

void ConfigManager::getKeySettings(KeyMap& keys)
{
    keys.clear();
    for (const KeyBinding& binding : KEY_TABLE) {
        // Bindings are kept as SDL key names. With no BTN_CROSS entry the default goes out as
        // "Down" and comes back as SDL_SCANCODE_DOWN; a name SDL does not know gives
        // SDL_SCANCODE_UNKNOWN, not the default.
        const char* name = ini.GetValue(KEYBOARD, binding.key, SDL_GetScancodeName(binding.scancode));
        keys[binding.button] = SDL_GetScancodeFromName(name);
    }
}

// Every button in the table is written: one missing from keys goes back to its default, and a
// button outside the table is ignored. The file is saved once, after the loop, and the result is 1
// even when that fails.
int ConfigManager::setKeySettings(const KeyMap& keys)
{
    for (const KeyBinding& binding : KEY_TABLE) {
        const auto it = keys.find(binding.button);
        const SDL_Scancode code = it != keys.end() ? it->second : binding.scancode;
        ini.SetValue(KEYBOARD, binding.key, SDL_GetScancodeName(code));
    }
    saveSettings();
    return 1;
}

void ConfigManager::getLanguageSettings(unsigned& language, int& useSystemLanguage)
{
    // The cast cannot meet a negative number from the file, as loading drops anything outside 0 to
    // 4.
    language = (unsigned)ini.GetLongValue(LANGUAGE, "ActiveLanguage", 1);
    useSystemLanguage = ini.GetBoolValue(LANGUAGE, "DefaultToSystemLanguage", true) ? 1 : 0;
}

int ConfigManager::setLanguageSettings(unsigned language, int useSystemLanguage)
{
    return storeAndSave(ini.SetLongValue(LANGUAGE, "ActiveLanguage", (long)language) >= 0 &&
                        ini.SetBoolValue(LANGUAGE, "DefaultToSystemLanguage", useSystemLanguage != 0) >= 0);
}

void ConfigManager::getFBOSize(int& width, int& height)
{
    width = (int)ini.GetLongValue(RENDERER, "FBOWidth", 0);
    height = (int)ini.GetLongValue(RENDERER, "FBOHeight", 0);
}

// On unless the file says otherwise, unlike the two switches below, which default to off.
int ConfigManager::isFBOEnabled() { return ini.GetBoolValue(RENDERER, "EnableFBO", true) ? 1 : 0; }

int ConfigManager::isResizingEnabled() { return ini.GetBoolValue(RENDERER, "Resizable", false) ? 1 : 0; }

int ConfigManager::doShowRenderStats() { return ini.GetBoolValue(RENDERER, "ShowStats", false) ? 1 : 0; }

}  // namespace MyPsVitaGame

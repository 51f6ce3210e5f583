#pragma once
// The user's settings file "tarvenix.ini" in the per-user folder, held in
// memory as one INI document; every setter writes the whole file.

#include <SDL.h>

// Single-byte text only: the wide-character converters are not needed.
#ifndef SI_NO_CONVERSION
#define SI_NO_CONVERSION
#endif
#include <SimpleIni.h>

#include <map>

#include "zx/input_manager.h"

namespace MyPsVitaGame {

class ConfigManager {
public:
    typedef CSimpleIniTempl<char, SI_GenericNoCase<char>, SI_ConvertA<char> > IniDocument;
    typedef std::map<Zx::InputManager::Button, SDL_Scancode> KeyMap;

    // Largest settings file read; anything bigger is not a settings file.
    static const unsigned long long MAX_FILE_SIZE = 64 * 1024;

    static int initialize();
    static ConfigManager* instance() { return s_pInstance; }
    static void shutdown();

    static int saveSettings();

    static void getVideoSettings(int& width, int& height, int& fullscreen);
    static int setVideoSettings(int width, int height, int fullscreen);
    static void getSoundSettings(float& music, float& sfx);
    static int setSoundSettings(float music, float sfx);
    static void getKeySettings(KeyMap& keys);
    static int setKeySettings(const KeyMap& keys);
    static void getLanguageSettings(unsigned& language, int& useSystemLanguage);
    static int setLanguageSettings(unsigned language, int useSystemLanguage);

    static void getFBOSize(int& width, int& height);
    static int isFBOEnabled();
    static int isResizingEnabled();
    static int doShowRenderStats();
    static int unlockAll() { return 0; }

    static IniDocument ini;
    static KeyMap m_defaultMapping;

private:
    ConfigManager() = default;
    ~ConfigManager() = default;

    int initializeInternal();

    static ConfigManager* s_pInstance;
};

}  // namespace MyPsVitaGame

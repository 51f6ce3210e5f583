#pragma once
// The registry of loaded content (sprite sheets, backgrounds, tile sheets,
// level blocks, fonts, animations, tricks, levels, spots and tutorial
// levels, each by index), the key icons patched into sprite sheets, and the
// mount of the virtual file system every reader depends on.

#include <picojson.h>

#include <vector>

#include "zx/input_manager.h"

struct SDL_Surface;

namespace Zx {
class Bitmap;
class BitmapFont;
class Settings;
class Spritesheet;
class Tilesheet;
class TiledBlock;
}  // namespace Zx

namespace MyPsVitaGame {

class Animation;
class LevelInfo;
class PlayerTrick;

class GameData {
public:
    static const unsigned FONT_COUNT = 2;
    static const unsigned TILESHEET_COUNT = 5;
    static const unsigned FLAT_COUNT = 145;
    static const unsigned SPRITESHEET_COUNT = 138;
    static const unsigned BACKGROUND_THEME_COUNT = 5;
    static const unsigned BACKGROUND_LAYERS = 6;
    static const unsigned ANIMATION_COUNT = 73;
    static const unsigned TRICK_COUNT = 52;
    static const unsigned LEVEL_COUNT = 51;  // slot 0 is the stretch before a run
    static const unsigned TUTORIAL_LEVEL_COUNT = 8;
    static const unsigned KEY_ICON_COUNT = 15;  // button bits up to restart
    static const unsigned FONT_COLORS = 8;

    // Ids are table indexes.
    enum Spritesheets : unsigned {};
    enum Tilesheets : unsigned {};
    enum FlatBlocks : unsigned {};
    enum Font : unsigned {};
    enum AnimationName : unsigned {};
    enum TricksNames : unsigned {};

    // The level of the daily challenge, by days since launch modulo 51.
    static const int DAILY_GRIND_LEVEL_INDEXES[51];

    // Mounts the content package and the per-user folder; the result is that
    // of the last mount (the working directory's package).
    static int initializeFilesystem();

    // Test seam: where the program's own package is looked for instead of the
    // executable's directory (null goes back to the executable's directory).
    static void overrideProgramDirectory(const char* dir);

    static int initialize();
    static GameData* instance() { return s_pInstance; }
    static void shutdown();

    int loadFirstBatch();
    int loadSecondBatch();
    int loadThirdBatch();
    int loadFourthBatch();

    Zx::Spritesheet* getSpritesheet(Spritesheets id) const;
    Zx::Bitmap* getBackground(unsigned int index) const;
    Zx::Tilesheet* getTilesheet(Tilesheets id) const;
    Zx::TiledBlock* getFlatBlock(FlatBlocks id) const;
    Zx::BitmapFont* getFont(Font id) const;
    Animation* getAnimation(unsigned int id);
    PlayerTrick* getTricks(unsigned int id);
    LevelInfo* getLevel(unsigned int n);
    LevelInfo* getSpot(unsigned int n);
    LevelInfo* getTutorialLevel(unsigned int n);

    Zx::Bitmap* getKeyIcon(Zx::InputManager::Button button);
    // After a key binding changed: the icons show the new keys.
    void updateKeyIcons();
    // When the key bindings screen is left: the patched sheets as well.
    void updatePatchedBitmaps();

private:
    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    int initializeInternal();
    void shutdownInternal();

    int loadSpritesheetData(const Zx::Settings& settings);
    int loadTilesheetData(const Zx::Settings& settings);
    int loadBackgroundData(const Zx::Settings& settings);
    int loadFontData(const Zx::Settings& settings);
    int loadBlockData(const Zx::Settings& settings);
    int loadLevelData(const Zx::Settings& settings, LevelInfo** table, unsigned capacity, bool spots);
    int loadAnimationData(const Zx::Settings& settings);
    int loadTrickData(const Zx::Settings& settings);
    void checkBlockTiles() const;

    int loadKeyIcons();
    void generatePatchTiles();
    void freePatchTiles();
    int loadSpritesheetPatchConfig();

    Zx::BitmapFont* m_fonts[FONT_COUNT];
    Zx::Tilesheet* m_tilesheets[TILESHEET_COUNT];
    Zx::TiledBlock* m_flatBlocks[FLAT_COUNT];
    Zx::Spritesheet* m_spritesheets[SPRITESHEET_COUNT];
    Zx::Bitmap* m_backgrounds[BACKGROUND_THEME_COUNT * BACKGROUND_LAYERS];
    Animation* m_animations[ANIMATION_COUNT];
    PlayerTrick* m_tricks[TRICK_COUNT];
    LevelInfo* m_levels[LEVEL_COUNT];
    LevelInfo* m_spots[LEVEL_COUNT];
    LevelInfo* m_tutorialLevels[TUTORIAL_LEVEL_COUNT];
    picojson::value m_spritesheetPatchConfig;
    std::vector<SDL_Surface*> m_patchTiles;
    std::vector<Zx::Bitmap*> m_keyIcons;
    SDL_Surface* m_pKeyIconSheet;

    static GameData* s_pInstance;
};

}  // namespace MyPsVitaGame

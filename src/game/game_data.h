#pragma once
// The registry of loaded content, and the mount of the virtual file system it
// and every other reader depend on.

namespace MyPsVitaGame {

class GameData {
public:
    // Mounts the content package and the per-user folder; the result is that
    // of the last mount (the working directory's package).
    static int initializeFilesystem();

    // Test seam: where the program's own package is looked for instead of the
    // executable's directory (null goes back to the executable's directory).
    static void overrideProgramDirectory(const char* dir);

    static int initialize();
    static GameData* instance() { return s_pInstance; }
    static void shutdown();

private:
    GameData() = default;
    ~GameData() = default;

    int initializeInternal();

    static GameData* s_pInstance;
};

}  // namespace MyPsVitaGame

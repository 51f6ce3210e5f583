#pragma once
// Reading the generated content package (build/pak0.pak) in tests, through
// the game's own readers: the package mounted with PhysicsFS, data files
// through Zx::Settings (no error line allowed), files through Zx::File and
// images decoded by SDL_image as RGBA.

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <physfs.h>

#include <cstdio>
#include <memory>
#include <string>

#include "test_support.h"
#include "zx/file.h"
#include "zx/settings.h"

namespace ContentPackageReader {

inline std::string packagePath() { return TestSupport::buildDir() + "/pak0.pak"; }

// Mounts the package for the life of the object.
class Mount {
public:
    Mount() {
        if (!TestSupport::fileExists(packagePath())) {
            ADD_FAILURE() << "build the package first: " << packagePath();
            return;
        }
        EXPECT_NE(PHYSFS_init("content_package_test"), 0);
        m_ok = PHYSFS_mount(packagePath().c_str(), nullptr, 1) != 0;
        EXPECT_TRUE(m_ok) << packagePath();
    }
    ~Mount() {
        if (PHYSFS_isInit()) PHYSFS_deinit();
    }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

// A test whose every case runs with the package mounted.
class MountedPackage : public ::testing::Test {
protected:
    void SetUp() override {
        m_mount = std::make_unique<Mount>();
        ASSERT_TRUE(m_mount->ok());
    }
    void TearDown() override { m_mount.reset(); }

private:
    std::unique_ptr<Mount> m_mount;
};

// A data file through Zx::Settings, which must load it whole and silently.
inline std::unique_ptr<Zx::Settings> load(const char* path) {
    auto settings = std::make_unique<Zx::Settings>();
    testing::internal::CaptureStderr();
    int ok = settings->load(path);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok, 1) << path << ": " << err;
    EXPECT_EQ(err, "") << path;
    return settings;
}

inline std::string textValue(const Zx::Settings& s, const std::string& key) {
    const char* v = nullptr;
    EXPECT_EQ(s.getValue(key.c_str(), v), 1) << key;
    return v ? v : "";
}
inline unsigned uintValue(const Zx::Settings& s, const std::string& key) {
    unsigned v = 0;
    EXPECT_EQ(s.getUIntValue(key.c_str(), v, 0), 1) << key;
    return v;
}
inline int intValue(const Zx::Settings& s, const std::string& key) {
    int v = 0;
    EXPECT_EQ(s.getIntValue(key.c_str(), v), 1) << key;
    return v;
}

// The whole file, opened as the game opens it (prefix, case and .gxt rules).
inline std::string read(const std::string& virtualPath) {
    Zx::File file;
    testing::internal::CaptureStderr();
    int opened = file.open(virtualPath.c_str(), Zx::File::MODE_READ);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(opened, 1) << virtualPath << ": " << err;
    if (!opened) return "";
    unsigned long long size = 0;
    file.getSize(size);
    std::string bytes(size, '\0');
    if (size) {
        EXPECT_EQ(file.read(&bytes[0], size), size) << virtualPath;
    }
    return bytes;
}

// The key of entry n of a numbered list, as in "background.%02u.filename".
inline std::string numberedKey(const char* format, unsigned n) {
    char key[128];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

// The path gamedata.ini gives sprite sheet `id`.
inline std::string sheetPath(const Zx::Settings& gameData, unsigned id) {
    return textValue(gameData, numberedKey("spritesheets.%02u.path", id));
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// An image decoded to RGBA bytes in memory order R, G, B, A; null (and a
// failure) when it is missing or not decodable.
inline Surface image(const std::string& virtualPath) {
    std::string bytes = read(virtualPath);
    SDL_Surface* raw = nullptr;
    if (!bytes.empty()) {
        SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (decoded) {
            raw = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(decoded);
        }
    }
    EXPECT_NE(raw, nullptr) << virtualPath << " is not a decodable image";
    return Surface(raw, SDL_FreeSurface);
}

inline uint8_t alphaAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

}  // namespace ContentPackageReader

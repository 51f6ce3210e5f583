#pragma once
// Shared machinery of the fuzz targets: a folder mounted in front of the
// package whose files an input replaces, and a check that aborts (which
// libFuzzer reports like a crash) when an input breaks a property.

#include <physfs.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "test_support.h"

namespace FuzzSupport {

#define FUZZ_CHECK(condition)                                                                \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            abort();                                                                         \
        }                                                                                    \
    } while (0)

inline std::string bytesOf(const uint8_t* data, size_t size) { return std::string((const char*)data, size); }

// The game's own lines would drown the fuzzer's; FUZZ_VERBOSE keeps them.
inline void quiet()
{
    if (!getenv("FUZZ_VERBOSE") && !freopen("/dev/null", "w", stdout))
        perror("stdout");
}

// A folder searched before everything already mounted.
class FrontFolder {
public:
    FrontFolder() { PHYSFS_mount(m_dir.path().c_str(), nullptr, 0); }
    // Writes bytes under the package name (lower case, as the game opens it).
    void put(const std::string& name, const std::string& bytes) const
    {
        const std::string path = m_dir.path() + "/" + name;
        for (size_t i = m_dir.path().size() + 1; i < path.size(); ++i)
            if (path[i] == '/')
                mkdir(path.substr(0, i).c_str(), 0700);
        TestSupport::writeFile(path, bytes);
    }

private:
    TestSupport::TempDir m_dir;
};

// The game's mount in a private HOME, made on first use and kept for the run.
inline const TestSupport::MountedFileSystem& mounted()
{
    static TestSupport::MountedFileSystem* s_fs = new TestSupport::MountedFileSystem();
    return *s_fs;
}

// A front folder over mounted().
inline const FrontFolder& files()
{
    mounted();
    static FrontFolder* s_front = new FrontFolder();
    return *s_front;
}

}  // namespace FuzzSupport

#include "content_fixture.h"

namespace FuzzSupport {

// The registry loaded from the fixture package under a running renderer,
// with a front folder for the files an input replaces.
class Registry {
public:
    Registry()
    {
        if (!m_registry.mount(ContentFixture::standard()) || m_registry.loadUpTo(4) != 1) {
            fprintf(stderr, "The fuzz registry did not load\n");
            abort();
        }
        m_front = new FrontFolder();
    }
    MyPsVitaGame::GameData* data() const { return m_registry.data(); }
    const FrontFolder& front() const { return *m_front; }

private:
    ContentFixture::LoadedRegistry m_registry;
    FrontFolder* m_front;
};

// The registry, made on first use and kept for the run.
inline Registry& registry()
{
    static Registry* s_registry = new Registry();
    return *s_registry;
}

}  // namespace FuzzSupport

// Whole start-up (engine, registry, splashes skipped, the five loading steps)
// until the menu state, against reading and decoding the package's PNG and
// Ogg files alone. Run under a display: xvfb-run -a build/bench/load_bench
// [package directory]; the package is build/pak0.pak unless given.

#include <SDL.h>
#include <SDL_image.h>
#include <physfs.h>
#include <stdlib.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AppStateLoading.h"
#include "AppStateManager.h"
#include "application.h"
#include "game_data.h"
#include "zx/file.h"
#include "zx/file_rwops.h"

using namespace MyPsVitaGame;

namespace {

typedef std::chrono::steady_clock BenchClock;

double secondsSince(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

bool endsWith(const std::string& s, const char* tail)
{
    const size_t n = strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

void collect(const std::string& dir, std::vector<std::string>& out)
{
    char** names = PHYSFS_enumerateFiles(dir.c_str());
    for (char** p = names; p && *p; ++p) {
        const std::string path = dir.empty() ? *p : dir + "/" + *p;
        PHYSFS_Stat st;
        if (!PHYSFS_stat(path.c_str(), &st))
            continue;
        if (st.filetype == PHYSFS_FILETYPE_DIRECTORY)
            collect(path, out);
        else if (endsWith(path, ".png") || endsWith(path, ".ogg"))
            out.push_back(path);
    }
    PHYSFS_freeList(names);
}

size_t rwRead(void* buffer, size_t size, size_t count, void* source)
{
    return SDL_RWread((SDL_RWops*)source, buffer, size, count);
}

int rwSeek(void* source, ogg_int64_t offset, int whence)
{
    return SDL_RWseek((SDL_RWops*)source, offset, whence) < 0 ? -1 : 0;
}

long rwTell(void* source)
{
    return (long)SDL_RWtell((SDL_RWops*)source);
}

// Decodes one file whole; false when it does not decode.
bool decode(const std::string& path, size_t& bytes)
{
    Zx::File file;
    if (!file.open(path.c_str(), Zx::File::MODE_READ))
        return false;
    SDL_RWops* stream = RWfromFile(&file, 0);
    if (!stream)
        return false;
    bool ok = false;
    if (endsWith(path, ".png")) {
        if (SDL_Surface* surface = IMG_LoadPNG_RW(stream)) {
            bytes += (size_t)surface->pitch * (size_t)surface->h;
            SDL_FreeSurface(surface);
            ok = true;
        }
    } else {
        OggVorbis_File vf;
        ov_callbacks callbacks = {rwRead, rwSeek, nullptr, rwTell};
        if (ov_open_callbacks(stream, &vf, nullptr, 0, callbacks) == 0) {
            char pcm[16384];
            int section = 0;
            long got;
            while ((got = ov_read(&vf, pcm, sizeof(pcm), 0, 2, 1, &section)) > 0)
                bytes += (size_t)got;
            ov_clear(&vf);
            ok = true;
        }
    }
    SDL_FreeRW(stream);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string packageDir = argc > 1 ? argv[1] : TARVENIX_BUILD_DIR;
    char home[] = "/tmp/tarvenix-bench-XXXXXX";
    if (!mkdtemp(home)) {
        fprintf(stderr, "Cannot make a temporary home\n");
        return 1;
    }
    setenv("HOME", home, 1);
    GameData::overrideProgramDirectory(packageDir.c_str());

    // 1. The whole load, as the program runs it.
    const BenchClock::time_point loadStart = BenchClock::now();
    if (!Application::initialize()) {
        fprintf(stderr, "The application did not start\n");
        return 1;
    }
    int frames = 0;
    Application* app = Application::instance();
    while (AppStateManager::getActiveStateIndex() == AppStateManager::STATE_LOADING && frames < 10000) {
        AppStateLoading::instance()->setSkipSplash();
        app->runLoopIteration();
        ++frames;
    }
    const double loadSeconds = secondsSince(loadStart);
    const bool reachedMenu = AppStateManager::getActiveStateIndex() == AppStateManager::STATE_MENU;

    // 2. The package's pictures and sounds alone, read and decoded.
    std::vector<std::string> files;
    collect("", files);
    size_t decodedBytes = 0;
    int failed = 0;
    const BenchClock::time_point decodeStart = BenchClock::now();
    for (const std::string& path : files)
        failed += decode(path, decodedBytes) ? 0 : 1;
    const double decodeSeconds = secondsSince(decodeStart);

    printf("\nLoad to the menu state: %.3f s in %d frames%s\n", loadSeconds, frames,
           reachedMenu ? "" : " (the menu state was not reached)");
    printf("Read and decode %zu PNG and Ogg files alone: %.3f s (%.1f MB decoded, %d failed)\n", files.size(),
           decodeSeconds, (double)decodedBytes / 1e6, failed);
    printf("Ratio load / decode: %.2f\n", decodeSeconds > 0.0 ? loadSeconds / decodeSeconds : 0.0);
    fflush(stdout);
    // Leave without the shutdown path: nothing of it is measured.
    _exit(reachedMenu ? 0 : 1);
}

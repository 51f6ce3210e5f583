// Whole start-up (engine, registry, splashes skipped, the five loading steps)
// until the menu state, against reading and decoding the same PNG and Ogg
// files alone: every one the load opened, recorded by wrapping the file
// system's open call at link time. Run under a display:
// xvfb-run -a build/bench/load_bench [package directory]; the package is
// build/pak0.pak unless given.

#include <SDL.h>
#include <SDL_image.h>
#include <physfs.h>
#include <stdlib.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/AppStateManager.h"
#include "app/application.h"
#include "data/game_data.h"
#include "states/AppStateLoading.h"
#include "zx/file.h"
#include "zx/file_rwops.h"

using namespace MyPsVitaGame;

namespace {

typedef std::chrono::steady_clock BenchClock;

// The pictures and sounds opened while recording, in the order first opened.
bool s_recording = false;
std::vector<std::string> s_opened;
std::set<std::string> s_seen;
int s_opens = 0;  // of those, counting repeats

double secondsSince(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

bool endsWith(const std::string& s, const char* tail)
{
    const size_t n = strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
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

// Every read-open of the game's code comes here first (-Wl,--wrap).
extern "C" PHYSFS_File* __real_PHYSFS_openRead(const char* name);
extern "C" PHYSFS_File* __wrap_PHYSFS_openRead(const char* name)
{
    PHYSFS_File* file = __real_PHYSFS_openRead(name);
    if (s_recording && file && name) {
        const std::string path = name;
        if (endsWith(path, ".png") || endsWith(path, ".ogg")) {
            ++s_opens;
            if (s_seen.insert(path).second)
                s_opened.push_back(path);
        }
    }
    return file;
}

int main(int argc, char** argv)
{
    const std::string packageDir = argc > 1 ? argv[1] : TARVENIX_BUILD_DIR;
    char home[] = "/tmp/tarvenix-bench-XXXXXX";
    if (!mkdtemp(home)) {
        fprintf(stderr, "Cannot make a temporary home\n");
        return 1;
    }
    setenv("HOME", home, 1);
    // Without a sound card the sound table (and its Ogg files) would not load.
    setenv("ALSOFT_DRIVERS", "null", 0);
    GameData::overrideProgramDirectory(packageDir.c_str());

    // 1. The whole load, as the program runs it.
    s_recording = true;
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
    s_recording = false;
    const bool reachedMenu = AppStateManager::getActiveStateIndex() == AppStateManager::STATE_MENU;

    // 2. The same pictures and sounds alone, read and decoded.
    size_t decodedBytes = 0;
    int failed = 0;
    int sounds = 0;
    const BenchClock::time_point decodeStart = BenchClock::now();
    for (const std::string& path : s_opened) {
        failed += decode(path, decodedBytes) ? 0 : 1;
        sounds += endsWith(path, ".ogg") ? 1 : 0;
    }
    const double decodeSeconds = secondsSince(decodeStart);

    printf("\nLoad to the menu state: %.3f s in %d frames, %d opens of PNG and Ogg files%s\n", loadSeconds, frames,
           s_opens, reachedMenu ? "" : " (the menu state was not reached)");
    printf("Read and decode the same %zu PNG and %d Ogg files alone: %.3f s (%.1f MB decoded, %d failed)\n",
           s_opened.size() - (size_t)sounds, sounds, decodeSeconds, (double)decodedBytes / 1e6, failed);
    printf("Ratio load / decode: %.2f\n", decodeSeconds > 0.0 ? loadSeconds / decodeSeconds : 0.0);
    fflush(stdout);
    // Leave without the shutdown path: nothing of it is measured.
    _exit(reachedMenu ? 0 : 1);
}

// Whole start-up (engine, registry, splashes skipped, the five loading steps)
// until the menu state, against reading and decoding the same PNG and Ogg
// files alone: every one the load opened, recorded by wrapping the file
// system's open call at link time. Where the load's time goes is measured by
// wrapping the decoders, the texture upload, the bitmap and data-file loads
// and the sound start the same way. Run under a display:
// xvfb-run -a build/bench/load_bench [package directory]; the package is
// build/pak0.pak unless given.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <physfs.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench_support.h"
#include "app/AppStateManager.h"
#include "app/application.h"
#include "data/game_data.h"
#include "states/AppStateLoading.h"
#include "zx/audio/sound.h"
#include "zx/file.h"
#include "zx/file_rwops.h"
#include "zx/ga_sound_system.h"
#include "zx/renderer.h"
#include "zx/settings.h"
#include "zx/tilesheet.h"

using namespace MyPsVitaGame;

namespace {

typedef Bench::Clock BenchClock;
using Bench::secondsSince;

// The pictures and sounds opened while recording, in the order first opened.
bool s_recording = false;
std::vector<std::string> s_opened;
std::set<std::string> s_seen;
int s_opens = 0;  // of those, counting repeats

// Seconds spent in each wrapped call while recording. Decoding inside a
// bitmap load or the sound start is also kept apart, so that what those
// loads add around the decoder shows.
struct Costs {
    double pngDecode = 0.0;
    double pngDecodeInBitmaps = 0.0;
    double soundDecode = 0.0;
    double soundDecodeInSoundStart = 0.0;
    double upload = 0.0;
    double bitmapLoads = 0.0;
    double dataFiles = 0.0;
    double soundStart = 0.0;
    // Parts of the rest.
    double engineStart = 0.0;
    double registryStart = 0.0;
    double drawing = 0.0;  // the states' drawing, the batches' flush, presenting and pacing
};
Costs s_costs;
int s_bitmapDepth = 0;
int s_soundStartDepth = 0;

// Resident bytes of the process when the registry starts: the engine, the
// window, the graphics library and the program, before any content.
size_t s_residentBeforeContent = 0;

// Live textures and their bytes, followed through the texture calls.
GLuint s_boundTexture = 0;
std::map<GLuint, size_t> s_textureBytes;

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

// Adds the seconds of one wrapped call to a cost while recording.
class Timed {
public:
    explicit Timed(double& cost) : m_cost(cost), m_start(BenchClock::now()) {}
    ~Timed()
    {
        if (s_recording)
            m_cost += secondsSince(m_start);
    }

private:
    double& m_cost;
    BenchClock::time_point m_start;
};

// A decoder call: its time also goes to the bitmap or sound load around it.
class DecodeTimed {
public:
    DecodeTimed(double& cost, double& nestedCost, int depth) : m_cost(cost), m_nested(nestedCost), m_depth(depth),
        m_start(BenchClock::now())
    {
    }
    ~DecodeTimed()
    {
        if (!s_recording)
            return;
        const double seconds = secondsSince(m_start);
        m_cost += seconds;
        if (m_depth > 0)
            m_nested += seconds;
    }

private:
    double& m_cost;
    double& m_nested;
    int m_depth;
    BenchClock::time_point m_start;
};

class Depth {
public:
    explicit Depth(int& depth) : m_depth(depth) { ++m_depth; }
    ~Depth() { --m_depth; }

private:
    int& m_depth;
};

size_t liveTextureBytes()
{
    size_t bytes = 0;
    for (const auto& texture : s_textureBytes)
        bytes += texture.second;
    return bytes;
}

// Decoded samples of the voices, each sound counted once however many voices share it.
size_t voiceBytes()
{
    GA_SoundSystem* sound = GA_SoundSystem::instance();
    if (!sound)
        return 0;
    std::set<const Zx::Audio::Sound*> counted;
    size_t bytes = 0;
    for (int i = 0; i < sound->getVoiceCount(); ++i) {
        const GA_SoundSystem::Voice* voice = sound->getVoice(i);
        if (voice && voice->sound && counted.insert(voice->sound).second)
            bytes += (size_t)voice->sound->frames() * (size_t)voice->sound->format().channels * sizeof(int16_t);
    }
    return bytes;
}

// The opacity masks of the tile sheets' tiles.
size_t tileMaskBytes()
{
    GameData* data = GameData::instance();
    size_t bytes = 0;
    for (unsigned t = 0; data && t < GameData::TILESHEET_COUNT; ++t) {
        if (const Zx::Tilesheet* sheet = data->getTilesheet((GameData::Tilesheets)t))
            bytes += (size_t)sheet->getTileCount() * 400 * sizeof(int);
    }
    return bytes;
}

size_t residentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = fopen("/proc/self/statm", "r")) {
        if (fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        fclose(f);
    }
    return (size_t)resident * (size_t)sysconf(_SC_PAGESIZE);
}

size_t peakResidentBytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (size_t)usage.ru_maxrss * 1024;
}

void printCost(const char* what, double seconds, double total)
{
    printf("  %-44s %7.3f s  %5.1f %%\n", what, seconds, total > 0.0 ? 100.0 * seconds / total : 0.0);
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

// ---- the wrapped calls (-Wl,--wrap in CMakeLists.txt)

extern "C" SDL_Surface* __real_IMG_LoadPNG_RW(SDL_RWops* src);
extern "C" SDL_Surface* __wrap_IMG_LoadPNG_RW(SDL_RWops* src)
{
    DecodeTimed timed(s_costs.pngDecode, s_costs.pngDecodeInBitmaps, s_bitmapDepth);
    return __real_IMG_LoadPNG_RW(src);
}

extern "C" int __real_ov_open_callbacks(void* source, OggVorbis_File* vf, const char* initial, long ibytes,
                                        ov_callbacks callbacks);
extern "C" int __wrap_ov_open_callbacks(void* source, OggVorbis_File* vf, const char* initial, long ibytes,
                                        ov_callbacks callbacks)
{
    DecodeTimed timed(s_costs.soundDecode, s_costs.soundDecodeInSoundStart, s_soundStartDepth);
    return __real_ov_open_callbacks(source, vf, initial, ibytes, callbacks);
}

extern "C" long __real_ov_read(OggVorbis_File* vf, char* buffer, int length, int bigendianp, int word, int sgned,
                               int* bitstream);
extern "C" long __wrap_ov_read(OggVorbis_File* vf, char* buffer, int length, int bigendianp, int word, int sgned,
                               int* bitstream)
{
    DecodeTimed timed(s_costs.soundDecode, s_costs.soundDecodeInSoundStart, s_soundStartDepth);
    return __real_ov_read(vf, buffer, length, bigendianp, word, sgned, bitstream);
}

extern "C" void __real_glBindTexture(GLenum target, GLuint texture);
extern "C" void __wrap_glBindTexture(GLenum target, GLuint texture)
{
    if (target == GL_TEXTURE_2D)
        s_boundTexture = texture;
    __real_glBindTexture(target, texture);
}

extern "C" void __real_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                    GLint border, GLenum format, GLenum type, const void* pixels);
extern "C" void __wrap_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                    GLint border, GLenum format, GLenum type, const void* pixels)
{
    Timed timed(s_costs.upload);
    if (target == GL_TEXTURE_2D && level == 0)
        s_textureBytes[s_boundTexture] = (size_t)width * (size_t)height * 4;
    __real_glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

extern "C" void __real_glDeleteTextures(GLsizei n, const GLuint* textures);
extern "C" void __wrap_glDeleteTextures(GLsizei n, const GLuint* textures)
{
    for (GLsizei i = 0; i < n; ++i)
        s_textureBytes.erase(textures[i]);
    __real_glDeleteTextures(n, textures);
}

// Zx::Bitmap::Bitmap(const char*, int), Zx::Bitmap::load(const char*, int) and load(SDL_Surface*, int).
extern "C" void __real__ZN2Zx6BitmapC1EPKci(Zx::Bitmap* self, const char* path, int filter);
extern "C" void __wrap__ZN2Zx6BitmapC1EPKci(Zx::Bitmap* self, const char* path, int filter)
{
    Depth depth(s_bitmapDepth);
    Timed timed(s_costs.bitmapLoads);
    __real__ZN2Zx6BitmapC1EPKci(self, path, filter);
}

extern "C" int __real__ZN2Zx6Bitmap4loadEPKci(Zx::Bitmap* self, const char* path, int filter);
extern "C" int __wrap__ZN2Zx6Bitmap4loadEPKci(Zx::Bitmap* self, const char* path, int filter)
{
    Depth depth(s_bitmapDepth);
    Timed timed(s_costs.bitmapLoads);
    return __real__ZN2Zx6Bitmap4loadEPKci(self, path, filter);
}

extern "C" int __real__ZN2Zx6Bitmap4loadEP11SDL_Surfacei(Zx::Bitmap* self, SDL_Surface* surface, int filter);
extern "C" int __wrap__ZN2Zx6Bitmap4loadEP11SDL_Surfacei(Zx::Bitmap* self, SDL_Surface* surface, int filter)
{
    Depth depth(s_bitmapDepth);
    Timed timed(s_costs.bitmapLoads);
    return __real__ZN2Zx6Bitmap4loadEP11SDL_Surfacei(self, surface, filter);
}

// Zx::Settings::load and the four lookups.
extern "C" int __real__ZN2Zx8Settings4loadEPKc(Zx::Settings* self, const char* path);
extern "C" int __wrap__ZN2Zx8Settings4loadEPKc(Zx::Settings* self, const char* path)
{
    Timed timed(s_costs.dataFiles);
    return __real__ZN2Zx8Settings4loadEPKc(self, path);
}

extern "C" int __real__ZNK2Zx8Settings8getValueEPKcRS2_(const Zx::Settings* self, const char* name,
                                                       const char** value);
extern "C" int __wrap__ZNK2Zx8Settings8getValueEPKcRS2_(const Zx::Settings* self, const char* name,
                                                       const char** value)
{
    Timed timed(s_costs.dataFiles);
    return __real__ZNK2Zx8Settings8getValueEPKcRS2_(self, name, value);
}

extern "C" int __real__ZNK2Zx8Settings11getIntValueEPKcRi(const Zx::Settings* self, const char* name, int* value);
extern "C" int __wrap__ZNK2Zx8Settings11getIntValueEPKcRi(const Zx::Settings* self, const char* name, int* value)
{
    Timed timed(s_costs.dataFiles);
    return __real__ZNK2Zx8Settings11getIntValueEPKcRi(self, name, value);
}

extern "C" int __real__ZNK2Zx8Settings12getUIntValueEPKcRji(const Zx::Settings* self, const char* name,
                                                            unsigned* value, int quiet);
extern "C" int __wrap__ZNK2Zx8Settings12getUIntValueEPKcRji(const Zx::Settings* self, const char* name,
                                                            unsigned* value, int quiet)
{
    Timed timed(s_costs.dataFiles);
    return __real__ZNK2Zx8Settings12getUIntValueEPKcRji(self, name, value, quiet);
}

extern "C" int __real__ZNK2Zx8Settings13getFloatValueEPKcRf(const Zx::Settings* self, const char* name,
                                                            float* value);
extern "C" int __wrap__ZNK2Zx8Settings13getFloatValueEPKcRf(const Zx::Settings* self, const char* name,
                                                            float* value)
{
    Timed timed(s_costs.dataFiles);
    return __real__ZNK2Zx8Settings13getFloatValueEPKcRf(self, name, value);
}

// GA_SoundSystem::initialize: the sound table, the device and every voice.
extern "C" bool __real__ZN14GA_SoundSystem10initializeEv();
extern "C" bool __wrap__ZN14GA_SoundSystem10initializeEv()
{
    Depth depth(s_soundStartDepth);
    Timed timed(s_costs.soundStart);
    return __real__ZN14GA_SoundSystem10initializeEv();
}

// Zx::System::initialize (window, context, input, file system), GameData::initialize
// (the sprite sheets), AppStateManager::onRender and Zx::Renderer::endFrame.
extern "C" int __real__ZN2Zx6System10initializeERKNS0_10InitParamsE(const void* params);
extern "C" int __wrap__ZN2Zx6System10initializeERKNS0_10InitParamsE(const void* params)
{
    Timed timed(s_costs.engineStart);
    return __real__ZN2Zx6System10initializeERKNS0_10InitParamsE(params);
}

extern "C" int __real__ZN12MyPsVitaGame8GameData10initializeEv();
extern "C" int __wrap__ZN12MyPsVitaGame8GameData10initializeEv()
{
    s_residentBeforeContent = residentBytes();
    Timed timed(s_costs.registryStart);
    return __real__ZN12MyPsVitaGame8GameData10initializeEv();
}

extern "C" void __real__ZN12MyPsVitaGame15AppStateManager8onRenderEv();
extern "C" void __wrap__ZN12MyPsVitaGame15AppStateManager8onRenderEv()
{
    Timed timed(s_costs.drawing);
    __real__ZN12MyPsVitaGame15AppStateManager8onRenderEv();
}

extern "C" void __real__ZN2Zx8Renderer8endFrameEv(Zx::Renderer* self);
extern "C" void __wrap__ZN2Zx8Renderer8endFrameEv(Zx::Renderer* self)
{
    Timed timed(s_costs.drawing);
    __real__ZN2Zx8Renderer8endFrameEv(self);
}

int main(int argc, char** argv)
{
    if (!Bench::prepareRun(argc > 1 ? argv[1] : TARVENIX_BUILD_DIR))
        return 1;

    // 1. The whole load, as the program runs it.
    s_recording = true;
    const BenchClock::time_point loadStart = BenchClock::now();
    if (!Application::initialize()) {
        fprintf(stderr, "The application did not start\n");
        return 1;
    }
    const double startSeconds = secondsSince(loadStart);
    std::vector<double> frameSeconds;
    const bool reachedMenu = Bench::runToMenu(frameSeconds);
    const int frames = (int)frameSeconds.size();
    const double loadSeconds = secondsSince(loadStart);
    s_recording = false;
    const size_t peakBytes = peakResidentBytes();
    const size_t textureBytes = liveTextureBytes();
    const size_t pcmBytes = voiceBytes();
    const size_t maskBytes = tileMaskBytes();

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
    printf("Ratio load / decode: %.2f (target at most 1.30)\n", decodeSeconds > 0.0 ? loadSeconds / decodeSeconds : 0.0);

    const Costs& c = s_costs;
    const double decoding = c.pngDecode + c.soundDecode;
    const double conversion = c.bitmapLoads - c.pngDecodeInBitmaps - c.upload;
    const double soundTable = c.soundStart - c.soundDecodeInSoundStart;
    const double rest = loadSeconds - decoding - conversion - c.upload - c.dataFiles - soundTable;
    printf("Start-up before the first frame %.3f s; frames:", startSeconds);
    for (double f : frameSeconds)
        printf(" %.3f", f);
    printf(" s\n");
    printf("Where the load's time goes:\n");
    printCost("decoding (PNG and Ogg)", decoding, loadSeconds);
    printCost("pixel conversion and premultiplication", conversion, loadSeconds);
    printCost("texture upload", c.upload, loadSeconds);
    printCost("data files (reading and lookups)", c.dataFiles, loadSeconds);
    printCost("sound table, device and voice files", soundTable, loadSeconds);
    printCost("the rest", rest, loadSeconds);
    printf("  of all of it: engine start-up %.3f s, registry start-up (the sprite sheets) %.3f s, "
           "drawing and presenting the frames %.3f s\n",
           c.engineStart, c.registryStart, c.drawing);

    // What the load leaves in memory: every texture, the RGBA copy each bitmap
    // keeps of it (with the software renderer the texture, too, lives in this
    // process), the decoded voices and the tile masks.
    const size_t keptBytes = 2 * textureBytes + pcmBytes + maskBytes;
    printf("Peak resident memory to the menu: %.1f MB; decoded size of what stays loaded %.1f MB "
           "(textures %.1f MB, their kept copies %.1f MB, voices %.1f MB, tile masks %.1f MB)\n",
           (double)peakBytes / 1e6, (double)keptBytes / 1e6, (double)textureBytes / 1e6, (double)textureBytes / 1e6,
           (double)pcmBytes / 1e6, (double)maskBytes / 1e6);
    printf("Peak / stays loaded: %.2f (target at most 1.25)\n",
           keptBytes > 0 ? (double)peakBytes / (double)keptBytes : 0.0);
    const size_t added = peakBytes > s_residentBeforeContent ? peakBytes - s_residentBeforeContent : 0;
    printf("  resident before any content (engine, window, graphics library) %.1f MB; the peak above it is "
           "%.2f x what stays loaded\n",
           (double)s_residentBeforeContent / 1e6, keptBytes > 0 ? (double)added / (double)keptBytes : 0.0);
    fflush(stdout);
    // Leave without the shutdown path: nothing of it is measured.
    _exit(reachedMenu ? 0 : 1);
}

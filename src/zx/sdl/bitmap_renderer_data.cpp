#include "zx/sdl/bitmap_renderer_data.h"

#include <SDL_image.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstring>

#include "zx/bitmap.h"
#include "zx/file.h"
#include "zx/file_rwops.h"

namespace Zx {

namespace {
// Bytes R, G, B, A in memory.
const Uint32 RED_MASK = 0x000000FF;
const Uint32 GREEN_MASK = 0x0000FF00;
const Uint32 BLUE_MASK = 0x00FF0000;
const Uint32 ALPHA_MASK = 0xFF000000;

bool hasKeptLayout(const SDL_Surface* surface)
{
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == RED_MASK && f->Gmask == GREEN_MASK && f->Bmask == BLUE_MASK &&
           f->Amask == ALPHA_MASK && surface->pitch == surface->w * 4;
}

// Colour times alpha, rounded: the same as blending the picture onto
// transparent black, but exact (SDL's blended blit rounds alpha 128 down to
// 127).
inline void premultiplyPixel(Uint8* p)
{
    const unsigned a = p[3];
    p[0] = (Uint8)((p[0] * a + 127) / 255);
    p[1] = (Uint8)((p[1] * a + 127) / 255);
    p[2] = (Uint8)((p[2] * a + 127) / 255);
}

// Most of every picture is opaque or empty: two pixels at a time are tested
// for that and left or cleared without the arithmetic.
void premultiply(SDL_Surface* surface)
{
    const Uint64 ALPHAS = 0xFF000000FF000000ull;  // the alpha bytes of two pixels in memory
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        Uint8* p = (Uint8*)surface->pixels + (size_t)y * (size_t)surface->pitch;
        int x = 0;
        for (; x + 1 < surface->w; x += 2, p += 8) {
            Uint64 two;
            memcpy(&two, p, 8);
            const Uint64 alphas = SDL_SwapLE64(two) & ALPHAS;
            if (alphas == ALPHAS)
                continue;
            if (alphas == 0) {
                memset(p, 0, 8);
                continue;
            }
            premultiplyPixel(p);
            premultiplyPixel(p + 4);
        }
        if (x < surface->w)
            premultiplyPixel(p);
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
}

}  // namespace

// The premultiplied RGBA pixels of a source: the source itself when it may be
// taken over and already has the kept layout (no second buffer, no copy),
// else a converted copy. A source without alpha arrives opaque. Null when
// memory runs out.
SDL_Surface* keptPixels(SDL_Surface* source, bool takeOver)
{
    SDL_Surface* kept = source;
    if (!takeOver || !hasKeptLayout(source)) {
        kept = SDL_ConvertSurfaceFormat(source, SDL_MasksToPixelFormatEnum(32, RED_MASK, GREEN_MASK, BLUE_MASK,
                                                                           ALPHA_MASK), 0);
        if (!kept)
            return nullptr;
    }
    premultiply(kept);
    return kept;
}

unsigned uploadPixels(SDL_Surface* kept, SDL_Surface** ppKept, const char* dumpPath, int mask)
{
    if (!kept)
        return GL_OUT_OF_MEMORY;
    if (SDL_MUSTLOCK(kept))
        SDL_LockSurface(kept);
    if (mask)
        convertToMask(kept);
    if (dumpPath)
        IMG_SavePNG(kept, dumpPath);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kept->w, kept->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, kept->pixels);
    unsigned error = glGetError();
    if (SDL_MUSTLOCK(kept))
        SDL_UnlockSurface(kept);
    if (ppKept)
        *ppKept = kept;
    else
        SDL_FreeSurface(kept);
    return error;
}

BitmapRendererData::BitmapRendererData()
    : m_pSurface(nullptr), m_width(0), m_height(0), m_textureId(0), m_pPatchInfo(nullptr)
{
}

BitmapRendererData::~BitmapRendererData()
{
    if (m_textureId) {
        GLuint id = m_textureId;
        glDeleteTextures(1, &id);
    }
    if (m_pSurface)
        SDL_FreeSurface(m_pSurface);
}

int BitmapRendererData::load(File& file, unsigned, int filter)
{
    SDL_RWops* stream = RWfromFile(&file, 0);
    SDL_Surface* decoded = stream ? IMG_LoadPNG_RW(stream) : nullptr;
    if (stream)
        SDL_FreeRW(stream);
    // The decoded picture is ours: it becomes the kept copy when its layout allows.
    int result = loadPixels(decoded, filter, true);
    if (decoded && decoded != m_pSurface)
        SDL_FreeSurface(decoded);
    return result;
}

void BitmapRendererData::applyPatches(SDL_Surface* surface) const
{
    if (!m_pPatchInfo || !m_pPatchInfo->pPatchTiles)
        return;
    const std::vector<SDL_Surface*>& tiles = *m_pPatchInfo->pPatchTiles;
    for (const BitmapPatch& patch : m_pPatchInfo->patches) {
        if (patch.buttonIndex < 0 || (size_t)patch.buttonIndex >= tiles.size())
            continue;
        SDL_Surface* tile = tiles[(size_t)patch.buttonIndex];
        if (!tile)
            continue;
        SDL_Rect target;
        target.x = (int)(patch.x - (float)(tile->w / 2));
        target.y = (int)(patch.y - (float)(tile->h / 2));
        target.w = tile->w;
        target.h = tile->h;
        SDL_BlitSurface(tile, nullptr, surface, &target);
    }
}

int BitmapRendererData::load(SDL_Surface* surface, int filter)
{
    return loadPixels(surface, filter, false);
}

int BitmapRendererData::loadPixels(SDL_Surface* surface, int filter, bool takeOver)
{
    m_textureId = 0;
    if (!surface) {
        printf("Error loading bitmap data: %s\n", SDL_GetError());
        return 0;
    }
    bindNewTexture();
    applyPatches(surface);
    return upload(keptPixels(surface, takeOver), filter);
}

int BitmapRendererData::loadCopy(const BitmapRendererData& source, int filter)
{
    m_textureId = 0;
    if (!source.m_pSurface) {
        printf("Error loading bitmap data: %s\n", "no pixels to copy");
        return 0;
    }
    bindNewTexture();
    // The source's pixels are premultiplied already: they are uploaded as they are.
    return upload(SDL_DuplicateSurface(source.m_pSurface), filter);
}

void BitmapRendererData::bindNewTexture()
{
    GLuint id = 0;
    glGenTextures(1, &id);
    m_textureId = id;
    glBindTexture(GL_TEXTURE_2D, id);
}

int BitmapRendererData::upload(SDL_Surface* kept, int filter)
{
    if (m_pSurface) {
        SDL_FreeSurface(m_pSurface);
        m_pSurface = nullptr;
    }
    uploadPixels(kept, &m_pSurface, nullptr, 0);
    if (!m_pSurface) {
        printf("Error loading bitmap data: %s\n", SDL_GetError());
        return 0;
    }

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint mode = filter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);

    m_width = (unsigned)m_pSurface->w;
    m_height = (unsigned)m_pSurface->h;
    // The texture stays bound: loaders may set their own wrap mode right after.
    return 1;
}

void* BitmapRendererData::getTextureData() const
{
    if (!m_pSurface)
        return nullptr;
    if (SDL_MUSTLOCK(m_pSurface))
        SDL_LockSurface(m_pSurface);
    return m_pSurface->pixels;
}

void BitmapRendererData::freeTextureData(void*) const
{
    if (m_pSurface && SDL_MUSTLOCK(m_pSurface))
        SDL_UnlockSurface(m_pSurface);
}

unsigned uploadTexture(SDL_Surface* source, SDL_Surface** ppKept, const char* dumpPath, int mask)
{
    return uploadPixels(keptPixels(source, false), ppKept, dumpPath, mask);
}

void convertToMask(SDL_Surface* surface)
{
    for (int y = 0; y < surface->h; ++y) {
        Uint8* row = (Uint8*)surface->pixels + (size_t)y * (size_t)surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* pixel = row + 4 * x;
            pixel[0] = pixel[1] = pixel[2] = 255;
            if (pixel[3] != 255)
                pixel[3] = 0;
        }
    }
}

}  // namespace Zx

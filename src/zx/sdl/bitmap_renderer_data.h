#pragma once
// The platform half of a bitmap: the texture name and a kept RGBA copy of the
// uploaded pixels (premultiplied), which tile sheets read for their masks.

#include <SDL.h>

namespace Zx {

class File;
struct BitmapPatchInfo;

class BitmapRendererData {
public:
    BitmapRendererData();
    ~BitmapRendererData();

    int load(File& file, unsigned flags, int filter);
    int load(SDL_Surface* surface, int filter);
    // A texture of its own holding the source's kept pixels.
    int loadCopy(const BitmapRendererData& source, int filter);
    void setPatchInfo(BitmapPatchInfo* pInfo) { m_pPatchInfo = pInfo; }

    unsigned getWidth() const { return m_width; }
    unsigned getHeight() const { return m_height; }
    unsigned getTextureId() const { return m_textureId; }

    // m_width x m_height pixels, rows of m_width, bytes R, G, B, A; null without pixels.
    void* getTextureData() const;
    void freeTextureData(void* pData) const;

private:
    BitmapRendererData(const BitmapRendererData&) = delete;
    BitmapRendererData& operator=(const BitmapRendererData&) = delete;

    void applyPatches(SDL_Surface* surface) const;
    // takeOver: the surface is the loader's own and may become the kept copy.
    int loadPixels(SDL_Surface* surface, int filter, bool takeOver);
    void bindNewTexture();
    // Uploads pixels made by keptPixels to the bound texture and keeps them.
    int upload(SDL_Surface* kept, int filter);

    SDL_Surface* m_pSurface;
    unsigned m_width;
    unsigned m_height;
    unsigned m_textureId;
    BitmapPatchInfo* m_pPatchInfo;
};

// Converts the source to premultiplied RGBA, uploads it to the bound texture
// and keeps the converted surface at *ppKept (freed when ppKept is null).
// Returns the graphics library's error code after the upload.
unsigned uploadTexture(SDL_Surface* source, SDL_Surface** ppKept, const char* dumpPath, int mask);
// The premultiplied RGBA pixels of the source: the source itself when
// takeOver allows it and its layout already fits, else a converted copy.
SDL_Surface* keptPixels(SDL_Surface* source, bool takeOver);
// Uploads pixels made by keptPixels and keeps them at *ppKept (freed when
// ppKept is null); the same result as uploadTexture.
unsigned uploadPixels(SDL_Surface* kept, SDL_Surface** ppKept, const char* dumpPath, int mask);
// Every pixel white; alpha 0 unless it was fully opaque.
void convertToMask(SDL_Surface* surface);

}  // namespace Zx

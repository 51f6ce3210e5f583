#pragma once
// The image type of the whole system: a texture made from a PNG read through
// the virtual file system (or from a surface the caller built), with its size
// in pixels. Key-icon patches can be blitted into the picture before upload.

#include <string>
#include <vector>

struct SDL_Surface;

namespace Zx {

class File;
class BitmapRendererData;

struct BitmapPatch {
    int buttonIndex;  // bit index of the button, index into the patch tiles
    float x, y;       // pixel point the tile is centred on
};

struct BitmapPatchInfo {
    std::vector<BitmapPatch> patches;
    std::vector<SDL_Surface*>* pPatchTiles;  // owned by the asset registry
    std::string path;                        // what repatch loads again

    BitmapPatchInfo(std::vector<BitmapPatch> patchList, std::vector<SDL_Surface*>& tiles)
        : patches(std::move(patchList)), pPatchTiles(&tiles)
    {
    }
    BitmapPatchInfo(const BitmapPatchInfo& other) = default;
    ~BitmapPatchInfo() {}
};

class Bitmap {
public:
    Bitmap();
    Bitmap(const char* path, int filter);
    Bitmap(File& file, int filter);
    Bitmap(SDL_Surface* surface, int filter);
    ~Bitmap();

    int load(const char* path, int filter);
    int load(File& file, int filter);
    int load(SDL_Surface* surface, int filter);  // the surface stays the caller's
    // A texture of its own with another loaded bitmap's pixels (patches
    // included), without reading or decoding the file again.
    int load(const Bitmap& source, int filter);
    void cleanup();

    void setPatchInfo(const BitmapPatchInfo* pInfo);
    const BitmapPatchInfo* getPatchInfo() const { return m_pPatchInfo; }
    void repatch();

    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    int getFilter() const { return m_filter; }
    const BitmapRendererData* getRendererData() const { return m_pRendererData; }

private:
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    BitmapRendererData* beginLoad(int filter);
    int finishLoad(int result);

    BitmapRendererData* m_pRendererData;
    BitmapPatchInfo* m_pPatchInfo;
    float m_width;
    float m_height;
    int m_filter;
};

}  // namespace Zx

/*
 * Holds a picture as renderer data plus its size, and can load it from a path, an open file, an
 * SDL surface or another bitmap. Each load goes through beginLoad(), which replaces the renderer
 * data, and finishLoad(), which takes over the size on success. The bitmap owns both the renderer
 * data and its copy of the patch info.
 */
#include "zx/bitmap.h"

#include "zx/common.h"
#include "zx/file.h"
#include "zx/sdl/bitmap_renderer_data.h"

namespace Zx {

Bitmap::Bitmap() : m_pRendererData(nullptr), m_pPatchInfo(nullptr), m_width(0.0f), m_height(0.0f), m_filter(0) {}

// A constructor cannot report a failed load; the width and height then stay 0.
Bitmap::Bitmap(const char* path, int filter) : Bitmap() { load(path, filter); }

Bitmap::Bitmap(File& file, int filter) : Bitmap() { load(file, filter); }

Bitmap::Bitmap(SDL_Surface* surface, int filter) : Bitmap() { load(surface, filter); }

Bitmap::~Bitmap()
{
    delete m_pPatchInfo;
    m_pPatchInfo = nullptr;
    cleanup();
}

void Bitmap::cleanup()
{
    delete m_pRendererData;
    m_pRendererData = nullptr;
}

int Bitmap::load(const char* path, int filter)
{
    File file;
    // A file that does not open leaves the earlier texture usable.
    if (!file.open(path, File::MODE_READ))
        return 0;
    return load(file, filter);
}

// The earlier renderer data is gone from here on, even if the load then fails, so callers check
// beforehand whatever should leave the bitmap untouched. The filter is kept for repatch().
BitmapRendererData* Bitmap::beginLoad(int filter)
{
    cleanup();
    m_filter = filter;
    m_pRendererData = new BitmapRendererData();
    if (!ZX_ASSERT(m_pRendererData))
        return nullptr;
    if (m_pPatchInfo)
        m_pRendererData->setPatchInfo(m_pPatchInfo);
    return m_pRendererData;
}

int Bitmap::finishLoad(int result)
{
    if (!result)
        return 0;  // the old size stays
    m_width = (float)m_pRendererData->getWidth();
    m_height = (float)m_pRendererData->getHeight();
    return 1;
}

int Bitmap::load(File& file, int filter)
{
    BitmapRendererData* data = beginLoad(filter);
    return data ? finishLoad(data->load(file, 0, filter)) : 0;
}

int Bitmap::load(SDL_Surface* surface, int filter)
{
    BitmapRendererData* data = beginLoad(filter);
    return data ? finishLoad(data->load(surface, filter)) : 0;
}

int Bitmap::load(const Bitmap& source, int filter)
{
    // Nothing to copy leaves this bitmap as it was, as a file that does not open does.
    if (!source.m_pRendererData || &source == this)
        return 0;
    BitmapRendererData* data = beginLoad(filter);
    return data ? finishLoad(data->loadCopy(*source.m_pRendererData, filter)) : 0;
}

void Bitmap::setPatchInfo(const BitmapPatchInfo* pInfo)
{
    // Copied before the old info is deleted, so that pInfo may point to the info already held. The
    // renderer data gets it at the next load.
    BitmapPatchInfo* copy = pInfo ? new BitmapPatchInfo(*pInfo) : nullptr;
    delete m_pPatchInfo;
    m_pPatchInfo = copy;
}

void Bitmap::repatch()
{
    if (!m_pPatchInfo)
        return;
    std::string path = m_pPatchInfo->path;
    load(path.c_str(), m_filter);
}

}  // namespace Zx

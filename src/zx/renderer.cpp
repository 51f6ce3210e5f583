/*
 * Collects quads into instance buffers and passes them to the back end in batches. Successive
 * draws with the same bitmap share a buffer; a new bitmap, a full buffer, a blending change or the
 * end of the frame flushes it. Flushed buffers wait on a used list, newest first, until enough
 * frames have passed for them to return to the pool. Quads go through openQuad, four vertices and
 * then the instance count, in that order.
 */
#include "zx/renderer.h"

#include <cmath>
#include <cstdio>

#include "zx/bitmap_instance_buffer.h"
#include "zx/common.h"
#include "zx/renderer_impl.h"
#include "zx/singleton.h"

namespace Zx {

// Null until initialize succeeds in creating the renderer, and again after shutdown.
Renderer* Renderer::s_pInstance = nullptr;
float Renderer::s_quadOffsetsLut[2048][4][2];

Renderer::Renderer()
    : m_pImpl(nullptr), m_frameId(0), m_keptFrames(0), m_canvasWidth(0.0f), m_canvasHeight(0.0f), m_cameraX(0),
      m_cameraY(0), m_blendingMode(BM_NORMAL), m_pCurrentBitmap(nullptr), m_pCurrentInstanceBuffer(nullptr),
      m_pUsedInstanceBuffers(nullptr)
{
}

Renderer::~Renderer() {}

bool Renderer::initialize(const InitParams& params)
{
    return createSingleton(
        s_pInstance, [] { return new Renderer(); },
        [&params](Renderer& renderer) { return renderer.initializeInternal(params); }, &Renderer::shutdown);
}

void Renderer::shutdown()
{
    if (!s_pInstance)
        return;
    s_pInstance->shutdownInternal();
    delete s_pInstance;
    s_pInstance = nullptr;
}

bool Renderer::initializeInternal(const InitParams& params)
{
    // Corners of a unit square around the origin, in the order textureCorners uses. The table
    // holds them turned by 2048 angles, from -pi at entry 0 to pi at entry 2047, so rotated draws
    // need no sine or cosine.
    static const float corners[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    for (int i = 0; i < 2048; ++i) {
        float angle = (float)i * ZX_2_PI / 2047.0f - ZX_PI;
        float c = cosf(angle);
        float s = sinf(angle);
        for (int j = 0; j < 4; ++j) {
            s_quadOffsetsLut[i][j][0] = c * corners[j][0] - s * corners[j][1];
            s_quadOffsetsLut[i][j][1] = s * corners[j][0] + c * corners[j][1];
        }
    }

    m_canvasWidth = params.canvasWidth;
    m_canvasHeight = params.canvasHeight;

    m_pImpl = new RendererImpl();
    if (!ZX_ASSERT(m_pImpl))
        return false;
    if (!m_pImpl->initialize(params)) {
        // shutdownInternal (run by our caller) tears down what the back end made.
        return false;
    }

    // Number of frames a used buffer is held back, at least 1: a frameCount of 3 gives 2, while 0,
    // 1 and 2 all give 1.
    m_keptFrames = params.frameCount < 2 ? 1 : params.frameCount - 1;

    if (!BitmapInstanceBuffer::initializePool(params.maxInstanceCount, params.instanceBufferCount)) {
        fprintf(stderr, "Cannot initialize the instance buffer pool\n");
        return false;
    }
    return true;
}

void Renderer::shutdownInternal()
{
    if (!m_pImpl)
        return;
    // The GPU may still be reading used buffers, so it has to finish before they are released.
    m_pImpl->waitGpu();
    // The open batch is put on the used list undrawn. Clearing the pointers keeps the flush inside
    // discardInstanceBuffers from drawing it during teardown.
    if (m_pCurrentInstanceBuffer) {
        discardInstanceBuffer(m_pCurrentInstanceBuffer);
        m_pCurrentInstanceBuffer = nullptr;
        m_pCurrentBitmap = nullptr;
    }
    // No frame number exceeds this value, so the whole list is released. That has to come before
    // the pool is shut down.
    discardInstanceBuffers(0xFFFFFFFFu);
    BitmapInstanceBuffer::shutdownPool();
    m_pImpl->shutdown();
    delete m_pImpl;
    m_pImpl = nullptr;
}

float Renderer::getResolutionWidth() const { return m_pImpl->getResolutionWidth(); }
float Renderer::getResolutionHeight() const { return m_pImpl->getResolutionHeight(); }
float Renderer::getAspectRatio() const { return m_pImpl->getAspectRatio(); }

void Renderer::beginFrame() { m_pImpl->beginFrame(); }

void Renderer::clear(unsigned colour) { m_pImpl->clear(colour); }

// Makes sure the current buffer belongs to pBitmap and has room for one more quad. If no buffer
// can be acquired, both current pointers end up null and openQuad drops the quad.
void Renderer::prepareForRendering(const Bitmap* pBitmap)
{
    if (pBitmap == m_pCurrentBitmap && m_pCurrentInstanceBuffer && !m_pCurrentInstanceBuffer->isFull())
        return;
    flushCurrentInstanceBuffer();
    m_pCurrentInstanceBuffer = BitmapInstanceBuffer::acquire(m_frameId);
    m_pCurrentBitmap = m_pCurrentInstanceBuffer ? pBitmap : nullptr;
}

namespace {
void textureCorners(const ZxRect* pSource, float uv[4][2])
{
    float uLeft = 0.0f, vTop = 0.0f, uRight = 1.0f, vBottom = 1.0f;
    if (pSource) {
        uLeft = pSource->x;
        vTop = pSource->y;
        uRight = pSource->x + pSource->w;
        vBottom = pSource->y + pSource->h;
    }
    // Top left, bottom left, bottom right, top right.
    uv[0][0] = uLeft, uv[0][1] = vTop;
    uv[1][0] = uLeft, uv[1][1] = vBottom;
    uv[2][0] = uRight, uv[2][1] = vBottom;
    uv[3][0] = uRight, uv[3][1] = vTop;
}
}

// Writes the indices of the next quad and returns where its four vertices go, or null if it cannot
// be drawn. The quad counts only after the caller has filled the vertices and called
// incInstanceCount.
BitmapInstanceBuffer::Vertex* Renderer::openQuad(const Bitmap* pBitmap)
{
    if (!ZX_ASSERT(pBitmap))
        return nullptr;
    prepareForRendering(pBitmap);
    BitmapInstanceBuffer* buffer = m_pCurrentInstanceBuffer;
    BitmapInstanceBuffer::Vertex* pVertexData = buffer ? buffer->getVertexData() : nullptr;
    unsigned short* pIndexData = buffer ? buffer->getIndexData() : nullptr;
    if (!ZX_ASSERT(pVertexData && pIndexData))
        return nullptr;
    // Two triangles, TL-BL-BR and TL-BR-TR.
    unsigned short base = (unsigned short)(buffer->getInstanceCount() * 4);
    // With two quads already in the buffer, base is 8 and the indices are 8, 9, 10, 8, 10, 11.
    // Indices have 16 bits, so one buffer can address at most 16384 quads (16383 * 4 + 3 = 65535).
    pIndexData[0] = base;
    pIndexData[1] = (unsigned short)(base + 1);
    pIndexData[2] = (unsigned short)(base + 2);
    pIndexData[3] = base;
    pIndexData[4] = (unsigned short)(base + 2);
    pIndexData[5] = (unsigned short)(base + 3);
    return pVertexData;
}

// Here x and y give the top left corner on the canvas. With x = 100 and the camera at 20, the left
// edge lands at 79.5.
void Renderer::drawBitmap(const Bitmap* pBitmap, const ZxRect* pSource, float x, float y, float w, float h)
{
    BitmapInstanceBuffer::Vertex* pVertexData = openQuad(pBitmap);
    if (!pVertexData)
        return;
    float uv[4][2];
    textureCorners(pSource, uv);
    // Canvas y grows downward; the half-pixel shift puts texel centres on pixel centres.
    float left = x - (float)m_cameraX - 0.5f;
    float top = y - (float)m_cameraY - 0.5f;
    const float corners[4][2] = {{left, top}, {left, top + h}, {left + w, top + h}, {left + w, top}};
    for (int j = 0; j < 4; ++j)
        pVertexData[j] = {corners[j][0], corners[j][1], uv[j][0], uv[j][1]};
    m_pCurrentInstanceBuffer->incInstanceCount();
}

// Here x and y give the centre of the quad, since the table's offsets run around the origin; angle
// is in radians.
void Renderer::drawBitmap(const Bitmap* pBitmap, const ZxRect* pSource, float x, float y, float w, float h,
                          float angle)
{
    BitmapInstanceBuffer::Vertex* pVertexData = openQuad(pBitmap);
    if (!pVertexData)
        return;
    float uv[4][2];
    textureCorners(pSource, uv);
    // Maps -pi..pi to 0..2047, rounding towards zero, so angle 0 (1023.5) uses entry 1023. The
    // mask keeps the index inside the table for angles beyond that range.
    unsigned index = (unsigned)(int)((angle + ZX_PI) * 2047.0f / ZX_2_PI) & 0x7FFu;
    float cx = x - (float)m_cameraX;
    float cy = y - (float)m_cameraY;
    for (int j = 0; j < 4; ++j) {
        pVertexData[j] = {cx + s_quadOffsetsLut[index][j][0] * w, cy + s_quadOffsetsLut[index][j][1] * h, uv[j][0],
                          uv[j][1]};
    }
    m_pCurrentInstanceBuffer->incInstanceCount();
}

void Renderer::drawBuffer(const Bitmap* pBitmap, const BitmapInstanceBuffer* pInstanceBuffer)
{
    m_pImpl->draw(pBitmap, pInstanceBuffer, m_blendingMode);
    m_frameStats.batches += 1;
    m_frameStats.quads += pInstanceBuffer->getInstanceCount();
}

// Quads gathered so far are drawn first to keep the drawing order. The given buffer stays with the
// caller and is not put on the used list.
void Renderer::drawBitmaps(const Bitmap* pBitmap, const BitmapInstanceBuffer* pInstanceBuffer)
{
    flushCurrentInstanceBuffer();
    if (!ZX_ASSERT(pBitmap && pInstanceBuffer))
        return;
    drawBuffer(pBitmap, pInstanceBuffer);
}

void Renderer::setBlendingMode(BlendingMode mode)
{
    if (mode == m_blendingMode)
        return;
    // The waiting quads were added under the old mode, and drawBuffer reads the mode at flush
    // time, so they must go out before it changes.
    flushCurrentInstanceBuffer();
    m_blendingMode = mode;
}

void Renderer::flushCurrentInstanceBuffer()
{
    if (m_pCurrentBitmap && m_pCurrentInstanceBuffer) {
        drawBuffer(m_pCurrentBitmap, m_pCurrentInstanceBuffer);
        discardInstanceBuffer(m_pCurrentInstanceBuffer);
    }
    m_pCurrentBitmap = nullptr;
    m_pCurrentInstanceBuffer = nullptr;
}

void Renderer::discardInstanceBuffer(BitmapInstanceBuffer* pInstanceBuffer)
{
    if (!ZX_ASSERT(pInstanceBuffer))
        return;
    pInstanceBuffer->setNext(m_pUsedInstanceBuffers);
    m_pUsedInstanceBuffers = pInstanceBuffer;
}

// Releases the used buffers acquired in frame frameId or earlier. With buffers from frames 7, 6, 5
// and 4 and a frameId of 5, the list is cut after 6, and 5 and 4 go back as one chain.
void Renderer::discardInstanceBuffers(unsigned frameId)
{
    flushCurrentInstanceBuffer();
    // The list is newest first: everything from the first old enough buffer on is old enough too.
    BitmapInstanceBuffer* previous = nullptr;
    BitmapInstanceBuffer* buffer = m_pUsedInstanceBuffers;
    while (buffer && buffer->getAcquireFrameId() > frameId) {
        previous = buffer;
        buffer = buffer->getNext();
    }
    if (!buffer)
        return;
    if (previous)
        previous->setNext(nullptr);
    else
        m_pUsedInstanceBuffers = nullptr;
    BitmapInstanceBuffer::release(buffer);
}

void Renderer::endFrame()
{
    flushCurrentInstanceBuffer();
    // The test keeps the subtraction above zero in the first frames. With two kept frames, nothing
    // is released up to frame 2, and frame 3 releases buffers from frame 1 and earlier.
    if (m_keptFrames < m_frameId)
        discardInstanceBuffers(m_frameId - m_keptFrames);
    // The counts are taken after the flush above, so the frame's last batch is included. The
    // finished totals are then kept apart while the running ones start again from zero.
    m_frameStats.textureBinds = m_pImpl->takeTextureBindCount();
    m_frameStats.drawCalls = m_pImpl->takeDrawCallCount();
    m_lastFrameStats = m_frameStats;
    m_frameStats = FrameStats();
    m_pImpl->endFrame(m_frameId);
    m_frameId += 1;
}

bool Renderer::setVideoMode(int width, int height, bool fullscreen)
{
    return m_pImpl->setVideoMode(width, height, fullscreen);
}

std::set<std::pair<int, int> > Renderer::getVideoModeList() { return m_pImpl->getVideoModeList(); }

bool Renderer::isFullScreen() const { return m_pImpl->isFullScreen(); }

void Renderer::waitGpu() { m_pImpl->waitGpu(); }

void* Renderer::allocGpuMemory(unsigned size, unsigned alignment, unsigned flags)
{
    return m_pImpl->allocGpuMemory(size, alignment, flags);
}

void Renderer::freeGpuMemory(void* p) { m_pImpl->freeGpuMemory(p); }

}  // namespace Zx

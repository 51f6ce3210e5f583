#pragma once
// The one drawing facade: every visible thing is a textured quad queued with
// drawBitmap. Consecutive quads of one bitmap are batched into pooled
// instance buffers and handed to the back end as one draw each.

#include <set>
#include <utility>

#include "zx/rect.h"

namespace Zx {

class Bitmap;
class BitmapInstanceBuffer;
struct BitmapVertex;
class RendererImpl;

class Renderer {
public:
    struct InitParams {
        float canvasWidth = 960.0f;
        float canvasHeight = 544.0f;
        unsigned frameCount = 2;            // frames in flight
        unsigned maxInstanceCount = 1024;   // quads per instance buffer
        unsigned instanceBufferCount = 96;  // buffers made at start-up
        // Not read by the desktop back end.
        unsigned gpuHeapSize = 0x6000000;
        unsigned gpuStackSize = 0x200000;
        unsigned gpuFlags = 1;
    };

    enum BlendingMode { BM_NORMAL = 0, BM_ADDITIVE = 1, BM_MULTIPLY = 2, BM_COUNT = 3 };

    // What one frame cost; read after endFrame.
    struct FrameStats {
        unsigned batches = 0;
        unsigned quads = 0;
        unsigned textureBinds = 0;  // one per batch
        unsigned drawCalls = 0;     // to the graphics library: batches with a quad on the canvas
    };

    static bool initialize(const InitParams& params);
    static Renderer* instance() { return s_pInstance; }
    static void shutdown();

    float getCanvasWidth() const { return m_canvasWidth; }
    float getCanvasHeight() const { return m_canvasHeight; }
    float getResolutionWidth() const;
    float getResolutionHeight() const;
    float getAspectRatio() const;

    void setCamera(int x, int y)
    {
        m_cameraX = x;
        m_cameraY = y;
    }
    float getCameraX() const { return (float)m_cameraX; }
    float getCameraY() const { return (float)m_cameraY; }

    void beginFrame();
    void clear(unsigned colour);  // 0xAABBGGRR
    void drawBitmap(const Bitmap* pBitmap, const ZxRect* pSource, float x, float y, float w, float h);
    void drawBitmap(const Bitmap* pBitmap, const ZxRect* pSource, float x, float y, float w, float h,
                    float angle);
    void drawBitmaps(const Bitmap* pBitmap, const BitmapInstanceBuffer* pInstanceBuffer);
    void setBlendingMode(BlendingMode mode);
    void endFrame();

    bool setVideoMode(int width, int height, bool fullscreen);
    std::set<std::pair<int, int> > getVideoModeList();
    bool isFullScreen() const;
    RendererImpl* getRendererImpl() { return m_pImpl; }

    void waitGpu();
    void* allocGpuMemory(unsigned size, unsigned alignment, unsigned flags);
    void freeGpuMemory(void* p);

    // Test and benchmark seams.
    const FrameStats& getLastFrameStats() const { return m_lastFrameStats; }
    unsigned getFrameId() const { return m_frameId; }
    const BitmapInstanceBuffer* getCurrentInstanceBuffer() const { return m_pCurrentInstanceBuffer; }

    // Corners of a unit quad rotated to 2048 angles.
    static float s_quadOffsetsLut[2048][4][2];

private:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool initializeInternal(const InitParams& params);
    void shutdownInternal();
    void prepareForRendering(const Bitmap* pBitmap);
    // Opens room for one quad and writes its indices; null when none could be had.
    BitmapVertex* openQuad(const Bitmap* pBitmap);
    void flushCurrentInstanceBuffer();
    void discardInstanceBuffer(BitmapInstanceBuffer* pInstanceBuffer);
    void discardInstanceBuffers(unsigned frameId);
    void drawBuffer(const Bitmap* pBitmap, const BitmapInstanceBuffer* pInstanceBuffer);

    static Renderer* s_pInstance;

    RendererImpl* m_pImpl;
    unsigned m_frameId;
    unsigned m_keptFrames;
    float m_canvasWidth;
    float m_canvasHeight;
    int m_cameraX;
    int m_cameraY;
    BlendingMode m_blendingMode;
    const Bitmap* m_pCurrentBitmap;
    BitmapInstanceBuffer* m_pCurrentInstanceBuffer;
    BitmapInstanceBuffer* m_pUsedInstanceBuffers;  // newest first
    FrameStats m_frameStats;
    FrameStats m_lastFrameStats;
};

}  // namespace Zx

#pragma once
// The desktop back end of the renderer: the SDL window and its OpenGL
// context, video modes, the letterboxed view of the fixed canvas, the
// optional off-screen target, batch drawing, presenting and frame pacing.

#include <set>
#include <utility>
#include <vector>

#include "zx/framerate_throttler.h"
#include "zx/renderer.h"

struct SDL_Window;

namespace Zx {

class Bitmap;
class BitmapInstanceBuffer;

class RendererImpl {
public:
    // The largest rectangle of the canvas aspect that fits a window, centred;
    // y counts from the bottom of the window, as the graphics library does.
    struct View {
        float x, y, width, height;
    };

    static const int BUILD_NUMBER = 4410;
    static const int DEFAULT_FBO_WIDTH = 1920;
    static const int DEFAULT_FBO_HEIGHT = 1088;

    RendererImpl();
    ~RendererImpl();

    bool initialize(const Renderer::InitParams& params);
    bool setVideoMode(int width, int height, bool fullscreen);
    void updateWindowSize();
    std::set<std::pair<int, int> > getVideoModeList();
    bool convertPoint(int windowX, int windowY, float* canvasX, float* canvasY) const;
    bool isFullScreen() const;
    void enableFPSThrottling();

    void beginFrame();
    void clear(unsigned colour);
    void draw(const Bitmap* pBitmap, const BitmapInstanceBuffer* pInstanceBuffer, Renderer::BlendingMode mode);
    void endFrame(unsigned frameId);
    void shutdown();

    float getResolutionWidth() const { return 960.0f; }
    float getResolutionHeight() const { return 544.0f; }
    float getAspectRatio() const { return 960.0f / 544.0f; }

    void waitGpu() {}
    void* allocGpuMemory(unsigned size, unsigned alignment, unsigned flags);
    void freeGpuMemory(void* p);
    static void displayCallback(const void*) {}

    // Fits the canvas into a window; false (view untouched) for a window
    // without area, such as a minimised one.
    static bool fitCanvas(int windowWidth, int windowHeight, View& view);
    // Window pixel (from the top left) to canvas units through a view.
    static void windowToCanvas(const View& view, int windowHeight, int windowX, int windowY, float* canvasX,
                               float* canvasY);

    // Test seams.
    // Since the last call: texture binds (one per batch) and draw calls (one
    // per batch with a quad on the canvas).
    unsigned takeTextureBindCount();
    unsigned takeDrawCallCount();
    // The next endFrame copies the finished frame (the off-screen target, or
    // the view of the window) as RGBA rows, bottom row first, before presenting.
    void captureNextFrame(std::vector<unsigned char>* pPixels, int* pWidth, int* pHeight);
    SDL_Window* getWindow() const { return m_pWindow; }
    bool isFBOEnabled() const { return m_fboEnabled; }
    bool isFPSThrottling() const { return m_fpsThrottling; }
    int getFBOWidth() const { return m_fboWidth; }
    int getFBOHeight() const { return m_fboHeight; }
    int getWindowWidth() const { return m_windowWidth; }
    int getWindowHeight() const { return m_windowHeight; }
    View getView() const { return m_view; }

private:
    RendererImpl(const RendererImpl&) = delete;
    RendererImpl& operator=(const RendererImpl&) = delete;

    bool loadFramebufferFunctions();
    void createOffscreenTarget(int requestedWidth, int requestedHeight);
    void capture();

    FramerateThrottler m_throttler;
    SDL_Window* m_pWindow;
    void* m_glContext;
    bool m_fboEnabled;
    bool m_fpsThrottling;
    unsigned m_fbo;
    unsigned m_renderBuffer;
    int m_fboWidth;
    int m_fboHeight;
    int m_windowWidth;
    int m_windowHeight;
    // The letterbox in the drawable's pixels (drawing), and in window
    // coordinates (pointer positions); they differ on high-density displays.
    View m_view;
    View m_pointView;
    std::set<std::pair<int, int> > m_videoModes;
    int m_displayIndex;
    bool m_resizable;

    float m_canvasWidth;
    float m_canvasHeight;
    unsigned m_textureBinds;
    unsigned m_drawCalls;
    std::vector<unsigned short> m_visibleIndices;  // of the batch being drawn, when some quads are left out
    std::vector<unsigned char>* m_pCapturePixels;
    int* m_pCaptureWidth;
    int* m_pCaptureHeight;
};

}  // namespace Zx

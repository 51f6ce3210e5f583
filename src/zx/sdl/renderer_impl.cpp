/*
 * Opens the SDL window and OpenGL context and draws batches of textured quads on a fixed 960 x 544
 * canvas. A frame runs beginFrame(), then clear() and draw() calls, then endFrame(). With the
 * off-screen target on, drawing lands in a framebuffer object that endFrame() scales into the
 * window; otherwise it goes straight to the back buffer. updateWindowSize() keeps the letterbox
 * views that drawing and convertPoint() rely on. initialize() must succeed before the first frame,
 * and shutdown() releases the GL objects, context and window.
 */
#include "zx/renderer_impl.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zx/bitmap.h"
#include "zx/bitmap_instance_buffer.h"
#include "zx/common.h"
#include "zx/game_hooks.h"
#include "zx/sdl/bitmap_renderer_data.h"


namespace Zx {

namespace {
const float CANVAS_WIDTH = 960.0f;
const float CANVAS_HEIGHT = 544.0f;
const float CANVAS_ASPECT = CANVAS_WIDTH / CANVAS_HEIGHT;
// Window sizes beyond this are not a video mode anyone has; a settings file
// asking for one is broken.
const int MAX_WINDOW_SIDE = 16384;

// The EXT framebuffer-object and blit entry points, looked up once a context exists.
PFNGLGENFRAMEBUFFERSEXTPROC pglGenFramebuffersEXT = nullptr;
PFNGLDELETEFRAMEBUFFERSEXTPROC pglDeleteFramebuffersEXT = nullptr;
PFNGLBINDFRAMEBUFFEREXTPROC pglBindFramebufferEXT = nullptr;
PFNGLGENRENDERBUFFERSEXTPROC pglGenRenderbuffersEXT = nullptr;
PFNGLDELETERENDERBUFFERSEXTPROC pglDeleteRenderbuffersEXT = nullptr;
PFNGLBINDRENDERBUFFEREXTPROC pglBindRenderbufferEXT = nullptr;
PFNGLRENDERBUFFERSTORAGEEXTPROC pglRenderbufferStorageEXT = nullptr;
PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC pglFramebufferRenderbufferEXT = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC pglCheckFramebufferStatusEXT = nullptr;
PFNGLBLITFRAMEBUFFEREXTPROC pglBlitFramebufferEXT = nullptr;

const char* glText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? (const char*)text : "";
}
}

RendererImpl::RendererImpl()
    : m_throttler(60), m_pWindow(nullptr), m_glContext(nullptr), m_fboEnabled(true), m_fpsThrottling(false),
      m_fbo(0), m_renderBuffer(0), m_fboWidth(0), m_fboHeight(0), m_windowWidth(0), m_windowHeight(0),
      m_view{0.0f, 0.0f, 0.0f, 0.0f}, m_pointView{0.0f, 0.0f, 0.0f, 0.0f}, m_displayIndex(0), m_resizable(false),
      m_canvasWidth(CANVAS_WIDTH), m_canvasHeight(CANVAS_HEIGHT), m_textureBinds(0), m_drawCalls(0), m_pCapturePixels(nullptr),
      m_pCaptureWidth(nullptr), m_pCaptureHeight(nullptr)
{
}

// Releases no window, context or GL object; that is left to shutdown().
RendererImpl::~RendererImpl() {}

// The context needs the window, and the swap interval and off-screen target need a current
// context, hence the order. If only the context fails, the window stays until shutdown() destroys
// it. A failed off-screen target is no error, as drawing falls back to the window.
bool RendererImpl::initialize(const Renderer::InitParams& params)
{
    m_resizable = gameHooks().isResizingEnabled();
    m_fboEnabled = gameHooks().isFBOEnabled();
    int requestedFboWidth = 0, requestedFboHeight = 0;
    gameHooks().getFBOSize(requestedFboWidth, requestedFboHeight);

    SDL_Init(SDL_INIT_VIDEO);

    m_canvasWidth = params.canvasWidth;
    m_canvasHeight = params.canvasHeight;
    m_windowWidth = (int)params.canvasWidth;
    m_windowHeight = (int)params.canvasHeight;
    // Set before the window exists, because SDL uses these attributes when creating it. The
    // compatibility profile provides the matrix stack and client-side arrays that beginFrame() and
    // draw() use.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | (m_resizable ? SDL_WINDOW_RESIZABLE : 0);
    m_pWindow = SDL_CreateWindow(va("Tarvenix (build %d)", BUILD_NUMBER), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, m_windowWidth, m_windowHeight, flags);
    if (!m_pWindow) {
        fprintf(stderr, "Cannot create the window (%s)\n", SDL_GetError());
        return false;
    }
    m_displayIndex = SDL_GetWindowDisplayIndex(m_pWindow);
    if (m_displayIndex < 0)
        m_displayIndex = 0;

    SDL_DisplayMode desktop;
    memset(&desktop, 0, sizeof(desktop));
    SDL_GetCurrentDisplayMode(m_displayIndex, &desktop);
    int width = 0, height = 0, fullscreen = 0;
    gameHooks().getVideoSettings(width, height, fullscreen);
    // 0 x 0 asks for the desktop mode and passes silently. A size such as 0 x 600 or 20000 x 1080
    // is reported and turned into 0 x 0, so it takes the same desktop path, which also forces full
    // screen.
    if (!(width == 0 && height == 0) &&
        (width <= 0 || height <= 0 || width > MAX_WINDOW_SIDE || height > MAX_WINDOW_SIDE)) {
        fprintf(stderr, "Video mode %d x %d in the settings is not usable, using the desktop mode\n", width, height);
        width = height = 0;
    }
    if (width == 0 && height == 0) {
        width = desktop.w > 0 ? desktop.w : m_windowWidth;
        height = desktop.h > 0 ? desktop.h : m_windowHeight;
        fullscreen = 1;
    }
    setVideoMode(width, height, fullscreen != 0);
    updateWindowSize();

    m_glContext = SDL_GL_CreateContext(m_pWindow);
    if (!m_glContext) {
        fprintf(stderr, "Cannot create the OpenGL context (%s)\n", SDL_GetError());
        return false;
    }
    Sys_Printf(" *** OpenGL Vendor ***\n");
    Sys_Printf("%s\n", glText(GL_VENDOR));
    Sys_Printf("*** OpenGL Renderer ***\n");
    Sys_Printf("%s\n", glText(GL_RENDERER));
    Sys_Printf("*** OpenGL Version ***\n");
    Sys_Printf("%s\n", glText(GL_VERSION));
    Sys_Printf("*** OpenGL Extensions ***\n");
    Sys_Printf("%s\n", glText(GL_EXTENSIONS));

    m_fpsThrottling = false;
    // An interval of -1 syncs to the display but lets a late frame swap at once. Drivers may
    // refuse it, so plain vsync is tried next; if that fails too, endFrame() calls m_throttler.
    if (SDL_GL_SetSwapInterval(-1) == 0) {
        Sys_Printf("Renderer: late swap tearing enabled\n");
    } else {
        Sys_Printf("Renderer: failed to enable late swap tearing\n");
        if (SDL_GL_SetSwapInterval(1) == 0) {
            Sys_Printf("Renderer: vsync enabled\n");
        } else {
            Sys_Printf("Renderer: failed to enable vsync, fall back to FPS throttling\n");
            SDL_GL_SetSwapInterval(0);
            m_fpsThrottling = true;
        }
    }

    if (m_fboEnabled) {
        createOffscreenTarget(requestedFboWidth, requestedFboHeight);
    }
    // Tested again rather than in an else, because createOffscreenTarget() clears the flag when it
    // fails.
    if (!m_fboEnabled) {
        m_fboWidth = (int)m_canvasWidth;
        m_fboHeight = (int)m_canvasHeight;
    }
    return true;
}

// Needs a current context for the lookups. The extensions are checked as well as the pointers,
// because on some platforms a lookup returns a non-null address for a function the driver lacks.
bool RendererImpl::loadFramebufferFunctions()
{
    pglGenFramebuffersEXT = (PFNGLGENFRAMEBUFFERSEXTPROC)SDL_GL_GetProcAddress("glGenFramebuffersEXT");
    pglDeleteFramebuffersEXT = (PFNGLDELETEFRAMEBUFFERSEXTPROC)SDL_GL_GetProcAddress("glDeleteFramebuffersEXT");
    pglBindFramebufferEXT = (PFNGLBINDFRAMEBUFFEREXTPROC)SDL_GL_GetProcAddress("glBindFramebufferEXT");
    pglGenRenderbuffersEXT = (PFNGLGENRENDERBUFFERSEXTPROC)SDL_GL_GetProcAddress("glGenRenderbuffersEXT");
    pglDeleteRenderbuffersEXT = (PFNGLDELETERENDERBUFFERSEXTPROC)SDL_GL_GetProcAddress("glDeleteRenderbuffersEXT");
    pglBindRenderbufferEXT = (PFNGLBINDRENDERBUFFEREXTPROC)SDL_GL_GetProcAddress("glBindRenderbufferEXT");
    pglRenderbufferStorageEXT = (PFNGLRENDERBUFFERSTORAGEEXTPROC)SDL_GL_GetProcAddress("glRenderbufferStorageEXT");
    pglFramebufferRenderbufferEXT =
        (PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC)SDL_GL_GetProcAddress("glFramebufferRenderbufferEXT");
    pglCheckFramebufferStatusEXT =
        (PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC)SDL_GL_GetProcAddress("glCheckFramebufferStatusEXT");
    pglBlitFramebufferEXT = (PFNGLBLITFRAMEBUFFEREXTPROC)SDL_GL_GetProcAddress("glBlitFramebufferEXT");
    return SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object") &&
           SDL_GL_ExtensionSupported("GL_EXT_framebuffer_blit") && pglGenFramebuffersEXT &&
           pglDeleteFramebuffersEXT && pglBindFramebufferEXT && pglGenRenderbuffersEXT && pglDeleteRenderbuffersEXT &&
           pglBindRenderbufferEXT && pglRenderbufferStorageEXT && pglFramebufferRenderbufferEXT &&
           pglCheckFramebufferStatusEXT && pglBlitFramebufferEXT;
}

// Builds a framebuffer with one RGBA colour renderbuffer and no depth, as drawing runs with the
// depth test off. A failure clears m_fboEnabled, which sends beginFrame(), capture() and
// endFrame() down the direct path.
void RendererImpl::createOffscreenTarget(int requestedWidth, int requestedHeight)
{
    // Both sides must be positive, or the request is dropped as a whole: 1920 x 0 gives the
    // default size, not a mix.
    if (requestedWidth > 0 && requestedHeight > 0) {
        m_fboWidth = requestedWidth;
        m_fboHeight = requestedHeight;
    } else {
        m_fboWidth = DEFAULT_FBO_WIDTH;
        m_fboHeight = DEFAULT_FBO_HEIGHT;
    }
    if (!loadFramebufferFunctions()) {
        fprintf(stderr, "There is a problem with the FBO\n");
        m_fboEnabled = false;
        return;
    }
    // A size the library cannot hold leaves the target incomplete and is reported below.
    pglGenFramebuffersEXT(1, &m_fbo);
    pglBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, m_fbo);
    pglGenRenderbuffersEXT(1, &m_renderBuffer);
    pglBindRenderbufferEXT(GL_RENDERBUFFER_EXT, m_renderBuffer);
    pglRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, m_fboWidth, m_fboHeight);
    pglFramebufferRenderbufferEXT(GL_DRAW_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT,
                                  m_renderBuffer);
    GLenum status = pglCheckFramebufferStatusEXT(GL_DRAW_FRAMEBUFFER_EXT);
    if (status != GL_FRAMEBUFFER_COMPLETE_EXT) {
        fprintf(stderr, "There is a problem with the FBO\n");
        m_fboEnabled = false;
        pglDeleteFramebuffersEXT(1, &m_fbo);
        pglDeleteRenderbuffersEXT(1, &m_renderBuffer);
        m_fbo = 0;
        m_renderBuffer = 0;
    }
    // Back to the window, which the first glClear() of beginFrame() needs as its draw target.
    pglBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, 0);
}

// Returns what the game hook answers for the requested mode, or false without a window.
// updateWindowSize() replaces the size stored here by the one SDL reports, unless the window has
// no area.
bool RendererImpl::setVideoMode(int width, int height, bool fullscreen)
{
    if (!m_pWindow)
        return false;
    m_windowWidth = width;
    m_windowHeight = height;
    if (fullscreen) {
        // A full-screen window drops to windowed first, so the new mode and size are set outside
        // full screen and the switch below enters it afresh.
        if (isFullScreen())
            SDL_SetWindowFullscreen(m_pWindow, 0);
        SDL_DisplayMode mode;
        memset(&mode, 0, sizeof(mode));
        // The current mode supplies the pixel format and refresh rate; only the size is changed.
        SDL_GetWindowDisplayMode(m_pWindow, &mode);
        mode.w = width;
        mode.h = height;
        SDL_SetWindowDisplayMode(m_pWindow, &mode);
        // Without a window manager nothing else gives the window the mode's
        // size and place: it would keep its old ones while SDL reports the new.
        SDL_SetWindowSize(m_pWindow, width, height);
        SDL_SetWindowPosition(m_pWindow, SDL_WINDOWPOS_CENTERED_DISPLAY(m_displayIndex),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(m_displayIndex));
        if (!isFullScreen())
            SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN);
    } else {
        if (isFullScreen())
            SDL_SetWindowFullscreen(m_pWindow, 0);
        SDL_SetWindowSize(m_pWindow, width, height);
        SDL_SetWindowPosition(m_pWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    updateWindowSize();
    return gameHooks().setVideoSettings(width, height, fullscreen ? 1 : 0);
}

// Finds the largest centred rectangle of canvas shape. 1920 x 1080 has aspect 1.778, wider than
// 1.765, so the height stays 1080, the width becomes about 1905.9 and x about 7.1. 1280 x 1024
// keeps its width, with height about 725.3 and y about 149.3. On false, view is left untouched.
bool RendererImpl::fitCanvas(int windowWidth, int windowHeight, View& view)
{
    if (windowWidth <= 0 || windowHeight <= 0)
        return false;
    float aspect = (float)windowWidth / (float)windowHeight;
    if (aspect > CANVAS_ASPECT) {
        view.height = (float)windowHeight;
        view.width = (float)windowHeight * CANVAS_ASPECT;
    } else {
        view.width = (float)windowWidth;
        view.height = (float)windowWidth / CANVAS_ASPECT;
    }
    view.x = ((float)windowWidth - view.width) / 2.0f;
    view.y = ((float)windowHeight - view.height) / 2.0f;
    return true;
}

// Keeps two views: m_view in drawable pixels for GL, and m_pointView in window units for
// convertPoint(). They differ when a window unit spans several pixels. Members are written only
// after the checks, so a window without area changes none of them.
void RendererImpl::updateWindowSize()
{
    if (!m_pWindow)
        return;
    int width = 0, height = 0;
    SDL_GetWindowSize(m_pWindow, &width, &height);
    View pointView;
    // A minimised window has no area: keep the last view rather than divide by zero.
    if (!fitCanvas(width, height, pointView))
        return;
    // Drawing goes by the drawable's real pixels.
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(m_pWindow, &drawableWidth, &drawableHeight);
    View view;
    if (!fitCanvas(drawableWidth, drawableHeight, view))
        view = pointView;
    m_windowWidth = width;
    m_windowHeight = height;
    m_view = view;
    m_pointView = pointView;
}

// Queries SDL until the set is non-empty, then returns copies of it. Modes that differ only in
// refresh rate or format merge: 1920 x 1080 at 60 and at 144 Hz make one entry.
std::set<std::pair<int, int> > RendererImpl::getVideoModeList()
{
    if (m_videoModes.empty()) {
        SDL_DisplayMode desktop;
        memset(&desktop, 0, sizeof(desktop));
        SDL_GetDesktopDisplayMode(m_displayIndex, &desktop);
        int count = SDL_GetNumDisplayModes(m_displayIndex);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode;
            if (SDL_GetDisplayMode(m_displayIndex, i, &mode) != 0)
                continue;
            m_videoModes.insert(std::make_pair(mode.w, mode.h));
            if (mode.format == desktop.format)
                Sys_Printf("Renderer: %d x %d\n", mode.w, mode.h);
        }
    }
    return m_videoModes;
}

// Undoes the letterbox. The y term measures from the bottom and flips back, so canvas y grows
// downwards like window y. In a 1280 x 1024 window, row 512 gives (1024 - 512 - 149.33) / 725.33 =
// 0.5, hence canvas y 272. Points on the bars are not clamped and land outside the canvas range.
void RendererImpl::windowToCanvas(const View& view, int windowHeight, int windowX, int windowY, float* canvasX,
                                  float* canvasY)
{
    *canvasX = ((float)windowX - view.x) / view.width * CANVAS_WIDTH;
    *canvasY = (1.0f - (((float)windowHeight - (float)windowY) - view.y) / view.height) * CANVAS_HEIGHT;
}

bool RendererImpl::convertPoint(int windowX, int windowY, float* canvasX, float* canvasY) const
{
    if (m_pointView.width <= 0.0f || m_pointView.height <= 0.0f) {
        // No window yet: nothing maps anywhere sensible; report the top left.
        *canvasX = 0.0f;
        *canvasY = 0.0f;
        return true;
    }
    windowToCanvas(m_pointView, m_windowHeight, windowX, windowY, canvasX, canvasY);
    return true;
}

bool RendererImpl::isFullScreen() const
{
    return m_pWindow && (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

void RendererImpl::enableFPSThrottling()
{
    SDL_GL_SetSwapInterval(0);
    m_fpsThrottling = true;
}

void RendererImpl::beginFrame()
{
    if (m_fboEnabled) {
        // The window is the draw target here; its bars stay black.
        glClear(GL_COLOR_BUFFER_BIT);
        // Binds both the draw and the read target, so capture() reads from this framebuffer as
        // well.
        pglBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_fbo);
        pglBindRenderbufferEXT(GL_RENDERBUFFER_EXT, m_renderBuffer);
        glViewport(0, 0, m_fboWidth, m_fboHeight);
    } else {
        glViewport((int)m_view.x, (int)m_view.y, (int)m_view.width, (int)m_view.height);
    }

    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom and top are swapped, which puts the origin at the top left with y growing downwards.
    glOrtho(0.0, CANVAS_WIDTH, CANVAS_HEIGHT, 0.0, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Textures hold premultiplied colour.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    // Red shows only where a frame skips the clear that follows.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The lowest byte is red, the highest alpha: 0xFF804020 gives red 32, green 64, blue 128 and alpha
// 255.
void RendererImpl::clear(unsigned colour)
{
    glClearColor((float)(colour & 0xFF) / 255.0f, (float)((colour >> 8) & 0xFF) / 255.0f,
                 (float)((colour >> 16) & 0xFF) / 255.0f, (float)((colour >> 24) & 0xFF) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

namespace {
// A triangle pair whose vertices all lie beyond one edge of the canvas covers
// no pixel of it, in the off-screen target or in the letterboxed view.
bool beyondCanvas(const BitmapVertex* vertices, const unsigned short* six)
{
    // Uses the bounding box of the six vertices, so a slanted quad may be kept though it misses
    // the canvas; that costs only time. Touching an edge counts as outside: x from -64 to 0 is
    // dropped, -64 to 1 stays.
    float minX = vertices[six[0]].x, maxX = minX, minY = vertices[six[0]].y, maxY = minY;
    for (int i = 1; i < 6; ++i) {
        const BitmapVertex& v = vertices[six[i]];
        minX = v.x < minX ? v.x : minX;
        maxX = v.x > maxX ? v.x : maxX;
        minY = v.y < minY ? v.y : minY;
        maxY = v.y > maxY ? v.y : maxY;
    }
    return maxX <= 0.0f || minX >= CANVAS_WIDTH || maxY <= 0.0f || minY >= CANVAS_HEIGHT;
}
}

// Six indices in a row form one quad. pInstanceBuffer must not be null; a null bitmap binds
// texture 0, and missing vertex or index data counts as no quads.
void RendererImpl::draw(const Bitmap* pBitmap, const BitmapInstanceBuffer* pInstanceBuffer, Renderer::BlendingMode)
{
    // Levels queue whole blocks, most of them beside the screen. The library
    // costs time per call and per triangle even for what it then clips away,
    // so only the quads that reach the canvas are handed over, in their order,
    // and a batch with none of them makes no draw call.
    const BitmapVertex* vertices = pInstanceBuffer->getBaseVertexData();
    const unsigned short* indices = pInstanceBuffer->getBaseIndexData();
    const unsigned quads = vertices && indices ? pInstanceBuffer->getInstanceCount() : 0;
    unsigned visible = 0, skipped = 0;
    unsigned short lowest = 0xFFFF, highest = 0;
    for (unsigned q = 0; q < quads; ++q) {
        const unsigned short* six = indices + 6 * q;
        if (beyondCanvas(vertices, six)) {
            // The copy starts only at the first hidden quad, so a fully visible batch uses the
            // original indices. For quads seen, seen, hidden, seen, it takes 12 indices here and 6
            // more later, 18 in all.
            if (skipped == 0) {
                // The quads before this one are handed over from a copy.
                m_visibleIndices.assign(indices, indices + 6 * visible);
            }
            ++skipped;
            continue;
        }
        if (skipped > 0)
            m_visibleIndices.insert(m_visibleIndices.end(), six, six + 6);
        for (int i = 0; i < 6; ++i) {
            lowest = six[i] < lowest ? six[i] : lowest;
            highest = six[i] > highest ? six[i] : highest;
        }
        ++visible;
    }
    // The bind is cheap and leaves the library's texture state as every batch always did.
    const BitmapRendererData* data = pBitmap ? pBitmap->getRendererData() : nullptr;
    glBindTexture(GL_TEXTURE_2D, data ? data->getTextureId() : 0);
    ++m_textureBinds;
    if (visible == 0)
        return;
    ++m_drawCalls;
    const char* base = (const char*)vertices;
    glTexCoordPointer(2, GL_FLOAT, sizeof(BitmapVertex), base + 2 * sizeof(float));
    glVertexPointer(2, GL_FLOAT, sizeof(BitmapVertex), base);
    // The range spares the library a scan of the indices for the vertices they use.
    glDrawRangeElements(GL_TRIANGLES, lowest, highest, (GLsizei)(visible * 6), GL_UNSIGNED_SHORT,
                        skipped > 0 ? m_visibleIndices.data() : indices);
}

// Reads the frame as RGBA bytes, rows from the bottom up, then drops the request so that it serves
// one frame. The off-screen path takes the full framebuffer, the direct path the letterboxed view
// without its bars.
void RendererImpl::capture()
{
    int x = 0, y = 0, width = m_fboWidth, height = m_fboHeight;
    if (!m_fboEnabled) {
        x = (int)m_view.x;
        y = (int)m_view.y;
        width = (int)m_view.width;
        height = (int)m_view.height;
        glReadBuffer(GL_BACK);
    }
    m_pCapturePixels->assign((size_t)width * (size_t)height * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_pCapturePixels->data());
    *m_pCaptureWidth = width;
    *m_pCaptureHeight = height;
    m_pCapturePixels = nullptr;
    m_pCaptureWidth = m_pCaptureHeight = nullptr;
}

void RendererImpl::endFrame(unsigned)
{
    // Has to come before the swap, after which the back buffer's content is undefined.
    if (m_pCapturePixels)
        capture();
    if (m_fboEnabled) {
        pglBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, 0);
        pglBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, m_fbo);
        pglBlitFramebufferEXT(0, 0, m_fboWidth, m_fboHeight, (int)m_view.x, (int)m_view.y,
                              (int)(m_view.width + m_view.x), (int)(m_view.height + m_view.y), GL_COLOR_BUFFER_BIT,
                              GL_LINEAR);
    }
    SDL_GL_SwapWindow(m_pWindow);
    if (m_fpsThrottling)
        m_throttler.throttle();
}

// GL objects go first, while their context lives, then the context, then the window. Cleared
// handles make a second call do nothing.
void RendererImpl::shutdown()
{
    if (m_glContext && m_fboEnabled) {
        if (m_fbo)
            pglDeleteFramebuffersEXT(1, &m_fbo);
        if (m_renderBuffer)
            pglDeleteRenderbuffersEXT(1, &m_renderBuffer);
        m_fbo = m_renderBuffer = 0;
    }
    if (m_glContext) {
        SDL_GL_DeleteContext(m_glContext);
        m_glContext = nullptr;
    }
    if (m_pWindow) {
        SDL_DestroyWindow(m_pWindow);
        m_pWindow = nullptr;
    }
}

// Ordinary heap memory, with the other two arguments ignored. The result is null when malloc()
// fails, and freeGpuMemory() has to release it.
void* RendererImpl::allocGpuMemory(unsigned size, unsigned, unsigned) { return malloc(size); }

void RendererImpl::freeGpuMemory(void* p) { free(p); }

// Reads and resets, so a call returns the binds since the one before. Batches with no visible quad
// count here but not in takeDrawCallCount().
unsigned RendererImpl::takeTextureBindCount()
{
    unsigned count = m_textureBinds;
    m_textureBinds = 0;
    return count;
}

unsigned RendererImpl::takeDrawCallCount()
{
    unsigned count = m_drawCalls;
    m_drawCalls = 0;
    return count;
}

// endFrame() fulfils the request, so all three targets must stay alive until then. A second call
// before that replaces the first, and a null pPixels cancels it.
void RendererImpl::captureNextFrame(std::vector<unsigned char>* pPixels, int* pWidth, int* pHeight)
{
    m_pCapturePixels = pPixels;
    m_pCaptureWidth = pWidth;
    m_pCaptureHeight = pHeight;
}

}  // namespace Zx

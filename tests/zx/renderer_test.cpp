/*
 * Drives the sprite renderer and checks the vertices it writes, how it groups quads into batches,
 * and how its instance buffers circulate. drawBitmap adds quads to the current buffer; another
 * bitmap, a different blending mode or a full buffer closes the batch, and the frame statistics
 * are read once endFrame has closed the last one. The buffer pool and the assertion counter are
 * shared by the whole process, so the counter is compared by difference, and the pool test, which
 * has no fixture, starts and shuts down the pool itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render_fixture.h"
#include "zx/bitmap.h"
#include "zx/bitmap_instance_buffer.h"
#include "zx/common.h"
#include "zx/renderer.h"
#include "zx/renderer_impl.h"

using TestSupport::RenderFixture;
using Zx::Bitmap;
using Zx::BitmapInstanceBuffer;
using Zx::Renderer;

namespace {

// One corner as it should stand in the buffer: the position in canvas pixels with the camera
// already subtracted, and the texture coordinates. Corners go top left, bottom left, bottom right,
// top right, with y growing downwards.
struct ExpectedVertex {
    float x, y, u, v;
};

// Taking the array by reference fixes its length at four when compiling. A null buffer ends only
// this helper, not the calling test, which goes on with its next case.
void expectQuad(const BitmapInstanceBuffer* buffer, unsigned quad, const ExpectedVertex (&expected)[4],
                const std::string& label)
{
    ASSERT_NE(buffer, nullptr) << label;
    // A quad takes four vertices and six indices, so quad 2 starts at vertex 8 and at index 12.
    const Zx::BitmapVertex* v = buffer->getBaseVertexData() + 4 * quad;
    for (int j = 0; j < 4; ++j) {
        EXPECT_FLOAT_EQ(v[j].x, expected[j].x) << label << " vertex " << j;
        EXPECT_FLOAT_EQ(v[j].y, expected[j].y) << label << " vertex " << j;
        EXPECT_FLOAT_EQ(v[j].u, expected[j].u) << label << " vertex " << j;
        EXPECT_FLOAT_EQ(v[j].v, expected[j].v) << label << " vertex " << j;
    }
    const unsigned short* i = buffer->getBaseIndexData() + 6 * quad;
    const unsigned short b = (unsigned short)(4 * quad);
    // Two triangles share the diagonal from the first to the third corner; quad 2 gives 8, 9, 10
    // and 8, 10, 11. The casts are needed because the sums are ints, which a braced list won't
    // narrow silently.
    const unsigned short indices[6] = {b, (unsigned short)(b + 1), (unsigned short)(b + 2),
                                       b, (unsigned short)(b + 2), (unsigned short)(b + 3)};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(i[k], indices[k]) << label << " index " << k;
}

}  // namespace

TEST(SpriteRenderer, QuadCornersCameraAndHalfPixel)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Renderer* r = fixture.renderer();
    Bitmap bitmap;
    // The order is x, y, width, height, so u runs from 0.25 to 0.5 and v from 0.5 to 1.
    const ZxRect source(0.25f, 0.5f, 0.25f, 0.5f);

    struct Case {
        const char* label;
        int cameraX, cameraY;
        const ZxRect* source;
        float x, y, w, h;
        ExpectedVertex expected[4];
    };
    // An edge lies at its position minus the camera minus half a pixel: with the camera at 100,
    // the right edge of a 10 wide quad at 0 is 10 - 100 - 0.5 = -90.5.
    const Case cases[] = {
        {"no camera, whole texture", 0, 0, nullptr, 0, 0, 10, 10,
         {{-0.5f, -0.5f, 0, 0}, {-0.5f, 9.5f, 0, 1}, {9.5f, 9.5f, 1, 1}, {9.5f, -0.5f, 1, 0}}},
        {"camera moves every corner back", 100, 20, nullptr, 0, 0, 10, 10,
         {{-100.5f, -20.5f, 0, 0}, {-100.5f, -10.5f, 0, 1}, {-90.5f, -10.5f, 1, 1}, {-90.5f, -20.5f, 1, 0}}},
        {"source rectangle in texture units", 0, 0, &source, 30, 40, 8, 6,
         {{29.5f, 39.5f, 0.25f, 0.5f}, {29.5f, 45.5f, 0.25f, 1}, {37.5f, 45.5f, 0.5f, 1}, {37.5f, 39.5f, 0.5f, 0.5f}}},
    };
    // Counts on over the cases: they share one bitmap, and moving the camera doesn't close the
    // batch, so each quad follows the last in the same buffer.
    unsigned quad = 0;
    r->beginFrame();
    for (const Case& c : cases) {
        r->setCamera(c.cameraX, c.cameraY);
        EXPECT_EQ(r->getCameraX(), (float)c.cameraX);
        r->drawBitmap(&bitmap, c.source, c.x, c.y, c.w, c.h);
        // The buffer has to be inspected while the frame is open, as the batch is still current
        // then.
        expectQuad(r->getCurrentInstanceBuffer(), quad++, c.expected, c.label);
    }
    r->endFrame();
    EXPECT_EQ(r->getLastFrameStats().quads, 3u);
}

TEST(SpriteRenderer, RotatedQuadTurnsAroundItsCentre)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Renderer* r = fixture.renderer();
    Bitmap bitmap;
    r->setCamera(10, 0);
    r->beginFrame();
    struct Case { float angle; float corner0x, corner0y; };
    // Corner 0 is the unit quad's (-0.5, -0.5) turned by the angle, scaled by
    // 20 x 10 around (110, 50), minus the camera; no half-pixel shift.
    const Case cases[] = {
        {0.0f, 90.0f, 45.0f},
        {ZX_PI_2, 110.0f, 45.0f},   // turned a quarter: (0.5, -0.5)
        {-ZX_PI_2, 90.0f, 55.0f},   // (-0.5, 0.5)
        {ZX_PI, 110.0f, 55.0f},     // (0.5, 0.5)
    };
    unsigned quad = 0;
    for (const Case& c : cases) {
        // With an angle, x and y name the centre of the quad, not its top left corner. Even angle
        // 0 takes this route, hence 90 for the corner and not 89.5.
        r->drawBitmap(&bitmap, nullptr, 110, 50, 20, 10, c.angle);
        // One table step is 2 pi / 2048, about 0.003 radians, which moves a corner of this quad by
        // less than 0.05 pixels.
        const Zx::BitmapVertex* v = r->getCurrentInstanceBuffer()->getBaseVertexData() + 4 * quad++;
        // The table has 2048 steps: allow the error of one step.
        EXPECT_NEAR(v[0].x, c.corner0x, 0.1f) << c.angle;
        EXPECT_NEAR(v[0].y, c.corner0y, 0.1f) << c.angle;
        // Only positions turn; the third vertex keeps the texture's far corner at every angle.
        EXPECT_FLOAT_EQ(v[2].u, 1.0f);
        EXPECT_FLOAT_EQ(v[2].v, 1.0f);
    }
    r->endFrame();
}

TEST(SpriteRenderer, BatchesFollowTheBitmapSequence)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Renderer* r = fixture.renderer();
    // Batches are told apart by the bitmap passed in, so two bitmaps without any pixels are enough
    // here.
    Bitmap a, b;

    struct Case {
        const char* label;
        std::string sequence;  // 'a', 'b', or '0' for a null bitmap
        unsigned repeat;
        unsigned batches, quads;
    };
    // A batch holds up to 1024 quads of one bitmap, so 2049 quads make 1024 + 1024 + 1. A null
    // bitmap adds no quad and doesn't close the batch: "a0a" stays one batch of two.
    const Case cases[] = {
        {"nothing drawn", "", 1, 0, 0},
        {"one bitmap", "aaa", 1, 1, 3},
        {"A, B, A", "aba", 1, 3, 3},
        {"alternating flushes every quad", "ab", 10, 20, 20},
        {"a full batch", "a", 1024, 1, 1024},
        {"the 1025th quad opens a second batch", "a", 1025, 2, 1025},
        {"two full batches and one quad", "a", 2049, 3, 2049},
        {"null bitmaps are skipped", "a0a", 1, 1, 2},
        {"grouped draws", "aaabbb", 1, 2, 6},
    };
    for (const Case& c : cases) {
        // The counter keeps running over cases and tests, so only its growth during this case
        // tells anything.
        int failedChecks = Zx::assertionFailureCount();
        r->beginFrame();
        r->clear(0);
        for (unsigned n = 0; n < c.repeat; ++n)
            for (char k : c.sequence)
                r->drawBitmap(k == 'a' ? &a : k == 'b' ? &b : nullptr, nullptr, 0, 0, 1, 1);
        r->endFrame();
        const Renderer::FrameStats& stats = r->getLastFrameStats();
        EXPECT_EQ(stats.batches, c.batches) << c.label;
        EXPECT_EQ(stats.quads, c.quads) << c.label;
        EXPECT_EQ(stats.textureBinds, c.batches) << c.label;
        // Each null bitmap must fail exactly one assertion, repeats included.
        int nulls = (int)std::count(c.sequence.begin(), c.sequence.end(), '0') * (int)c.repeat;
        EXPECT_EQ(Zx::assertionFailureCount() - failedChecks, nulls) << c.label;
    }
}

TEST(SpriteRenderer, FullBatchIsDrawnWhenTheNextQuadArrives)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Renderer* r = fixture.renderer();
    Bitmap a;
    r->beginFrame();
    for (int i = 0; i < 1024; ++i)
        r->drawBitmap(&a, nullptr, 0, 0, 1, 1);
    // Filling the last place doesn't close the batch. The full buffer stays current until another
    // quad needs room, so a frame of exactly 1024 quads leaves no empty batch behind.
    const BitmapInstanceBuffer* first = r->getCurrentInstanceBuffer();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isFull());
    r->drawBitmap(&a, nullptr, 0, 0, 1, 1);
    EXPECT_NE(r->getCurrentInstanceBuffer(), first);
    // The quad that found the buffer full is the first one in the new buffer, neither lost nor
    // drawn twice.
    EXPECT_EQ(r->getCurrentInstanceBuffer()->getInstanceCount(), 1u);
    r->endFrame();
}

TEST(SpriteRenderer, BlendingModeChangeFlushesOnlyWhenItDiffers)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Renderer* r = fixture.renderer();
    Bitmap a;
    struct Case { Renderer::BlendingMode between; unsigned batches; };
    const Case cases[] = {{Renderer::BM_NORMAL, 1}, {Renderer::BM_ADDITIVE, 2}};
    for (const Case& c : cases) {
        // The mode outlasts the frame, so each case sets its own start; otherwise the outcome
        // would depend on the mode the case before it left.
        r->setBlendingMode(Renderer::BM_NORMAL);
        r->beginFrame();
        r->drawBitmap(&a, nullptr, 0, 0, 1, 1);
        // Setting the mode already in force must leave the batch open, so the two quads stay
        // together; a different one splits them into two batches.
        r->setBlendingMode(c.between);
        r->drawBitmap(&a, nullptr, 0, 0, 1, 1);
        r->endFrame();
        EXPECT_EQ(r->getLastFrameStats().batches, c.batches) << c.between;
    }
}

TEST(SpriteRenderer, UsedBuffersReturnToThePoolAfterTheKeptFrames)
{
    struct Case { unsigned frameCount; unsigned kept; };
    // The number kept is one less than frameCount, but at least 1, so 0, 1 and 2 all behave alike.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}};
    for (const Case& c : cases) {
        Renderer::InitParams params;
        params.frameCount = c.frameCount;
        // The frame count is a start-up parameter, so every case starts a renderer of its own.
        RenderFixture fixture(TestSupport::Files(), TestSupport::windowedSettings(false), params);
        ASSERT_TRUE(fixture.started());
        Renderer* r = fixture.renderer();
        Bitmap a;
        // Read before the first draw, while all buffers are still in the pool.
        const unsigned pool = BitmapInstanceBuffer::getFreeBuffersCount();
        EXPECT_EQ(pool, 96u);
        std::vector<const BitmapInstanceBuffer*> used;
        for (unsigned frame = 0; frame < 8; ++frame) {
            r->beginFrame();
            r->drawBitmap(&a, nullptr, 0, 0, 1, 1);  // one buffer per frame
            used.push_back(r->getCurrentInstanceBuffer());
            r->endFrame();
            // Frames frame - kept + 1 .. frame still hold theirs.
            unsigned held = frame <= c.kept ? frame + 1 : c.kept;
            // With 2 kept, frames 0 to 3 leave 95, 94, 93 and 94 free. The number held peaks at
            // one above kept when frame equals kept, since the first buffer comes back only in the
            // frame after that.
            EXPECT_EQ(BitmapInstanceBuffer::getFreeBuffersCount(), pool - held)
                << "frameCount " << c.frameCount << " after frame " << frame;
        }
        // Recycling kept the pool at its start-up size.
        EXPECT_EQ(BitmapInstanceBuffer::getAllocatedBuffersCount(), 96u);
    }
}

TEST(SpriteRenderer, BufferOfFrameFiveIsFreeAfterFrameSix)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Renderer* r = fixture.renderer();
    Bitmap a;
    // Tells whether a buffer is in the pool by emptying the pool and looking for it, then
    // refilling it. It runs between frames, when no drawing needs a buffer.
    auto isFree = [](const BitmapInstanceBuffer* b) {
        // Acquiring walks the free list; take everything and give it back.
        std::vector<BitmapInstanceBuffer*> taken;
        bool found = false;
        // The count is read once, before the first acquire. Going beyond it would make the pool
        // allocate new buffers and change what is being measured.
        for (unsigned i = BitmapInstanceBuffer::getFreeBuffersCount(); i > 0; --i) {
            taken.push_back(BitmapInstanceBuffer::acquire(0));
            found = found || taken.back() == b;
        }
        for (BitmapInstanceBuffer* t : taken)
            BitmapInstanceBuffer::release(t);
        return found;
    };
    const BitmapInstanceBuffer* fifth = nullptr;
    for (unsigned frame = 0; frame <= 6; ++frame) {
        // The id starts at 0 and has moved on by one after each finished frame.
        EXPECT_EQ(r->getFrameId(), frame);
        r->beginFrame();
        r->drawBitmap(&a, nullptr, 0, 0, 1, 1);
        if (frame == 5)
            fifth = r->getCurrentInstanceBuffer();
        r->endFrame();
        // The buffer must still be held right after its own frame and be free one frame later, so
        // both sides of the limit are checked.
        if (frame == 5) {
            EXPECT_FALSE(isFree(fifth));
        }
    }
    EXPECT_TRUE(isFree(fifth));
}

TEST(SpriteRenderer, SecondInitializeKeepsTheFirstRenderer)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Renderer* first = Renderer::instance();
    Zx::RendererImpl* impl = first->getRendererImpl();
    Renderer::InitParams other;
    // A width unlike the running one: had the second call taken effect, the canvas check below
    // would read 100.
    other.canvasWidth = 100;
    // A repeated call reports success although its parameters are ignored, so true doesn't mean
    // that they were applied.
    EXPECT_TRUE(Renderer::initialize(other));
    EXPECT_EQ(Renderer::instance(), first);
    EXPECT_EQ(first->getRendererImpl(), impl);
    EXPECT_EQ(first->getCanvasWidth(), 960.0f);
    EXPECT_EQ(first->getCanvasHeight(), 544.0f);
    EXPECT_EQ(first->getResolutionWidth(), 960.0f);
    EXPECT_FLOAT_EQ(first->getAspectRatio(), 960.0f / 544.0f);
}

TEST(InstanceBufferPool, GrowsOnDemandAndReportsLeaks)
{
    // Buffers of four quads, two of them made up front. The call succeeds only if no buffers are
    // left over from an earlier user of the pool.
    ASSERT_TRUE(BitmapInstanceBuffer::initializePool(4, 2));
    EXPECT_FALSE(BitmapInstanceBuffer::initializePool(4, 2));  // refused while buffers exist
    EXPECT_EQ(BitmapInstanceBuffer::getFreeBuffersCount(), 2u);

    BitmapInstanceBuffer* a = BitmapInstanceBuffer::acquire(7);
    BitmapInstanceBuffer* b = BitmapInstanceBuffer::acquire(7);
    BitmapInstanceBuffer* c = BitmapInstanceBuffer::acquire(8);  // the pool is empty: a new one
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(BitmapInstanceBuffer::getAllocatedBuffersCount(), 3u);
    // A buffer carries the frame id given to acquire and starts out with no quads.
    EXPECT_EQ(c->getAcquireFrameId(), 8u);
    EXPECT_EQ(c->getInstanceCount(), 0u);

    for (int i = 0; i < 4; ++i)
        c->incInstanceCount();
    EXPECT_TRUE(c->isFull());
    int failedChecks = Zx::assertionFailureCount();
    // The failed assertion writes its condition to stderr; capturing it keeps the test output
    // quiet and lets the text be checked below.
    testing::internal::CaptureStderr();
    c->incInstanceCount();  // over the limit: reported, count stays
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c->getInstanceCount(), 4u);
    EXPECT_EQ(Zx::assertionFailureCount(), failedChecks + 1);
    EXPECT_NE(err.find("m_instanceCount < s_maxInstanceCount"), std::string::npos);

    // A chain goes back whole.
    a->setNext(b);
    // Releasing the head hands back b as well, so one call brings the free count from 0 to 2. Only
    // c is still out.
    BitmapInstanceBuffer::release(a);
    EXPECT_EQ(BitmapInstanceBuffer::getFreeBuffersCount(), 2u);

    testing::internal::CaptureStderr();
    // Frees the two pooled buffers but only counts c, which remains valid for its holder; that is
    // why it can still be released afterwards.
    BitmapInstanceBuffer::shutdownPool();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Detected 1 leaked instance buffers\n");
    EXPECT_EQ(BitmapInstanceBuffer::getFreeBuffersCount(), 0u);

    // Handing the straggler back lets a second shutdown free it silently.
    BitmapInstanceBuffer::release(c);
    testing::internal::CaptureStderr();
    BitmapInstanceBuffer::shutdownPool();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(BitmapInstanceBuffer::getAllocatedBuffersCount(), 0u);
}

TEST(SpriteRenderer, CallerFilledBufferIsDrawnAfterTheOpenBatch)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Renderer* r = fixture.renderer();
    Bitmap a, b;
    // The pool belongs to the running renderer, so this has to come after the fixture has started.
    BitmapInstanceBuffer* own = BitmapInstanceBuffer::acquire(0);
    ASSERT_NE(own, nullptr);
    for (unsigned q = 0; q < 3; ++q) {
        // The write pointers are fetched again for each quad, after the count has gone up for the
        // one before.
        Zx::BitmapVertex* v = own->getVertexData();
        unsigned short* idx = own->getIndexData();
        for (unsigned j = 0; j < 4; ++j)
            v[j] = {(float)(j & 1), (float)(j >> 1), 0, 0};
        const unsigned short order[6] = {0, 1, 2, 0, 2, 3};
        // Indices count from the start of the buffer, not from the quad, so the third quad gets 8,
        // 9, 10, 8, 10, 11.
        for (unsigned k = 0; k < 6; ++k)
            idx[k] = (unsigned short)(4 * q + order[k]);
        own->incInstanceCount();
    }
    r->beginFrame();
    r->drawBitmap(&a, nullptr, 0, 0, 1, 1);
    r->drawBitmap(&a, nullptr, 0, 0, 1, 1);
    // The two open quads of a must be closed off first to keep the drawing order. That gives a
    // batch of 2 and a batch of 3, five quads in all.
    r->drawBitmaps(&b, own);
    EXPECT_EQ(r->getCurrentInstanceBuffer(), nullptr);  // the open batch went first
    r->endFrame();
    EXPECT_EQ(r->getLastFrameStats().batches, 2u);
    EXPECT_EQ(r->getLastFrameStats().quads, 5u);
    // The buffer stays the caller's after drawing. Unless it is released here, it would still be
    // out when the pool shuts down.
    BitmapInstanceBuffer::release(own);
}

// Quads wholly beyond an edge of the canvas are left out of the graphics
// library's calls; what reaches the canvas is drawn as before, in its order.
TEST(SpriteRenderer, QuadsBeyondTheCanvasMakeNoDrawCall)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Renderer* r = fixture.renderer();
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
    Bitmap a(red, 0), b(green, 0);
    // The surfaces go away before the first draw, so the bitmaps must not depend on them once
    // constructed.
    SDL_FreeSurface(red);
    SDL_FreeSurface(green);

    struct Quad {
        float x, y, w, h;
    };
    struct Case {
        const char* label;
        std::vector<Quad> quads;  // all of bitmap a, one batch
        unsigned drawCalls;
    };
    // The half-pixel shift decides the close cases, and touching an edge counts as beyond. The
    // first quad ends at -20 + 19.5 - 0.5 = -1, and the one above ends at exactly 0, so neither is
    // drawn; a width of 20.6 ends at 0.1 and is.
    const Case cases[] = {
        {"left of the canvas", {{-20, 100, 19.5f, 10}}, 0},
        {"right of it", {{960.5f, 100, 10, 10}}, 0},
        {"above it", {{100, -30, 10, 30.5f}}, 0},
        {"below it", {{100, 544.5f, 10, 10}}, 0},
        {"one pixel over the left edge", {{-20, 100, 20.6f, 10}}, 1},
        {"over the bottom right corner", {{955, 540, 100, 100}}, 1},
        {"beyond, on and beyond", {{-50, 0, 10, 10}, {10, 10, 10, 10}, {2000, 0, 10, 10}}, 1},
    };
    for (const Case& c : cases) {
        r->beginFrame();
        for (const Quad& q : c.quads)
            r->drawBitmap(&a, nullptr, q.x, q.y, q.w, q.h);
        r->endFrame();
        const Renderer::FrameStats& stats = r->getLastFrameStats();
        // Batches, quads and texture binds count what was submitted, even when nothing of it
        // reaches the canvas; only drawCalls shows what was left out.
        EXPECT_EQ(stats.batches, 1u) << c.label;
        EXPECT_EQ(stats.quads, (unsigned)c.quads.size()) << c.label;
        EXPECT_EQ(stats.textureBinds, 1u) << c.label;
        EXPECT_EQ(stats.drawCalls, c.drawCalls) << c.label;
    }

    // A batch whose first and last quads are beyond the canvas still draws
    // its middle ones in their order: the later green quad covers the red one
    // where they overlap.
    r->setCamera(0, 0);
    r->beginFrame();
    // Opaque black, so that pixels no quad covers have a known colour.
    r->clear(0xff000000u);
    r->drawBitmap(&a, nullptr, -100, 0, 50, 50);
    r->drawBitmap(&a, nullptr, 10, 10, 20, 20);
    r->drawBitmap(&a, nullptr, 2000, 2000, 50, 50);
    r->drawBitmap(&b, nullptr, -100, 0, 50, 50);
    r->drawBitmap(&b, nullptr, 20, 10, 20, 20);
    r->drawBitmap(&b, nullptr, 0, 600, 50, 50);
    // Takes the place of endFrame here: it ends the frame and returns the pixels.
    const RenderFixture::Frame frame = RenderFixture::endFrameAndCapture();
    // One call for each bitmap, as every batch has just one quad on the canvas.
    EXPECT_EQ(r->getLastFrameStats().drawCalls, 2u);
    EXPECT_EQ((TestSupport::Rgba{255, 0, 0, 255}), frame.at(15, 20));
    // Red spans 9.5 to 29.5 across and green 19.5 to 39.5, so 25 lies in both and shows the later
    // one, while 15 and 35 lie in one each.
    EXPECT_EQ((TestSupport::Rgba{0, 255, 0, 255}), frame.at(25, 20));
    EXPECT_EQ((TestSupport::Rgba{0, 255, 0, 255}), frame.at(35, 20));
    // 45 and 5 lie outside both quads and must still show the cleared background.
    EXPECT_EQ((TestSupport::Rgba{0, 0, 0, 255}), frame.at(45, 20));
    EXPECT_EQ((TestSupport::Rgba{0, 0, 0, 255}), frame.at(5, 20));
}

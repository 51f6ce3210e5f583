/*
 * Keeps a pool of vertex and index buffers for drawing instances, so that buffers are reused
 * instead of allocated each time. acquire() takes one from the free list or makes a new one, and
 * release() puts back a whole chain linked through m_pNext. All buffers have room for the same
 * number of instances, which initializePool() sets before the first is made.
 */
#include "zx/bitmap_instance_buffer.h"

#include <cstdio>
#include <cstdlib>

#include "zx/common.h"
#include "zx/renderer.h"

namespace Zx {

unsigned BitmapInstanceBuffer::s_maxInstanceCount = 0;
// Counts the buffers in existence, both free and handed out.
unsigned BitmapInstanceBuffer::s_allocatedBuffersCount = 0;
BitmapInstanceBuffer* BitmapInstanceBuffer::s_pFreeListHead = nullptr;

namespace {
// The pool is normally filled while the renderer exists; without it (tools,
// tests of the pool alone) the blocks come straight from the C heap, which is
// what the desktop back end does anyway.
void* gpuAlloc(unsigned size)
{
    Renderer* renderer = Renderer::instance();
    return renderer ? renderer->allocGpuMemory(size, 2, 8) : malloc(size);
}

void gpuFree(void* p)
{
    Renderer* renderer = Renderer::instance();
    if (renderer)
        renderer->freeGpuMemory(p);
    else
        free(p);
}
}

BitmapInstanceBuffer::BitmapInstanceBuffer()
    : m_pVertexData(nullptr), m_pIndexData(nullptr), m_instanceCount(0), m_acquireFrameId(0), m_pNext(nullptr)
{
}

BitmapInstanceBuffer::~BitmapInstanceBuffer() {}

void BitmapInstanceBuffer::destroy(BitmapInstanceBuffer* pBuffer)
{
    if (pBuffer->m_pVertexData)
        gpuFree(pBuffer->m_pVertexData);
    if (pBuffer->m_pIndexData)
        gpuFree(pBuffer->m_pIndexData);
    delete pBuffer;
}

bool BitmapInstanceBuffer::initializePool(unsigned maxInstanceCount, unsigned count)
{
    // Existing buffers were sized for the old maximum, so the pool must be shut down before it can
    // be set up again.
    if (s_allocatedBuffersCount != 0)
        return false;
    s_maxInstanceCount = maxInstanceCount;

    BitmapInstanceBuffer* head = nullptr;
    bool complete = true;
    for (unsigned i = 0; i < count; ++i) {
        BitmapInstanceBuffer* buffer = acquire(0);
        if (!buffer) {
            complete = false;
            break;
        }
        // The new buffers are collected in a list of their own. On the free list, the next
        // acquire() would hand the same buffer out again.
        buffer->m_pNext = head;
        head = buffer;
    }
    s_pFreeListHead = head;
    return complete;
}

BitmapInstanceBuffer* BitmapInstanceBuffer::acquire(unsigned frameId)
{
    BitmapInstanceBuffer* buffer = s_pFreeListHead;
    if (buffer) {
        s_pFreeListHead = buffer->m_pNext;
    } else {
        buffer = new BitmapInstanceBuffer();
        if (!ZX_ASSERT(buffer))
            return nullptr;
        // Each instance has four vertices and six indices, enough for a quad made of two
        // triangles. A maximum of 100 gives 400 vertices and 600 indices.
        buffer->m_pVertexData = (Vertex*)gpuAlloc(s_maxInstanceCount * 4 * sizeof(Vertex));
        buffer->m_pIndexData = (unsigned short*)gpuAlloc(s_maxInstanceCount * 6 * sizeof(unsigned short));
        if (!buffer->m_pVertexData || !buffer->m_pIndexData) {
            fprintf(stderr, "Cannot acquire a new instance buffer.\n");
            // Frees whichever of the two blocks was obtained. The buffer has not been counted yet,
            // so the count stays right.
            destroy(buffer);
            return nullptr;
        }
        ++s_allocatedBuffersCount;
    }
    buffer->m_pNext = nullptr;
    buffer->m_instanceCount = 0;
    buffer->m_acquireFrameId = frameId;
    return buffer;
}

void BitmapInstanceBuffer::release(BitmapInstanceBuffer* pChain)
{
    if (!pChain)
        return;
    // The tail of the chain is joined to the old free list. A buffer must not be released twice,
    // as the list could then run in a circle.
    BitmapInstanceBuffer* last = pChain;
    while (last->m_pNext)
        last = last->m_pNext;
    last->m_pNext = s_pFreeListHead;
    s_pFreeListHead = pChain;
}

void BitmapInstanceBuffer::shutdownPool()
{
    while (s_pFreeListHead) {
        BitmapInstanceBuffer* buffer = s_pFreeListHead;
        s_pFreeListHead = buffer->m_pNext;
        if (ZX_ASSERT(s_allocatedBuffersCount))
            --s_allocatedBuffersCount;
        destroy(buffer);
    }
    // Only free buffers were destroyed above, so what is still counted was never released.
    if (s_allocatedBuffersCount)
        fprintf(stderr, "Detected %u leaked instance buffers\n", s_allocatedBuffersCount);
}

unsigned BitmapInstanceBuffer::getFreeBuffersCount()
{
    unsigned count = 0;
    for (const BitmapInstanceBuffer* b = s_pFreeListHead; b; b = b->m_pNext)
        ++count;
    return count;
}

void BitmapInstanceBuffer::incInstanceCount()
{
    if (ZX_ASSERT(m_instanceCount < s_maxInstanceCount))
        ++m_instanceCount;
}

}  // namespace Zx

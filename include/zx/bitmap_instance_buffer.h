#pragma once
// One batch of quads for the renderer: four vertices (x, y, u, v) and six
// 16-bit indices per quad. Buffers come from a pool that grows on demand and
// are recycled a few frames after they were drawn.

namespace Zx {

// Position in canvas units, texture coordinates in 0..1; 16 bytes.
struct BitmapVertex {
    float x, y, u, v;
};

class BitmapInstanceBuffer {
public:
    typedef BitmapVertex Vertex;

    static bool initializePool(unsigned maxInstanceCount, unsigned count);
    static BitmapInstanceBuffer* acquire(unsigned frameId);
    static void release(BitmapInstanceBuffer* pChain);  // returns the whole chain
    static void shutdownPool();

    static unsigned getMaxInstanceCount() { return s_maxInstanceCount; }
    static unsigned getAllocatedBuffersCount() { return s_allocatedBuffersCount; }
    static unsigned getFreeBuffersCount();

    // Next free quad's four vertices and six indices.
    Vertex* getVertexData() { return m_pVertexData ? m_pVertexData + 4 * m_instanceCount : nullptr; }
    unsigned short* getIndexData() { return m_pIndexData ? m_pIndexData + 6 * m_instanceCount : nullptr; }
    const Vertex* getBaseVertexData() const { return m_pVertexData; }
    const unsigned short* getBaseIndexData() const { return m_pIndexData; }
    Vertex* getBaseVertexData() { return m_pVertexData; }
    unsigned short* getBaseIndexData() { return m_pIndexData; }

    unsigned getInstanceCount() const { return m_instanceCount; }
    void incInstanceCount();
    bool isFull() const { return m_instanceCount >= s_maxInstanceCount; }
    unsigned getAcquireFrameId() const { return m_acquireFrameId; }
    BitmapInstanceBuffer* getNext() const { return m_pNext; }
    void setNext(BitmapInstanceBuffer* pNext) { m_pNext = pNext; }

private:
    BitmapInstanceBuffer();
    ~BitmapInstanceBuffer();
    BitmapInstanceBuffer(const BitmapInstanceBuffer&) = delete;
    BitmapInstanceBuffer& operator=(const BitmapInstanceBuffer&) = delete;

    static void destroy(BitmapInstanceBuffer* pBuffer);

    Vertex* m_pVertexData;
    unsigned short* m_pIndexData;
    unsigned m_instanceCount;
    unsigned m_acquireFrameId;
    BitmapInstanceBuffer* m_pNext;

    static unsigned s_maxInstanceCount;
    static unsigned s_allocatedBuffersCount;
    static BitmapInstanceBuffer* s_pFreeListHead;
};

}  // namespace Zx

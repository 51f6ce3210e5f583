#pragma once
// Basics of the audio layer: the sample format, reference counting, and a
// count of live objects by kind (so leaks show up in tests).

#include <cstddef>
#include <cstdint>

namespace Zx {
namespace Audio {

// Samples are always signed 16-bit, interleaved by channel.
struct Format {
    int sampleRate;
    int channels;
};

enum ObjectKind {
    KIND_DATA_SOURCE,
    KIND_SAMPLE_SOURCE,
    KIND_SOUND,
    KIND_STREAM,
    KIND_HANDLE,
    KIND_COUNT
};

// Objects of the given kind alive right now.
int liveObjects(ObjectKind kind);

class Counted {
public:
    explicit Counted(ObjectKind kind);
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted();

private:
    ObjectKind m_kind;
};

// Starts with one reference, owned by whoever created it; the last release
// deletes it.
class RefCounted {
public:
    void acquire() { ++m_refCount; }
    void release();
    int refCount() const { return m_refCount; }

protected:
    explicit RefCounted(ObjectKind kind) : m_counted(kind), m_refCount(1) {}
    virtual ~RefCounted() {}

private:
    Counted m_counted;
    int m_refCount;
};

}  // namespace Audio
}  // namespace Zx

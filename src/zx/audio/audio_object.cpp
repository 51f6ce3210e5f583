/*
 * Counts the living audio objects of each kind and lets reference-counted ones delete themselves
 * when their last reference is released.
 */
#include "zx/audio/audio_object.h"

namespace Zx {
namespace Audio {

namespace {
int s_live[KIND_COUNT];
}

int liveObjects(ObjectKind kind)
{
    return kind >= 0 && kind < KIND_COUNT ? s_live[kind] : 0;
}

Counted::Counted(ObjectKind kind) : m_kind(kind) { ++s_live[m_kind]; }
Counted::~Counted() { --s_live[m_kind]; }

void RefCounted::release()
{
    if (--m_refCount == 0)
        delete this;
}

}  // namespace Audio
}  // namespace Zx

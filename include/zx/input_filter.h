#pragma once
// A screen that wants mouse-wheel events registers one of these with the
// input back end; the first filter that returns true consumes the event.

namespace Zx {

class IInputFilter {
public:
    // (x, y) is the pointer in canvas units.
    virtual bool processMouseWheel(float, float, int, int) { return false; }
};

}  // namespace Zx

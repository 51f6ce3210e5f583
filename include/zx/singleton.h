#pragma once
// The start-up every engine and game manager shares: one instance, made once,
// torn down again when its own start-up fails.

#include <functional>

#include "zx/common.h"

namespace Zx {

// Fills `slot` with make() and runs start(*slot). An instance that already
// exists counts as started. When start fails, `stop` (the class's shutdown)
// runs so no half-made instance stays behind; with no `stop` the instance is
// kept and the failure only reported.
//
// make is a lambda written inside the class, so private constructors work:
//     return Zx::createSingleton(s_pInstance, [] { return new Foo(); },
//                                &Foo::initializeInternal, &Foo::shutdown);
template <typename T, typename Make, typename Start>
bool createSingleton(T*& slot, Make make, Start start, void (*stop)())
{
    if (slot)
        return true;
    slot = make();
    if (!ZX_ASSERT(slot))
        return false;
    if (std::invoke(start, *slot))
        return true;
    if (stop)
        stop();
    return false;
}

}  // namespace Zx

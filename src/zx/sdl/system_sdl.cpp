#include "zx/system.h"

namespace Zx {

// The desktop has no network service to start; the network layer answers locally.
int System::initializeNetwork()
{
    return 1;
}

void System::shutdownNetwork() {}

}  // namespace Zx

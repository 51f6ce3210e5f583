#pragma once
// An SDL stream over an open virtual file, for SDL_image and the sound loaders.

#include <SDL.h>

namespace Zx {
class File;
}

// With owns bit 1 set, closing the stream deletes the file object and frees
// the stream itself; without it the caller frees the stream (SDL_FreeRW) and
// the file object stays the caller's.
extern "C" SDL_RWops* RWfromFile(Zx::File* file, int owns);

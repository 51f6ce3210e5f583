/*
 * Lets SDL code work on a Zx::File by filling an SDL_RWops whose callbacks forward to it. The
 * stream's data1 holds the file the callbacks use, and data2 repeats it only when the stream owns
 * the file. Closing an owning stream frees both file and stream, even if the close failed, so
 * neither may be used afterwards. A non-owning stream is left for its creator to free.
 */
#include "zx/file_rwops.h"

#include "zx/common.h"
#include "zx/file.h"

namespace {

Zx::File* fileOf(SDL_RWops* rw) { return static_cast<Zx::File*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL rwSize(SDL_RWops* rw)
{
    Zx::File* file = fileOf(rw);
    if (!ZX_ASSERT(file && "rwSize"))
        return -1;
    unsigned long long size = 0;
    if (!file->getSize(size))
        return -1;
    return (Sint64)size;
}

Sint64 SDLCALL rwSeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    Zx::File* file = fileOf(rw);
    if (!ZX_ASSERT(file && "rwSeek"))
        return -1;
    // An origin other than RW_SEEK_SET or RW_SEEK_END counts as the current position.
    Zx::File::SeekFrom from = Zx::File::SEEK_FROM_CURRENT;
    if (whence == RW_SEEK_SET)
        from = Zx::File::SEEK_FROM_BEGIN;
    else if (whence == RW_SEEK_END)
        from = Zx::File::SEEK_FROM_END;
    unsigned long long position = 0;
    if (!file->seek(from, (unsigned long long)offset, &position))
        return -1;
    return (Sint64)position;
}

size_t SDLCALL rwRead(SDL_RWops* rw, void* ptr, size_t size, size_t count)
{
    Zx::File* file = fileOf(rw);
    if (!ZX_ASSERT(file && "rwRead") || size == 0)
        return 0;
    // SDL expects whole items, not bytes: 10 bytes read with a size of 4 are reported as 2.
    return (size_t)(file->read(ptr, (unsigned long long)size * count) / size);
}

size_t SDLCALL rwWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t count)
{
    Zx::File* file = fileOf(rw);
    if (!ZX_ASSERT(file && "rwWrite") || size == 0)
        return 0;
    return (size_t)(file->write(ptr, (unsigned long long)size * count) / size);
}

int SDLCALL rwClose(SDL_RWops* rw)
{
    Zx::File* file = fileOf(rw);
    if (!ZX_ASSERT(file && "rwClose"))
        return -1;
    Zx::File* owned = static_cast<Zx::File*>(rw->hidden.unknown.data2);
    int result = -1;
    if (file->close()) {
        // Cleared only after a successful close, so a non-owning stream whose close failed still
        // knows its file.
        rw->hidden.unknown.data1 = nullptr;
        result = 0;
    }
    if (owned) {
        delete owned;
        // Nobody frees an owning stream after closing it, so it goes with its file.
        SDL_FreeRW(rw);
    }
    return result;
}

}  // namespace

extern "C" SDL_RWops* RWfromFile(Zx::File* file, int owns)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = rwSize;
    rw->seek = rwSeek;
    rw->read = rwRead;
    rw->write = rwWrite;
    rw->close = rwClose;
    rw->hidden.unknown.data1 = file;
    // Only the lowest bit of owns counts.
    rw->hidden.unknown.data2 = (owns & 1) ? file : nullptr;
    return rw;
}

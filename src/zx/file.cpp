/*
 * Wraps a platform file handle with path clean-up, 64-bit positions and simple results: 0 for
 * failure, otherwise 1 or a byte count. The public methods check that the file is open and then
 * call the low-level ones such as openHandle(), readRaw() and seekTo(). Reads and writes use the
 * current position, unless they are given an offset, in which case the position is put back
 * afterwards.
 */
#include "zx/file.h"

#include "zx/common.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace Zx {

File::File() : m_handle(INVALID_HANDLE), m_mode(0) { m_path[0] = '\0'; }

File::File(const char* path, unsigned mode) : File() { open(path, mode); }

File::~File()
{
    if (isOpened())
        close();
}

int File::open(const char* path, unsigned mode)
{
    // An object holds one handle at a time, so the earlier file is closed even if the new one then
    // fails to open.
    if (isOpened())
        close();
    if (!ZX_ASSERT(path)) {
        m_mode = 0;
        return 0;
    }

    std::string copy(path);
    const size_t len = copy.size();
    // A request for a .gxt file opens the .png of the same name. The length test requires a
    // character before the extension: "a.gxt" becomes "a.png", while ".gxt" stays.
    if (len >= 5 && strcasecmp(copy.c_str() + len - 4, ".gxt") == 0)
        copy.replace(len - 4, 4, ".png");

    // The prefix keeps its case and is not passed to openHandle(), but it remains in m_path.
    const unsigned skip = prefixLength(copy.c_str());
    for (size_t i = skip; i < copy.size(); ++i)
        copy[i] = (char)tolower((unsigned char)copy[i]);

    m_handle = openHandle(copy.c_str() + skip, mode);
    if (m_handle == INVALID_HANDLE) {
        fprintf(stderr, "Cannot open %s (%s)\n", copy.c_str(), lastError());
        m_path[0] = '\0';
        m_mode = 0;
        return 0;
    }
    snprintf(m_path, sizeof(m_path), "%s", copy.c_str());
    m_mode = mode;
    return 1;
}

int File::close()
{
    int ok = 1;
    if (isOpened() && !closeHandle()) {
        fprintf(stderr, "Cannot close %s (%s)\n", m_path, lastError());
        ok = 0;
    }
    // The handle is given up even if closing failed, so it is never closed a second time.
    m_handle = INVALID_HANDLE;
    m_path[0] = '\0';
    return ok;
}

int File::getSize(unsigned long long& size) const
{
    if (!isOpened())
        return 0;
    // On failure, size keeps the value the caller gave it.
    const long long len = length();
    if (len < 0)
        return 0;
    size = (unsigned long long)len;
    return 1;
}

int File::seek(SeekFrom from, unsigned long long offset, unsigned long long* newPosition)
{
    if (!isOpened())
        return 0;
    unsigned long long base = 0;
    switch (from) {
    case SEEK_FROM_BEGIN:
        break;
    case SEEK_FROM_CURRENT: {
        const long long pos = tell();
        if (pos < 0)
            return 0;
        base = (unsigned long long)pos;
        break;
    }
    case SEEK_FROM_END: {
        const long long len = length();
        if (len < 0)
            return 0;
        base = (unsigned long long)len;
        break;
    }
    default:
        return 0;
    }
    // Unsigned wrap-around lets a two's-complement offset move backwards.
    const unsigned long long target = base + offset;
    if (!seekTo(target))
        return 0;
    if (newPosition)
        *newPosition = target;
    return 1;
}

unsigned long long File::read(void* buffer, unsigned long long n)
{
    if (!isOpened())
        return 0;
    const long long got = readRaw(buffer, n);
    // The end of the file and a read error both come back as 0.
    return got > 0 ? (unsigned long long)got : 0;
}

unsigned long long File::write(const void* buffer, unsigned long long n)
{
    if (!isOpened())
        return 0;
    const long long put = writeRaw(buffer, n);
    return put > 0 ? (unsigned long long)put : 0;
}

// Runs a transfer at a given offset and then returns to the saved position. If that position
// cannot be found out, or the offset cannot be reached, nothing is transferred.
template <class Transfer>
unsigned long long File::transferAt(unsigned long long offset, Transfer transfer)
{
    if (!isOpened())
        return 0;
    const long long saved = tell();
    if (saved < 0 || !seekTo(offset))
        return 0;
    const unsigned long long done = transfer();
    seekTo((unsigned long long)saved);
    return done;
}

unsigned long long File::read(void* buffer, unsigned long long n, unsigned long long offset)
{
    return transferAt(offset, [&] { return read(buffer, n); });
}

unsigned long long File::write(const void* buffer, unsigned long long n, unsigned long long offset)
{
    return transferAt(offset, [&] { return write(buffer, n); });
}

// Repeats a transfer on the rest until all n bytes are done; false as soon
// as one call moves nothing.
template <class Byte, class Transfer>
static int transferAll(Byte* p, unsigned long long n, Transfer transfer)
{
    // With n 10 and calls that move 6 and then 4 bytes, the second call starts 6 bytes in. An n of
    // 0 succeeds without any call.
    while (n > 0) {
        const unsigned long long done = transfer(p, n);
        if (done == 0)
            return 0;
        // A count above the rest would make n wrap round to a huge value.
        if (!ZX_ASSERT(done <= n))
            return 0;
        p += done;
        n -= done;
    }
    return 1;
}

// Unlike read(), this fails if the file ends early; the bytes read until then are already in the
// buffer and the position has moved.
int File::readN(void* buffer, unsigned long long n)
{
    return transferAll(static_cast<unsigned char*>(buffer), n,
                       [this](unsigned char* p, unsigned long long rest) { return read(p, rest); });
}

int File::writeN(const void* buffer, unsigned long long n)
{
    return transferAll(static_cast<const unsigned char*>(buffer), n,
                       [this](const unsigned char* p, unsigned long long rest) { return write(p, rest); });
}

}  // namespace Zx

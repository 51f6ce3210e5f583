// PhysicsFS back end of Zx::File.
#include "zx/file.h"

#include <physfs.h>

#include <cstring>

namespace Zx {

namespace {
// The closing nullptr ends the loop in prefixLength, so new prefixes go before it.
const char* const pathPrefixes[] = {"media:/", "app0:/", "debug:/", nullptr};

PHYSFS_File* fileOf(void* handle) { return static_cast<PHYSFS_File*>(handle); }
}

// Returns how many characters to skip, or 0 when no prefix matches: "app0:/data/a.ogg" gives 6.
// The comparison is case-sensitive.
unsigned File::prefixLength(const char* path)
{
    for (const char* const* p = pathPrefixes; *p; ++p) {
        const size_t n = strlen(*p);
        if (strncmp(path, *p, n) == 0)
            return (unsigned)n;
    }
    return 0;
}

void* File::openHandle(const char* name, unsigned mode)
{
    if (!PHYSFS_isInit())
        return INVALID_HANDLE;
    // Append is tested before the write flags because PHYSFS_openWrite truncates; a mode carrying
    // both keeps the old content.
    if (mode & MODE_APPEND)
        return PHYSFS_openAppend(name);
    if (mode & (MODE_WRITE | MODE_WRITE_ALT))
        return PHYSFS_openWrite(name);
    return PHYSFS_openRead(name);
}

int File::closeHandle() { return PHYSFS_close(fileOf(m_handle)) != 0; }

long long File::tell() const { return PHYSFS_tell(fileOf(m_handle)); }

long long File::length() const { return PHYSFS_fileLength(fileOf(m_handle)); }

int File::seekTo(unsigned long long position) { return PHYSFS_seek(fileOf(m_handle), position) != 0; }

long long File::readRaw(void* buffer, unsigned long long n) { return PHYSFS_readBytes(fileOf(m_handle), buffer, n); }

long long File::writeRaw(const void* buffer, unsigned long long n)
{
    return PHYSFS_writeBytes(fileOf(m_handle), buffer, n);
}

// Reading the code also resets PhysicsFS's stored error, so call this once, right after the
// failure.
const char* File::lastError()
{
    if (!PHYSFS_isInit())
        return "file system not initialised";
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return text ? text : "unknown error";
}

// No native path is offered here: the result is 0 and the output buffer stays untouched.
int File::toNativePath(const char*, char*, unsigned) { return 0; }

}  // namespace Zx

// Whole-file writes into the write folder that never leave a file half
// written: temporary file, flush to the disk, rename, flush the folder.
#include "zx/file.h"

#include <fcntl.h>
#include <physfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Zx {

namespace {

const char* physfsError()
{
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return text ? text : "unknown error";
}

// PhysicsFS closes without syncing; the data must be on the disk before the
// rename makes it the file, or a power cut can leave an empty file behind.
bool syncPath(const std::string& path, int flags)
{
    const int fd = open(path.c_str(), flags);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

WriteResult writeFileReplacing(const char* name, const void* bytes, unsigned long long length, std::string& error)
{
    const char* folder = PHYSFS_isInit() ? PHYSFS_getWriteDir() : nullptr;
    if (!folder) {
        error = "no writing directory";
        return WRITE_NOT_OPENED;
    }
    const std::string temporary = std::string(name) + ".tmp";
    PHYSFS_File* file = PHYSFS_openWrite(temporary.c_str());
    if (!file) {
        error = physfsError();
        return WRITE_NOT_OPENED;
    }
    const bool written = length == 0 || PHYSFS_writeBytes(file, bytes, length) == (PHYSFS_sint64)length;
    if (!written)
        error = physfsError();
    const bool closed = PHYSFS_close(file) != 0;
    if (written && !closed)
        error = physfsError();
    const std::string dir(folder);
    const std::string from = dir + "/" + temporary;
    const std::string to = dir + "/" + name;
    bool done = written && closed;
    if (done && !syncPath(from, O_RDONLY)) {
        error = strerror(errno);
        done = false;
    }
    if (done && rename(from.c_str(), to.c_str()) != 0) {
        error = strerror(errno);
        done = false;
    }
    if (!done) {
        PHYSFS_delete(temporary.c_str());
        return WRITE_FAILED;
    }
    // The rename itself lives in the folder; a failed flush of it still
    // leaves a whole file, old or new, so it does not fail the write.
    syncPath(dir, O_RDONLY | O_DIRECTORY);
    return WRITE_DONE;
}

}  // namespace Zx

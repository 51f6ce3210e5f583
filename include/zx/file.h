#pragma once
// A file of the virtual file system, opened by virtual path ("media:/...",
// "app0:/...", or a plain name) in the package search path or the write folder.

#include <string>

namespace Zx {

// Writes a whole file into the write folder so that a crash, a kill or a power
// cut at any moment leaves either the previous file or the new one: the bytes
// go to name + ".tmp" beside it, are flushed to the disk, and the temporary
// file is renamed over the old one (the folder is flushed after). On failure
// the reason is in error and the old file is untouched.
enum WriteResult { WRITE_DONE, WRITE_NOT_OPENED, WRITE_FAILED };
WriteResult writeFileReplacing(const char* name, const void* bytes, unsigned long long length, std::string& error);

class File {
public:
    enum OpenMode : unsigned {
        MODE_READ = 0x1,
        MODE_WRITE = 0x2,
        MODE_APPEND = 0x4,
        MODE_WRITE_ALT = 0x10
    };

    enum SeekFrom : int { SEEK_FROM_BEGIN = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };

    static constexpr void* INVALID_HANDLE = nullptr;
    static const unsigned MAX_PATH_LENGTH = 1024;

    File();
    File(const char* path, unsigned mode);
    ~File();

    File(const File&) = delete;
    File& operator=(const File&) = delete;

    int open(const char* path, unsigned mode);
    int close();

    bool isOpened() const { return m_handle != INVALID_HANDLE; }
    bool isReadable() const { return (m_mode & MODE_READ) != 0; }
    bool isWritable() const { return (m_mode & MODE_WRITE) != 0; }
    const char* getPath() const { return m_path; }
    void* getFileHandle() const { return m_handle; }

    int getSize(unsigned long long& size) const;
    int seek(SeekFrom from, unsigned long long offset, unsigned long long* newPosition);

    unsigned long long read(void* buffer, unsigned long long n);
    unsigned long long write(const void* buffer, unsigned long long n);
    unsigned long long read(void* buffer, unsigned long long n, unsigned long long offset);
    unsigned long long write(const void* buffer, unsigned long long n, unsigned long long offset);

    int readN(void* buffer, unsigned long long n);
    int writeN(const void* buffer, unsigned long long n);

    static int toNativePath(const char* path, char* nativePath, unsigned size);

private:
    // Runs one transfer at offset and puts the position back afterwards.
    template <class Transfer>
    unsigned long long transferAt(unsigned long long offset, Transfer transfer);

    // Back-end primitives (PhysicsFS).
    void* openHandle(const char* name, unsigned mode);
    int closeHandle();
    long long tell() const;
    long long length() const;
    int seekTo(unsigned long long position);
    long long readRaw(void* buffer, unsigned long long n);
    long long writeRaw(const void* buffer, unsigned long long n);
    static const char* lastError();
    // Length of the known prefix ("media:/", ...) the path begins with, or 0.
    static unsigned prefixLength(const char* path);

    void* m_handle;
    unsigned m_mode;
    char m_path[MAX_PATH_LENGTH];
};

}  // namespace Zx

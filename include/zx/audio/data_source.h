#pragma once
// Where encoded sound bytes come from: a reference-counted byte source that
// is closed when its last reference goes.

#include <cstddef>

#include "zx/audio/audio_object.h"

typedef struct SDL_RWops SDL_RWops;

namespace Zx {
namespace Audio {

class DataSource : public RefCounted {
public:
    enum Origin { ORIGIN_SET = 0, ORIGIN_CURRENT = 1, ORIGIN_END = 2 };

    // Whole objects of `size` bytes read.
    virtual size_t read(void* destination, size_t size, size_t count) = 0;
    // 0 on success.
    virtual int seek(long long offset, int origin) = 0;
    virtual long long tell() = 0;

    bool isSeekable() const { return m_seekable; }

protected:
    explicit DataSource(bool seekable) : RefCounted(KIND_DATA_SOURCE), m_seekable(seekable) {}

private:
    bool m_seekable;
};

}  // namespace Audio
}  // namespace Zx

// A seekable data source over an SDL stream; the stream is closed
// (SDL_RWclose) when the data source's last reference is released.
Zx::Audio::DataSource* gau_data_source_create_rwops(SDL_RWops* stream);

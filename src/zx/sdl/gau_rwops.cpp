/*
 * Wraps an SDL stream as a data source for the audio code, passing reads and seeks on to SDL. The
 * source takes over closing the stream, which happens in its destructor; what else is freed then
 * depends on the stream's close callback.
 */
#include <SDL.h>

#include "zx/audio/data_source.h"

namespace {

class RwopsDataSource : public Zx::Audio::DataSource {
public:
    explicit RwopsDataSource(SDL_RWops* stream) : DataSource(true), m_stream(stream) {}

    ~RwopsDataSource() override { SDL_RWclose(m_stream); }

    size_t read(void* destination, size_t size, size_t count) override
    {
        return SDL_RWread(m_stream, destination, size, count);
    }

    int seek(long long offset, int origin) override
    {
        int whence = RW_SEEK_SET;
        if (origin == ORIGIN_CURRENT)
            whence = RW_SEEK_CUR;
        else if (origin == ORIGIN_END)
            whence = RW_SEEK_END;
        SDL_RWseek(m_stream, offset, whence);
        return 0;
    }

    // Moving by zero from the current position returns that position unchanged.
    long long tell() override { return SDL_RWseek(m_stream, 0, RW_SEEK_CUR); }

private:
    SDL_RWops* m_stream;
};

}  // namespace

Zx::Audio::DataSource* gau_data_source_create_rwops(SDL_RWops* stream)
{
    if (!stream)
        return nullptr;
    return new RwopsDataSource(stream);
}

/*
 * Synthesises a sine tone as 16-bit samples and compresses it, wholly in memory, into the bytes of
 * an Ogg Vorbis file. toneOgg turns seconds into a frame count, tone fills the samples, and encode
 * sends them through libvorbis analysis and Ogg paging into a string. No state outlives a call.
 */
#pragma once
// Ogg Vorbis files made by the tests themselves: tones and silence encoded
// with libvorbisenc, so the audio code is exercised on real compressed data.

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace SoundTestFiles {

// Interleaved 16-bit frames of a sine tone (amplitude 0..1).
inline std::vector<int16_t> tone(int frames, int channels, int rate, double frequency, double amplitude)
{
    std::vector<int16_t> samples((size_t)frames * channels);
    // One value is computed per frame and copied to each channel, so a stereo tone has identical
    // sides.
    for (int i = 0; i < frames; ++i) {
        double value = amplitude * std::sin(2.0 * M_PI * frequency * i / rate);
        for (int c = 0; c < channels; ++c)
            samples[(size_t)i * channels + c] = (int16_t)std::lround(value * 32767.0);
    }
    return samples;
}

// Encodes interleaved frames into the bytes of an Ogg Vorbis file.
inline std::string encode(const std::vector<int16_t>& samples, int channels, int rate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0)
        abort();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The serial number is fixed, so it does not vary from one encoded file to the next.
    ogg_stream_init(&stream, 1234);

    std::string bytes;
    ogg_page page;
    auto appendPage = [&bytes](const ogg_page& p) {
        bytes.append(reinterpret_cast<const char*>(p.header), (size_t)p.header_len);
        bytes.append(reinterpret_cast<const char*>(p.body), (size_t)p.body_len);
    };

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces the three header packets out, because Vorbis requires audio data to begin on
    // a fresh page.
    while (ogg_stream_flush(&stream, &page))
        appendPage(page);

    const int frames = (int)(samples.size() / channels);
    const int chunk = 1024;
    // The <= gives one extra pass with n == 0, which tells the encoder the input is over. 2500
    // frames go in as 1024, 1024, 452 and 0; empty input goes straight to 0.
    for (int done = 0; done <= frames;) {
        int n = std::min(chunk, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(size_t)(done + i) * channels + c] / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, n);  // 0 marks the end of the stream
        done += n;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // pageout yields a page only once enough data has gathered; the flush after the
                // loop writes the rest.
                while (ogg_stream_pageout(&stream, &page))
                    appendPage(page);
            }
        }
        if (n == 0)
            break;
    }
    while (ogg_stream_flush(&stream, &page))
        appendPage(page);

    // Teardown runs against the order of setup, since the block refers to the dsp state and that
    // refers to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

inline std::string toneOgg(double seconds, int channels = 1, int rate = 44100, double frequency = 440.0,
                           double amplitude = 0.5)
{
    return encode(tone((int)(seconds * rate), channels, rate, frequency, amplitude), channels, rate);
}

}  // namespace SoundTestFiles

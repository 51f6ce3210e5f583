/*
 * Turns a buffer of interleaved float samples into a complete Ogg Vorbis file held in a string.
 * The encoder state is built up from the settings, three header packets are written, then the
 * samples go in by chunks. Finished blocks become packets, packets become pages, and writePage
 * appends each page to the result.
 */
#include "audio.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ContentGen {

std::string encodeOgg(const Audio& audio, float quality, const std::string& name) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, audio.channels, audio.rate, quality) != 0) {
        std::fprintf(stderr, "contentgen: vorbis encoder refused %s\n", name.c_str());
        std::abort();
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The mask clears the top bit, so the hash converts to a serial number that is not negative.
    ogg_stream_init(&os, static_cast<int>(Random::hash(name) & 0x7fffffff));

    std::string out;
    auto writePage = [&](const ogg_page& og) {
        out.append(reinterpret_cast<const char*>(og.header), og.header_len);
        out.append(reinterpret_cast<const char*>(og.body), og.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    // The three headers go in this order, and the flush that follows ends their page, since Vorbis
    // in Ogg requires audio to begin on a fresh page.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) writePage(og);

    const size_t chunk = 4096;
    size_t frames = audio.frames();
    size_t pos = 0;
    bool done = false;
    while (!done) {
        size_t n = std::min(chunk, frames - pos);
        if (n == 0) {
            // A count of 0 tells the encoder that the stream has ended. Empty audio comes here on
            // the first pass and still yields a finished stream.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            // The encoder wants one array per channel: in stereo, frame 1 is taken from samples 2
            // and 3.
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < audio.channels; ++c) buffer[c][i] = audio.samples[(pos + i) * audio.channels + c];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // A chunk may complete no block or several, so everything ready is drained before the next
        // chunk.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    writePage(og);
                    if (ogg_page_eos(&og)) done = true;
                }
            }
        }
        if (n == 0) {
            while (ogg_stream_flush(&os, &og)) writePage(og);
            done = true;
        }
    }
    // Released in the reverse order of set up, because the later objects refer to the earlier
    // ones.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace ContentGen

// ogg_write.cpp -- the Ogg Vorbis writer: libvorbisenc itself, so that the files are the same bytes whichever SFML is installed
#include "synth.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include <vorbis/vorbisenc.h>

namespace {

const float vorbisQuality = 0.4f;    // variable bit rate, about 128 kbit/s in stereo
const int streamSerial = 1804289383;  // fixed, so that two runs write the same bytes
const int framesPerWrite = 65536;     // the encoder copes badly with larger buffers
const int followingFrames = 16384;    // enough for the encoder's look-ahead to pass the end

bool writePage(std::FILE* file, const ogg_page& page)
{
    return std::fwrite(page.header, 1, (size_t)page.header_len, file) == (size_t)page.header_len &&
           std::fwrite(page.body, 1, (size_t)page.body_len, file) == (size_t)page.body_len;
}

// Encodes what the encoder holds and writes every page that is full. The
// packet that reaches `lastFrame` ends the stream there, the decoder dropping
// what it holds beyond; later packets are dropped. Returns false when a page
// could not be written; `ended` tells whether the end was reached.
bool flushBlocks(vorbis_dsp_state& state, vorbis_block& block, ogg_stream_state& stream, std::FILE* file,
                 int64_t lastFrame, bool& ended)
{
    bool ok = true;
    while (vorbis_analysis_blockout(&state, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&state, &packet)) {
            if (ended) continue;
            if (packet.granulepos >= lastFrame) {
                packet.granulepos = lastFrame;
                packet.e_o_s = 1;
                ended = true;
            }
            ogg_stream_packetin(&stream, &packet);
            ogg_page page;
            while ((ended ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) > 0)
                ok = writePage(file, page) && ok;
        }
    }
    return ok;
}

}  // namespace

// libvorbis ends a stream by extrapolating its last samples with a predictor
// computed in floating point under -ffast-math, which gives other bits on
// other compilers. So the encoder is never told the stream ended: it is given
// what follows the sound (its own start when it loops, else silence) until a
// packet reaches the end, and that packet ends the stream instead.
bool writeOgg(const std::string& path, const Sound& sound, bool loops)
{
    const int channels = sound.channels;
    const int64_t frames = frameCount(sound);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, vorbisQuality) != 0) {
        vorbis_info_clear(&info);
        std::fclose(file);
        return false;
    }
    vorbis_dsp_state state;
    vorbis_analysis_init(&state, &info);
    vorbis_block block;
    vorbis_block_init(&state, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, streamSerial);

    // The three headers, each on a page of its own.
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&state, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    vorbis_comment_clear(&comment);
    bool ok = true;
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) > 0) ok = writePage(file, page) && ok;

    // The samples as 16-bit values would hold them, then what follows them,
    // until a packet reaches the last frame.
    bool ended = false;
    for (int64_t done = 0; !ended && done < frames + followingFrames;) {
        const int count = (int)std::min<int64_t>(frames + followingFrames - done, framesPerWrite);
        float** buffer = vorbis_analysis_buffer(&state, count);
        for (int i = 0; i < count; ++i) {
            int64_t at = done + i;
            bool silent = false;
            if (at >= frames) {
                silent = !loops || frames == 0;
                at = loops && frames > 0 ? (at - frames) % frames : 0;
            }
            for (int c = 0; c < channels; ++c) {
                float s = silent ? 0.0f : c == 0 ? sound.left[(size_t)at] : sound.right[(size_t)at];
                s = std::min(std::max(s, -1.0f), 1.0f);
                buffer[c][i] = (float)(int16_t)std::lrint(s * 32767.0f) / 32767.0f;
            }
        }
        vorbis_analysis_wrote(&state, count);
        ok = flushBlocks(state, block, stream, file, frames, ended) && ok;
        done += count;
    }
    ok = ended && ok;

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&state);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0 && ok;
}

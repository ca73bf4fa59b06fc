/*
 * Opens a clip with libavformat, sets up a decoder for each stream that has one, then reads
 * packets to the end of the file and drains every frame each packet yields. Video frames are
 * always counted. When pictures are kept, each frame is copied row by row into a tight
 * width×height buffer of one byte per pixel, and its 256-entry palette is turned into red, green
 * and blue bytes. Audio streams are numbered from 1 in stream order. Tracks 1 to 7 get the bytes
 * of their frames' first plane appended to that track's vector. Failing to open the file gives
 * nullopt; any later failure only shortens what is collected.
 */
#include "platform/video/VideoReference.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace plat {

std::optional<PlainClipDecode> DecodeClipPlainly(const std::filesystem::path& path, bool keepPictures)
{
    // The log level is process-wide, so this also silences FFmpeg for every other caller from here
    // on.
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return std::nullopt;
    PlainClipDecode out;
    // Indexed by stream index. A null entry means that stream's packets are read and dropped.
    std::vector<AVCodecContext*> codecs(format->nb_streams, nullptr);
    // Stays 0 for every stream that is not audio.
    std::vector<int> track(format->nb_streams, 0);
    int nextTrack = 1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        // Streams video, audio, audio give tracks 0, 1, 2.
        if (par->codec_type == AVMEDIA_TYPE_AUDIO)
            track[i] = nextTrack++;
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        codecs[i] = codec ? avcodec_alloc_context3(codec) : nullptr;
        // A decoder that cannot take the parameters or cannot open is freed, which nulls the
        // entry, so the stream is skipped like one with no decoder.
        if (codecs[i] && (avcodec_parameters_to_context(codecs[i], par) < 0 ||
                          avcodec_open2(codecs[i], codec, nullptr) < 0))
            avcodec_free_context(&codecs[i]);
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // A negative result means either end of file or a read error; both end the loop.
    while (av_read_frame(format, packet) >= 0) {
        AVCodecContext* ctx = codecs[packet->stream_index];
        // A packet the decoder refuses is dropped without receiving frames.
        if (ctx && avcodec_send_packet(ctx, packet) >= 0) {
            // One packet may yield no frame or several.
            while (avcodec_receive_frame(ctx, frame) >= 0) {
                if (ctx->codec_type == AVMEDIA_TYPE_VIDEO) {
                    ++out.frames;
                    out.width = frame->width;
                    out.height = frame->height;
                    if (keepPictures) {
                        // The copy goes row by row because linesize[0] may exceed the width. With
                        // width 320 and linesize 336, row y is read from y*336 and written at
                        // y*320.
                        std::vector<uint8_t> picture(static_cast<size_t>(frame->width) * frame->height);
                        for (int y = 0; y < frame->height; ++y)
                            std::memcpy(picture.data() + static_cast<size_t>(y) * frame->width,
                                        frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0],
                                        static_cast<size_t>(frame->width));
                        out.pictures.push_back(std::move(picture));
                        std::array<uint8_t, 768> palette{};
                        // The palette is read from data[1] as 256 native 32-bit values, with red,
                        // green and blue in bits 16, 8 and 0 and the top byte dropped. 0xFF102030
                        // gives 0x10, 0x20, 0x30.
                        const auto* argb = reinterpret_cast<const uint32_t*>(frame->data[1]);
                        for (int c = 0; c < 256; ++c) {
                            palette[c * 3] = static_cast<uint8_t>(argb[c] >> 16);
                            palette[c * 3 + 1] = static_cast<uint8_t>(argb[c] >> 8);
                            palette[c * 3 + 2] = static_cast<uint8_t>(argb[c]);
                        }
                        out.palettes.push_back(palette);
                    }
                } else if (track[packet->stream_index] < 8) {
                    const auto fmt = static_cast<AVSampleFormat>(frame->format);
                    // The count covers every channel in data[0]. For example, 1024 samples × 2
                    // channels × 2 bytes gives 4096 bytes.
                    const size_t bytes = static_cast<size_t>(frame->nb_samples) *
                                         frame->ch_layout.nb_channels * av_get_bytes_per_sample(fmt);
                    auto& sound = out.sound[track[packet->stream_index]];
                    sound.insert(sound.end(), frame->data[0], frame->data[0] + bytes);
                }
                // The frame's buffers are released before the next receive reuses it.
                av_frame_unref(frame);
            }
        }
        // Each packet's payload is released before av_read_frame fills it again.
        av_packet_unref(packet);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    for (auto* c : codecs)
        avcodec_free_context(&c);
    avformat_close_input(&format);
    return out;
}

} // namespace plat

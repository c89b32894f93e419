/*
 * Encodes 32-bit pictures through FFmpeg into an MP4 file with H.264 or a WebM file with VP9. Open
 * builds the container, encoder, frame, packet and colour converter in a Codec and writes the file
 * header. Write converts a picture to YUV 4:2:0 once and sends it count times with rising
 * timestamps. Finish drains the encoder, writes the trailer and closes the file. The first error
 * is kept in error_ and makes every later Write and Finish fail. Abort, or destruction, frees
 * everything without finishing the file.
 */
#include "platform/VideoFrameWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <vector>

namespace vortan {

namespace {

std::string AvError(int code) {
    // Zero-filled, so the text is terminated even if av_strerror writes nothing.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Rounds up to even because 4:2:0 halves both dimensions: 641 becomes 642, and 640 stays 640.
int Even(int n) { return n + (n & 1); }

// What each format is made of, and the encoder settings: quality that keeps thin lines
// and small text readable at a size a class page takes, at a speed that keeps up with drawing.
struct VideoKind {
    const char* muxer;
    const char* encoder;
    std::vector<std::pair<const char*, const char*>> options;
};

// Any format other than Mp4 gets the WebM settings; Open has already refused all but these two.
VideoKind KindOf(RecordingFormat format) {
    if (format == RecordingFormat::Mp4)
        return {"mp4", "libx264", {{"preset", "veryfast"}, {"tune", "animation"}, {"crf", "23"}, {"profile", "high"}}};
    // For libvpx-vp9, crf together with a zero bitrate selects constant-quality mode.
    return {"webm",
            "libvpx-vp9",
            {{"crf", "34"}, {"b", "0"}, {"deadline", "realtime"}, {"cpu-used", "8"}, {"row-mt", "1"}}};
}

}  // namespace

// Holds every FFmpeg object of one recording. The destructor frees them whether or not Open
// finished, because these free functions accept null.
struct VideoFrameWriter::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int width = 0;  // of the pictures handed in
    int height = 0;
    std::vector<std::uint32_t> padded;  // a picture of odd size, made even
    // Counts frames in the encoder's time base of 1/fps, so pts n is shown at n/fps seconds.
    std::int64_t nextPts = 0;
    bool open = false;  // the file is open

    // The file is closed only while open is set, so a file Finish has already closed is not closed
    // again.
    ~Codec() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&encoder);
        if (format != nullptr && open) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // Sends a frame (null: the end) and writes every packet the encoder has ready.
    int Send(const AVFrame* input) {
        // A null input puts the encoder into draining, after which it hands out all remaining
        // packets.
        int result = avcodec_send_frame(encoder, input);
        if (result < 0) return result;
        while ((result = avcodec_receive_packet(encoder, packet)) >= 0) {
            // Packets come in the encoder's 1/fps units; the muxer may have chosen another stream
            // time base when the header was written.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            result = av_interleaved_write_frame(format, packet);
            if (result < 0) return result;
        }
        // EAGAIN means the encoder wants more input, and EOF means draining is complete; both
        // count as success.
        return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? 0 : result;
    }

    // The picture as the encoder's 4:2:0 frame (BT.709, limited range, as browsers expect).
    int Convert(const FramePixels& picture) {
        // The encoder may still hold the previous frame's buffers, and av_frame_make_writable
        // gives the frame its own buffers in that case.
        const int result = av_frame_make_writable(frame);
        if (result < 0) return result;
        const auto* source = reinterpret_cast<const std::uint8_t*>(picture.data);
        int stride = picture.stride * 4;
        // An odd-sized picture is widened to the encoder's even size before conversion, so the
        // scaler reads a full image.
        if (picture.width != encoder->width || picture.height != encoder->height) {
            Pad(picture);
            source = reinterpret_cast<const std::uint8_t*>(padded.data());
            stride = encoder->width * 4;
        }
        const std::uint8_t* planes[1] = {source};
        const int strides[1] = {stride};
        sws_scale(scaler, planes, strides, 0, encoder->height, frame->data, frame->linesize);
        return 0;
    }

    // Pads with repeated edge pixels: a 641x481 picture becomes 642x482, where column 641 repeats
    // column 640 and row 481 repeats row 480.
    void Pad(const FramePixels& picture) {
        const int w = encoder->width;
        const int h = encoder->height;
        padded.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            // std::min makes each padding row reuse the picture's last row.
            const std::uint32_t* row = picture.Row(std::min(y, picture.height - 1));
            std::uint32_t* out = padded.data() + static_cast<std::ptrdiff_t>(y) * w;
            std::copy_n(row, picture.width, out);
            std::fill(out + picture.width, out + w, row[picture.width - 1]);
        }
    }
};

VideoFrameWriter::VideoFrameWriter() : codec_(std::make_unique<Codec>()) {}

VideoFrameWriter::~VideoFrameWriter() = default;

std::unique_ptr<VideoFrameWriter> VideoFrameWriter::Open(const std::filesystem::path& file, RecordingFormat format,
                                                         int width, int height, int fps, std::string& error) {
    if (format != RecordingFormat::Mp4 && format != RecordingFormat::WebM) {
        error = "not a video format";
        return nullptr;
    }
    // Two pixels is the smallest picture allowed, and fps sets the time base, so it must be at
    // least 1.
    if (width < 2 || height < 2 || fps < 1) {
        error = "unsupported picture size or frame rate";
        return nullptr;
    }
    // Turns off FFmpeg's logging for the whole process; failures are reported through the returned
    // codes instead.
    av_log_set_level(AV_LOG_QUIET);
    const VideoKind kind = KindOf(format);
    const AVCodec* encoder = avcodec_find_encoder_by_name(kind.encoder);
    if (encoder == nullptr) {
        error = std::string("the encoder ") + kind.encoder + " is not available";
        return nullptr;
    }
    std::unique_ptr<VideoFrameWriter> writer(new VideoFrameWriter());
    Codec& c = *writer->codec_;
    c.width = width;
    c.height = height;
    // "file:" keeps a colon in the name from being read as a protocol.
    const std::string url = "file:" + file.string();
    // Returns null, and the writer's unique_ptr then frees whatever has been built so far through
    // ~Codec.
    const auto fail = [&error](const char* what, int code) {
        error = std::string(what) + ": " + AvError(code);
        return nullptr;
    };
    int result = avformat_alloc_output_context2(&c.format, nullptr, kind.muxer, url.c_str());
    if (result < 0) return fail("the container cannot be made", result);
    c.stream = avformat_new_stream(c.format, nullptr);
    c.encoder = avcodec_alloc_context3(encoder);
    c.frame = av_frame_alloc();
    c.packet = av_packet_alloc();
    if (c.stream == nullptr || c.encoder == nullptr || c.frame == nullptr || c.packet == nullptr)
        return fail("out of memory", AVERROR(ENOMEM));

    AVCodecContext& e = *c.encoder;
    e.width = Even(width);
    e.height = Even(height);
    // One tick per frame, so frame pts values are plain frame numbers.
    e.time_base = AVRational{1, fps};
    e.framerate = AVRational{fps, 1};
    e.pix_fmt = AV_PIX_FMT_YUV420P;
    e.gop_size = 5 * fps;  // a key frame every five seconds: quick seeking in a browser
    e.color_primaries = AVCOL_PRI_BT709;
    e.color_trc = AVCOL_TRC_BT709;
    e.colorspace = AVCOL_SPC_BT709;
    // MPEG range is limited range, matching the conversion set up below.
    e.color_range = AVCOL_RANGE_MPEG;
    // Containers such as MP4 want the codec headers once in the stream description rather than in
    // every key frame.
    if ((c.format->oformat->flags & AVFMT_GLOBALHEADER) != 0) e.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    for (const auto& [key, value] : kind.options) av_dict_set(&options, key, value, 0);
    // avcodec_open2 takes the options it recognises and leaves the others in the dictionary, which
    // is freed unused.
    result = avcodec_open2(c.encoder, encoder, &options);
    av_dict_free(&options);
    if (result < 0) return fail("the encoder cannot be opened", result);
    // Copies the opened encoder's parameters to the stream, so the muxer can describe it in the
    // header.
    result = avcodec_parameters_from_context(c.stream->codecpar, c.encoder);
    if (result < 0) return fail("the encoder cannot be opened", result);
    c.stream->time_base = e.time_base;
    c.stream->avg_frame_rate = e.framerate;

    c.frame->format = e.pix_fmt;
    c.frame->width = e.width;
    c.frame->height = e.height;
    // Allocates the three YUV planes at the even size; alignment 0 lets FFmpeg choose.
    result = av_frame_get_buffer(c.frame, 0);
    if (result < 0) return fail("out of memory", result);
    // Input and output sizes are equal, so only the pixel format changes. RGB32 is FFmpeg's
    // native-endian ARGB word, the layout of the pictures' uint32 pixels.
    c.scaler = sws_getContext(e.width, e.height, AV_PIX_FMT_RGB32, e.width, e.height, AV_PIX_FMT_YUV420P,
                              SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (c.scaler == nullptr) return fail("the colour conversion cannot be made", AVERROR(EINVAL));
    // The source is full-range RGB (1) and the target is BT.709 limited range (0). Brightness is
    // 0, and contrast and saturation are 1.0 in 16.16 fixed point.
    sws_setColorspaceDetails(c.scaler, sws_getCoefficients(SWS_CS_DEFAULT), 1, sws_getCoefficients(SWS_CS_ITU709), 0,
                             0, 1 << 16, 1 << 16);

    // The file is created only after the encoder and converter are ready. open is set next, so a
    // failure from here on closes the file.
    result = avio_open(&c.format->pb, url.c_str(), AVIO_FLAG_WRITE);
    if (result < 0) return fail("the file cannot be opened", result);
    c.open = true;
    AVDictionary* muxing = nullptr;
    // The index goes to the front, so that a browser plays while it loads.
    if (format == RecordingFormat::Mp4) av_dict_set(&muxing, "movflags", "+faststart", 0);
    // The muxer may adjust the stream time base here, which is why Send rescales every packet.
    result = avformat_write_header(c.format, &muxing);
    av_dict_free(&muxing);
    if (result < 0) return fail("the file cannot be written", result);
    return writer;
}

bool VideoFrameWriter::Write(const FramePixels& frame, int count) {
    // A recorded error makes every later call fail at once.
    if (!error_.empty()) return false;
    // The picture must have the size given to Open, not the padded even size, and count must be at
    // least 1.
    if (!codec_ || frame.width != codec_->width || frame.height != codec_->height || count < 1) {
        error_ = "a frame of the wrong size";
        return false;
    }
    Codec& c = *codec_;
    int result = c.Convert(frame);
    // Converts once and sends the same frame count times: with count 3 and nextPts 10, the frames
    // get pts 10, 11 and 12.
    for (int i = 0; result >= 0 && i < count; ++i) {
        c.frame->pts = c.nextPts++;
        result = c.Send(c.frame);
    }
    if (result < 0) {
        error_ = AvError(result);
        return false;
    }
    return true;
}

bool VideoFrameWriter::Finish() {
    if (!error_.empty() || !codec_) return false;
    Codec& c = *codec_;
    // Sending null drains the packets the encoder still holds before the trailer is written.
    int result = c.Send(nullptr);
    if (result >= 0) result = av_write_trailer(c.format);
    if (result >= 0) {
        // open is cleared before closing, so the destructor does not try to close the file again,
        // even if closing fails.
        c.open = false;
        result = avio_closep(&c.format->pb);
    }
    if (result < 0) {
        error_ = AvError(result);
        return false;
    }
    // Freeing the codec makes any later Finish return false.
    codec_.reset();
    return true;
}

// Frees everything without writing the trailer; whatever was already written to the file stays
// there.
void VideoFrameWriter::Abort() { codec_.reset(); }

}  // namespace vortan

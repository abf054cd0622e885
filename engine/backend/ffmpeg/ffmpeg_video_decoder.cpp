/*
 * Decodes the video stream of a local file into RGBA pictures with times in seconds that start at
 * zero and never run backwards. Open must succeed first: it fills info_ and the State that the
 * other calls share. Next then feeds packets from the container to the codec until a frame comes
 * out, and Convert turns that frame into RGBA. Rewind seeks to the start and resets the decoder
 * and the clock, so that Next begins again. InstallVideoDecoder makes this the decoder that the
 * factory hands out.
 */
#include "engine/backend/ffmpeg/ffmpeg_video_decoder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/backend/ffmpeg/ffmpeg_handles.hpp"
#include "engine/backend/ffmpeg/ffmpeg_log.hpp"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/pixdesc.h>
}

namespace engine::ffmpeg {
namespace {

// Bytes on top of the slack row, for narrow pictures: at 2 pixels a row is 8 bytes, which leaves
// 72 to spare instead of 8.
constexpr std::size_t kScalerSlack = 64;

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

int SwsColorSpace(AVColorSpace space) {
  switch (space) {
    case AVCOL_SPC_BT709: return SWS_CS_ITU709;
    case AVCOL_SPC_FCC: return SWS_CS_FCC;
    case AVCOL_SPC_SMPTE240M: return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL: return SWS_CS_BT2020;
    default: return SWS_CS_ITU601;  // what untagged standard-definition video means
  }
}

// The container's frame index says where every frame lies; a file that ends before the
// last of them was cut short (an interrupted copy or download).
bool CutShort(AVFormatContext& format, AVStream& stream) {
  // A size that is unknown or zero proves nothing, so the file passes.
  const std::int64_t fileSize = avio_size(format.pb);
  if (fileSize <= 0) return false;
  std::int64_t end = 0;
  const int count = avformat_index_get_entries_count(&stream);
  for (int i = 0; i < count; ++i)
    if (const AVIndexEntry* e = avformat_index_get_entry(&stream, i))
      end = std::max(end, e->pos + e->size);
  // If the furthest entry starts at byte 9000 and holds 500, the file needs 9500 bytes: 9200 is
  // cut short, 9500 is whole. Without index entries the end stays 0 and the file passes.
  return end > fileSize;
}

// 45000 ticks at a time base of 1/90000 are 0.5 seconds.
double SecondsOf(std::int64_t ticks, AVRational timeBase) {
  return static_cast<double>(ticks) * av_q2d(timeBase);
}

}  // namespace

// Lives on the heap at a fixed address, which the interrupt callback keeps. Members are destroyed
// in reverse order, so the stop token outlives the format context whose callback reads it.
struct FfmpegVideoDecoder::State {
  std::stop_token stop;
  FormatPtr format;
  CodecPtr codec;
  PacketPtr packet;
  FramePtr frame;
  ScalerPtr scaler;
  const SwsContext* tunedScaler = nullptr;  // the colour details were set on this one
  // Neither tag value is ever -1, so the first picture sets the colour details.
  int tunedSpace = -1;
  int tunedRange = -1;
  int streamIndex = -1;
  AVRational timeBase{0, 1};
  // In stream ticks. Subtracted from timestamps so that playback starts at 0, and the target of
  // the seek in Rewind.
  std::int64_t firstTimestamp = 0;
  bool inputEnded = false;  // every packet was read and the decoder told to drain
  // Negative means no frame was delivered since opening or rewinding.
  double lastTime = -1;

  // FFmpeg polls this during blocking input; a nonzero result abandons the operation, which then
  // fails with an error.
  static int Interrupted(void* self) {
    return static_cast<State*>(self)->stop.stop_requested() ? 1 : 0;
  }

  Done Convert(const AVFrame& in, VideoFrame& out);
};

FfmpegVideoDecoder::FfmpegVideoDecoder() { ForwardLibraryLog(); }
FfmpegVideoDecoder::~FfmpegVideoDecoder() = default;

Done FfmpegVideoDecoder::Open(const std::filesystem::path& file, std::stop_token stop) {
  state_ = std::make_unique<State>();
  info_ = {};
  State& s = *state_;
  s.stop = std::move(stop);

  // Allocated by hand so that the callback is in place before the file is opened and opening can
  // be interrupted too.
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) return Done::Failed("out of memory");
  raw->interrupt_callback = {&State::Interrupted, &s};
  // Only the local file itself: no protocol prefix in the name and no references from
  // inside the container reach anything else.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  const std::string url = "file:" + file.string();
  int rc = avformat_open_input(&raw, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  // The context is freed on failure.
  if (rc < 0) return Done::Failed("cannot open the file: " + ErrorText(rc));
  // Ownership passes here and not sooner, because a failed open has already freed the context.
  s.format.reset(raw);

  rc = avformat_find_stream_info(s.format.get(), nullptr);
  if (rc < 0) return Done::Failed("cannot read the streams: " + ErrorText(rc));
  const AVCodec* codec = nullptr;
  rc = av_find_best_stream(s.format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (rc < 0 || !codec)
    return Done::Failed(rc == AVERROR_DECODER_NOT_FOUND ? "no decoder for the video's codec"
                                                        : "the file holds no video");
  s.streamIndex = rc;
  AVStream& stream = *s.format->streams[rc];
  if (CutShort(*s.format, stream))
    return Done::Failed("the file ends before its last frame (cut short)");

  s.codec.reset(avcodec_alloc_context3(codec));
  s.packet.reset(av_packet_alloc());
  s.frame.reset(av_frame_alloc());
  if (!s.codec || !s.packet || !s.frame) return Done::Failed("out of memory");
  rc = avcodec_parameters_to_context(s.codec.get(), stream.codecpar);
  if (rc >= 0) {
    s.codec->thread_count = 0;  // as many threads as the machine has
    rc = avcodec_open2(s.codec.get(), codec, nullptr);
  }
  if (rc < 0)
    return Done::Failed(std::string("cannot start the ") + codec->name +
                        " decoder: " + ErrorText(rc));

  s.timeBase = stream.time_base;
  s.firstTimestamp = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
  info_.width = stream.codecpar->width;
  info_.height = stream.codecpar->height;
  const AVRational rate = av_guess_frame_rate(s.format.get(), &stream, nullptr);
  // Zero stands for an unknown rate; Next then adds no step to frames without a timestamp.
  info_.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
  // The stream counts in its own time base, the container in FFmpeg's global one, so each needs
  // its own conversion.
  if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
    info_.duration = SecondsOf(stream.duration, stream.time_base);
  else if (s.format->duration != AV_NOPTS_VALUE && s.format->duration > 0)
    info_.duration = SecondsOf(s.format->duration, av_get_time_base_q());
  // Without a stored count it is estimated: 10 seconds at 29.97 frames per second give 299.7,
  // rounded to 300.
  info_.frameCount = stream.nb_frames > 0
                         ? static_cast<int>(stream.nb_frames)
                         : static_cast<int>(std::lround(info_.duration * info_.frameRate));
  // The sound is measured here, not decoded. Passing the video's index prefers a track that
  // belongs with it, and a file without sound is no error.
  if (const int sound =
          av_find_best_stream(s.format.get(), AVMEDIA_TYPE_AUDIO, -1, s.streamIndex, nullptr, 0);
      sound >= 0) {
    const AVStream& track = *s.format->streams[sound];
    if (track.duration != AV_NOPTS_VALUE && track.duration > 0)
      info_.soundDuration = SecondsOf(track.duration, track.time_base);
  }
  return Done::Success();
}

Outcome<DecodeResult> FfmpegVideoDecoder::Next(VideoFrame& out) {
  if (!state_ || !state_->codec) return Outcome<DecodeResult>::Failed("the video is not open");
  State& s = *state_;
  for (;;) {
    // Receiving comes before reading because one packet can yield several frames and the codec may
    // hold some back. A new packet is read when it answers EAGAIN.
    int rc = avcodec_receive_frame(s.codec.get(), s.frame.get());
    if (rc == 0) {
      const AVFrame& f = *s.frame;
      const double step = info_.frameRate > 0 ? 1.0 / info_.frameRate : 0.0;
      out.time = f.best_effort_timestamp != AV_NOPTS_VALUE
                     ? SecondsOf(f.best_effort_timestamp - s.firstTimestamp, s.timeBase)
                     : s.lastTime + step;
      // At 25 frames per second a first frame without a timestamp gets -1 + 0.04 = -0.96 and is
      // raised to 0; the next such frame gets 0.04. A timestamp earlier than the last time is
      // raised to it.
      out.time = std::max({out.time, s.lastTime, 0.0});
      s.lastTime = out.time;
      const Done converted = s.Convert(f, out);
      // Released after Convert has read the pixels, and before its result is checked, so that a
      // failure releases the frame too.
      av_frame_unref(s.frame.get());
      if (!converted) return Outcome<DecodeResult>::Failed(converted.error);
      return {DecodeResult::Frame, {}};
    }
    if (rc == AVERROR_EOF) return {DecodeResult::End, {}};
    if (rc != AVERROR(EAGAIN))
      return Outcome<DecodeResult>::Failed("cannot decode a frame: " + ErrorText(rc));
    if (s.inputEnded) return {DecodeResult::End, {}};

    rc = av_read_frame(s.format.get(), s.packet.get());
    if (rc == AVERROR_EOF) {
      s.inputEnded = true;
      avcodec_send_packet(s.codec.get(), nullptr);  // drain the frames held back
      continue;
    }
    if (rc < 0) return Outcome<DecodeResult>::Failed("cannot read the file: " + ErrorText(rc));
    // Packets of other streams are dropped; rc then still holds the success of the read.
    if (s.packet->stream_index == s.streamIndex)
      rc = avcodec_send_packet(s.codec.get(), s.packet.get());
    av_packet_unref(s.packet.get());
    if (rc < 0) return Outcome<DecodeResult>::Failed("cannot decode a frame: " + ErrorText(rc));
  }
}

Done FfmpegVideoDecoder::Rewind() {
  if (!state_ || !state_->codec) return Done::Failed("the video is not open");
  State& s = *state_;
  const int rc =
      av_seek_frame(s.format.get(), s.streamIndex, s.firstTimestamp, AVSEEK_FLAG_BACKWARD);
  if (rc < 0) return Done::Failed(ErrorText(rc));
  // Discards frames from before the seek and lets a drained codec take packets again.
  avcodec_flush_buffers(s.codec.get());
  s.inputEnded = false;
  // Otherwise the clamp in Next would hold the replayed frames at the old end: after a last frame
  // at 9.96 seconds, the first would be reported at 9.96 instead of 0.
  s.lastTime = -1;
  return Done::Success();
}

Done FfmpegVideoDecoder::State::Convert(const AVFrame& in, VideoFrame& out) {
  const auto pixelFormat = static_cast<AVPixelFormat>(in.format);
  // The call reuses the context it is given or frees it and makes another, so ownership is
  // released to it and the result taken back. Width and height stay the same; the pixel format is
  // what changes.
  scaler.reset(sws_getCachedContext(scaler.release(), in.width, in.height, pixelFormat, in.width,
                                    in.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                    nullptr));
  if (!scaler) {
    const char* name = av_get_pix_fmt_name(pixelFormat);
    return Done::Failed(std::string("cannot convert pictures of format ") +
                        (name ? name : "unknown"));
  }
  const int space = SwsColorSpace(in.colorspace);
  const int fullRange = in.color_range == AVCOL_RANGE_JPEG ? 1 : 0;
  // The details are left alone while scaler, matrix and range all stay as they were.
  if (tunedScaler != scaler.get() || tunedSpace != space || tunedRange != fullRange) {
    // The output is full range; 0 and the two values of 1 << 16 (1.0 in 16.16 fixed point) leave
    // brightness, contrast and saturation unchanged.
    sws_setColorspaceDetails(scaler.get(), sws_getCoefficients(space), fullRange,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    tunedScaler = scaler.get();
    tunedSpace = space;
    tunedRange = fullRange;
  }

  // The converter's vector code writes whole blocks and may run past the last pixel; it
  // gets a slack row to write into, cut off afterwards (the buffer keeps its capacity).
  const std::size_t rowBytes = static_cast<std::size_t>(in.width) * 4;
  const std::size_t pictureBytes = rowBytes * static_cast<std::size_t>(in.height);
  // At 1920 by 1080 the picture takes 8294400 bytes, and the buffer grows to 8302144 for the
  // conversion.
  out.rgba.resize(pictureBytes + rowBytes + kScalerSlack);
  std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {static_cast<int>(rowBytes), 0, 0, 0};
  const int rows = sws_scale(scaler.get(), in.data, in.linesize, 0, in.height, planes, strides);
  out.rgba.resize(pictureBytes);
  if (rows != in.height) return Done::Failed("cannot convert a picture to RGBA");
  out.width = in.width;
  out.height = in.height;
  return Done::Success();
}

void InstallVideoDecoder() {
  VideoDecoders::SetFactory([] { return std::make_unique<FfmpegVideoDecoder>(); });
}

}  // namespace engine::ffmpeg

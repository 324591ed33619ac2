/*
 * Encodes BGRA pictures into a movie file through FFmpeg. Open picks a muxer and encoder from a
 * table, configures both and writes the container's header; each WriteFrame converts one picture
 * to the encoder's pixel format and passes it to Impl::Encode, which moves finished packets into
 * the file. Finish drains the encoder and writes the trailer. All FFmpeg state lives in one Impl,
 * made by Open and gone after Finish, so another movie needs another Open.
 */
#include "MovieEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

struct MovieEncoder::Impl {
  AVFormatContext* pFormat = nullptr;
  AVCodecContext* pCodec = nullptr;
  AVStream* pStream = nullptr;
  AVFrame* pFrame = nullptr;
  AVPacket* pPacket = nullptr;
  SwsContext* pScaler = nullptr;
  int64_t iNextPts = 0;
  bool bHeaderWritten = false;

  // Also cleans up after an Open that stopped halfway: the FFmpeg free calls accept null, and only
  // pFormat needs a check because its pb is read. The stream belongs to pFormat and goes with it.
  ~Impl() {
    sws_freeContext(pScaler);
    av_packet_free(&pPacket);
    av_frame_free(&pFrame);
    avcodec_free_context(&pCodec);
    if (pFormat != nullptr) {
      if (pFormat->pb != nullptr) avio_closep(&pFormat->pb);
      avformat_free_context(pFormat);
    }
  }

  // Sends a frame (nullptr flushes) and writes every packet the encoder has ready.
  bool Encode(const AVFrame* frame) {
    if (avcodec_send_frame(pCodec, frame) < 0) return false;
    for (;;) {
      const int received = avcodec_receive_packet(pCodec, pPacket);
      // EAGAIN means the encoder wants another frame before it gives more, EOF that a flush is
      // complete; neither is a failure.
      if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
      if (received < 0) return false;
      // The muxer may replace the stream's time base when the header is written. At 30 frames a
      // second, pts 15 becomes 500 in a stream counting milliseconds.
      av_packet_rescale_ts(pPacket, pCodec->time_base, pStream->time_base);
      pPacket->stream_index = pStream->index;
      if (av_interleaved_write_frame(pFormat, pPacket) < 0) return false;
    }
  }
};

namespace {

// Each codec's muxer and encoder, and whether the encoder takes a fixed quantiser (the others
// get a bit rate high enough for small test pictures).
struct CodecInfo {
  MovieCodec codec;
  const char* muxer;
  AVCodecID codecId;
  bool bQuantiser;
};
const CodecInfo kCodecs[] = {
    {MOVIE_MPEG4_AVI, "avi", AV_CODEC_ID_MPEG4, true},         {MOVIE_MPEG1_MPG, "mpeg", AV_CODEC_ID_MPEG1VIDEO, true},
    {MOVIE_MONO_PNG_AVI, "avi", AV_CODEC_ID_PNG, false},       {MOVIE_MPEG4_MP4, "mp4", AV_CODEC_ID_MPEG4, true},
    {MOVIE_MPEG4_MKV, "matroska", AV_CODEC_ID_MPEG4, true},    {MOVIE_VP8_WEBM, "webm", AV_CODEC_ID_VP8, false},
    {MOVIE_THEORA_OGV, "ogg", AV_CODEC_ID_THEORA, true},       {MOVIE_WMV2_WMV, "asf", AV_CODEC_ID_WMV2, true},
    {MOVIE_FLV1_FLV, "flv", AV_CODEC_ID_FLV1, true},
};

std::string ErrorText(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof(text));
  return text;
}


const CodecInfo& FindCodec(MovieCodec codec) {
  for (const CodecInfo& info : kCodecs)
    if (info.codec == codec) return info;
  // A codec missing from the table gets the first entry, so the order of kCodecs matters there.
  return kCodecs[0];
}

}  // namespace

bool MovieEncoder::CanEncode(MovieCodec codec) {
  const CodecInfo& info = FindCodec(codec);
  return avcodec_find_encoder(info.codecId) != nullptr && av_guess_format(info.muxer, nullptr, nullptr) != nullptr;
}

MovieEncoder::~MovieEncoder() {
  if (m_pImpl != nullptr) Finish();
}

bool MovieEncoder::Open(const std::filesystem::path& path, int width, int height, int iFramesPerSecond,
                        MovieCodec codec, int iQuality, std::string& sError) {
  delete m_pImpl;
  m_pImpl = new Impl;
  // This level is global to FFmpeg, so it applies to its other users in the process as well.
  av_log_set_level(AV_LOG_ERROR);
  Impl& d = *m_pImpl;
  const bool bPng = codec == MOVIE_MONO_PNG_AVI;
  const CodecInfo* pInfo = &FindCodec(codec);
  int error = avformat_alloc_output_context2(&d.pFormat, nullptr, pInfo->muxer, path.c_str());
  const AVCodec* pEncoder = avcodec_find_encoder(pInfo->codecId);
  if (error < 0 || pEncoder == nullptr) {
    sError = error < 0 ? ErrorText(error) : "no encoder";
    return false;
  }
  d.pFormat->flags |= AVFMT_FLAG_BITEXACT;
  d.pStream = avformat_new_stream(d.pFormat, nullptr);
  d.pCodec = avcodec_alloc_context3(pEncoder);
  d.pFrame = av_frame_alloc();
  d.pPacket = av_packet_alloc();
  if (d.pStream == nullptr || d.pCodec == nullptr || d.pFrame == nullptr || d.pPacket == nullptr) {
    sError = "out of memory";
    return false;
  }
  AVCodecContext& c = *d.pCodec;
  c.width = width;
  c.height = height;
  c.time_base = AVRational{1, iFramesPerSecond};
  c.framerate = AVRational{iFramesPerSecond, 1};
  c.pix_fmt = bPng ? AV_PIX_FMT_MONOBLACK : AV_PIX_FMT_YUV420P;
  // A key frame at least every half second: 15 frames apart at 30 a second.
  c.gop_size = iFramesPerSecond / 2;
  c.max_b_frames = codec == MOVIE_MPEG1_MPG ? 2 : 0;
  c.thread_count = 1;
  c.flags |= AV_CODEC_FLAG_BITEXACT;
  if (pInfo->bQuantiser) {
    c.flags |= AV_CODEC_FLAG_QSCALE;
    // FFmpeg takes the quantiser in lambda units, 118 to a step, so iQuality 2 becomes 236.
    // Encoders without bQuantiser ignore iQuality.
    c.global_quality = FF_QP2LAMBDA * iQuality;
  } else if (!bPng) {
    c.bit_rate = 4000000;
  }
  // Containers with this flag keep the codec's headers once in the file header instead of in the
  // stream. The encoder must know before avcodec_open2, and its parameters are copied afterwards
  // so that they include those headers.
  if (d.pFormat->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  error = avcodec_open2(d.pCodec, pEncoder, nullptr);
  if (error >= 0) error = avcodec_parameters_from_context(d.pStream->codecpar, d.pCodec);
  if (error < 0) {
    sError = ErrorText(error);
    return false;
  }
  d.pStream->time_base = c.time_base;
  d.pStream->avg_frame_rate = c.framerate;
  d.pFrame->format = c.pix_fmt;
  d.pFrame->width = width;
  d.pFrame->height = height;
  error = av_frame_get_buffer(d.pFrame, 0);
  // Each step runs only if the ones before it succeeded, so the single check below reports the
  // first error.
  if (error >= 0) error = avio_open(&d.pFormat->pb, path.c_str(), AVIO_FLAG_WRITE);
  // The program stream's mux rate must carry the quantiser-driven peaks (the muxer would
  // otherwise guess one from the unset bit rate and underflow its buffer model).
  AVDictionary* pOptions = nullptr;
  if (codec == MOVIE_MPEG1_MPG) av_dict_set(&pOptions, "muxrate", "20000000", 0);
  if (error >= 0) error = avformat_write_header(d.pFormat, &pOptions);
  // avformat_write_header leaves the options it did not use in the dictionary, so it is freed on
  // success and failure alike.
  av_dict_free(&pOptions);
  if (error < 0) {
    sError = ErrorText(error);
    return false;
  }
  d.bHeaderWritten = true;
  d.pScaler =
      sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, c.pix_fmt,
                     SWS_BICUBIC | SWS_BITEXACT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr, nullptr, nullptr);
  if (d.pScaler == nullptr) {
    sError = "no converter to the encoder's pixel format";
    return false;
  }
  return true;
}

bool MovieEncoder::WriteFrame(const uint8_t* pixels, int iStride) {
  if (m_pImpl == nullptr || !m_pImpl->bHeaderWritten) return false;
  Impl& d = *m_pImpl;
  // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
  // new one in that case, so the conversion cannot overwrite a picture waiting to be encoded.
  if (av_frame_make_writable(d.pFrame) < 0) return false;
  const uint8_t* planes[4] = {pixels, nullptr, nullptr, nullptr};
  const int strides[4] = {iStride, 0, 0, 0};
  sws_scale(d.pScaler, planes, strides, 0, d.pCodec->height, d.pFrame->data, d.pFrame->linesize);
  // Counts in units of the codec's time base, one per frame: pts 45 at 30 frames a second is 1.5
  // seconds.
  d.pFrame->pts = d.iNextPts++;
  return d.Encode(d.pFrame);
}

bool MovieEncoder::Finish() {
  if (m_pImpl == nullptr) return false;
  bool bOk = m_pImpl->bHeaderWritten;
  // The flush comes before the trailer because the encoder can hold frames back, as MPEG-1 does
  // with its B-frames. If it fails, no trailer is written, but the Impl is still released.
  if (bOk) bOk = m_pImpl->Encode(nullptr) && av_write_trailer(m_pImpl->pFormat) == 0;
  delete m_pImpl;
  m_pImpl = nullptr;
  return bOk;
}

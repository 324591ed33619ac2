#include "graphics/TarnMovieTexture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "base/Utils.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/WebPage.h"

namespace {

// Seconds after the last bind before the decoder parks.
const double kParkAfterSeconds = 0.5;
// The clock this far ahead of the decoded frames (after parking) makes the decoder seek there.
const double kJumpAheadSeconds = 1.0;
// The clock this far behind them (it wrapped while parked) makes the decoder seek back.
const double kJumpBackSeconds = 0.5;
// Frame time when the file states no frame rate.
const double kDefaultFrameSeconds = 1.0 / 25;

const char kSorryCaption[] = "Sorry";
const char kSorryText[] =
    "Sorry, this movie cannot be played: FFmpeg could not read the file or decode its video.\n"
    "FFmpeg's video decoders must be installed before using the application.\n\n"
    "Would you like to visit the FFmpeg web site, https://ffmpeg.org/, for more information?";
const char kDecoderPage[] = "https://ffmpeg.org/";

MoviePrompt g_pPrompt = nullptr;

// The codec prompt: Yes opens the decoders' page and ends the program with code 1; No returns,
// and the caller goes on to its fatal error.
void OfferDecoderPage() {
  const MoviePrompt prompt = g_pPrompt != nullptr ? g_pPrompt : &AskYesNo;
  if (!prompt(kSorryCaption, kSorryText)) return;
  OpenWebPage(kDecoderPage);
  std::exit(1);
}

std::string ErrorName(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof(text));
  return text;
}

}  // namespace

// The FFmpeg side: the demuxer, decoder and converter, the two frame buffers and the decoder
// thread. The decoder side belongs to the decoder thread once it runs (to BuildGraph before);
// the fields marked "shared" are read and written under the mutex only, except that the
// decoder, the only writer of iShown, may read it without.
struct TarnMovieTexture::Impl {
  ~Impl() { Stop(); }

  // Opens the file; false with FFmpeg's reason when it cannot be read as a movie.
  bool OpenFile(const std::string& sRealPath, std::string& sError);
  // Finds and opens the video decoder and the BGR converter, and decodes the first frame into
  // the shown buffer. False when the video cannot be decoded.
  bool OpenVideo(std::string& sError);
  // Starts the movie's clock and the decoder thread.
  void Start();
  // Stops and joins the decoder thread and frees FFmpeg's objects; safe to call again.
  void Stop();
  // Main thread: notes the bind, wakes a parked decoder, uploads the newest frame if it is new.
  void TakeFrame(GraphicsDevice& device, TextureHandle texture);

  // Decoder: the thread's loop.
  void Run();
  // Decoder: the movie's own clock, in seconds into the current pass, wrapped at the length.
  double Position();
  // Decoder: decodes forward to the next frame due at the clock's position or later, seeking
  // after a pause and rewinding at the end of the file. False when the movie has no frames.
  bool NextDueFrame(double& fPts);
  // Decoder: the next frame in file order; false at the end of the file.
  bool DecodeNext(double& fPts);
  // Decoder: to the key frame at or before the time (seconds into the movie).
  void SeekTo(double fSeconds);
  // Decoder: converts the decoded frame into buffer iBuffer, bottom row first.
  bool Convert(int iBuffer);

  // Decoder side.
  AVFormatContext* pFormat = nullptr;
  AVCodecContext* pCodec = nullptr;
  AVFrame* pFrame = nullptr;
  AVPacket* pPacket = nullptr;
  SwsContext* pScaler = nullptr;
  int iStream = -1;
  int iWidth = 0, iHeight = 0;  // fixed once the video is open
  double fTimeBase = 0;
  int64_t iStartStamp = 0;  // the stream's first timestamp
  double fFrameSeconds = kDefaultFrameSeconds;
  double fLength = 0;      // seconds; 0 until the first end of the file
  double fLoopStart = 0;   // clock time at which the current pass began
  double fLastPts = 0;     // time of the last frame decoded
  double fSoughtTo = 0;    // target of the last seek
  double fPassEnd = 0;     // the latest frame end decoded in this pass
  int iFramesThisPass = 0;
  bool bDrained = false;  // the demuxer is at the end of the file

  std::vector<uint8_t> buffers[2];  // each iWidth x iHeight x 3 bytes
  std::thread thread;
  std::mutex mutex;
  std::condition_variable wake;
  int iShown = 0;          // shared: the buffer with the newest complete frame
  bool bNewFrame = false;  // shared: it has not been uploaded yet
  bool bQuit = false;      // shared
  bool bParked = false;    // shared: the decoder waits for a bind
  double fLastBind = -1e9;  // shared: clock time of the last bind
};

bool TarnMovieTexture::Impl::OpenFile(const std::string& sRealPath, std::string& sError) {
  // "file:" keeps a name with a colon from being read as another protocol.
  const std::string sUrl = "file:" + sRealPath;
  av_log_set_level(AV_LOG_ERROR);  // FFmpeg's notes about the files it probes are not the player's
  int error = avformat_open_input(&pFormat, sUrl.c_str(), nullptr, nullptr);
  if (error >= 0) error = avformat_find_stream_info(pFormat, nullptr);
  if (error < 0) {
    sError = ErrorName(error);
    return false;
  }
  return true;
}

bool TarnMovieTexture::Impl::OpenVideo(std::string& sError) {
  const AVCodec* pDecoder = nullptr;
  iStream = av_find_best_stream(pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &pDecoder, 0);
  if (iStream < 0 || pDecoder == nullptr) {
    sError = iStream == AVERROR_DECODER_NOT_FOUND ? "no decoder for the video" : "no video";
    return false;
  }
  const AVStream* pStream = pFormat->streams[iStream];
  pCodec = avcodec_alloc_context3(pDecoder);
  if (pCodec == nullptr || avcodec_parameters_to_context(pCodec, pStream->codecpar) < 0) {
    sError = "the decoder cannot be set up";
    return false;
  }
  pCodec->thread_count = 1;
  const int error = avcodec_open2(pCodec, pDecoder, nullptr);
  if (error < 0) {
    sError = ErrorName(error);
    return false;
  }
  iWidth = pCodec->width;
  iHeight = pCodec->height;
  if (iWidth <= 0 || iHeight <= 0) {
    sError = "the video has no size";
    return false;
  }
  fTimeBase = av_q2d(pStream->time_base);
  iStartStamp = pStream->start_time != AV_NOPTS_VALUE ? pStream->start_time : 0;
  AVRational rate = pStream->avg_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) rate = pStream->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) fFrameSeconds = av_q2d(av_inv_q(rate));

  pFrame = av_frame_alloc();
  pPacket = av_packet_alloc();
  if (pFrame == nullptr || pPacket == nullptr) FATAL_ERROR("Could not create texture renderer object!");
  const size_t bytes = static_cast<size_t>(iWidth) * iHeight * 3;
  for (std::vector<uint8_t>& buffer : buffers) buffer.assign(bytes, 0);

  double fPts = 0;
  if (!DecodeNext(fPts)) {
    sError = "no frame can be decoded";
    return false;
  }
  if (!Convert(0)) {
    sError = "the frames cannot be converted to BGR";
    return false;
  }
  iShown = 0;
  bNewFrame = true;
  return true;
}

void TarnMovieTexture::Impl::Start() {
  // The clock starts now; the first frame (time 0) is already in the shown buffer.
  fLoopStart = ClockSeconds();
  thread = std::thread([this] { Run(); });
}

void TarnMovieTexture::Impl::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    bQuit = true;
  }
  wake.notify_one();
  if (thread.joinable()) thread.join();
  sws_freeContext(pScaler);
  pScaler = nullptr;
  av_packet_free(&pPacket);
  av_frame_free(&pFrame);
  avcodec_free_context(&pCodec);
  avformat_close_input(&pFormat);
}

void TarnMovieTexture::Impl::TakeFrame(GraphicsDevice& device, TextureHandle texture) {
  bool bWasParked;
  {
    std::lock_guard<std::mutex> lock(mutex);
    fLastBind = ClockSeconds();
    bWasParked = bParked;
    // Under the lock: the decoder only ever writes the other buffer, and cannot flip meanwhile.
    if (bNewFrame) {
      device.UpdateTexture(texture, 0, 0, iWidth, iHeight, buffers[iShown].data(), iWidth, PIXELS_BGR8);
      bNewFrame = false;
    }
  }
  if (bWasParked) wake.notify_one();
}

double TarnMovieTexture::Impl::Position() {
  double fPosition = ClockSeconds() - fLoopStart;
  if (fLength > 0 && fPosition >= fLength) {
    const double fPasses = std::floor(fPosition / fLength);
    fLoopStart += fPasses * fLength;
    fPosition -= fPasses * fLength;
  }
  return fPosition;
}

bool TarnMovieTexture::Impl::DecodeNext(double& fPts) {
  for (;;) {
    const int received = avcodec_receive_frame(pCodec, pFrame);
    if (received == 0) {
      const int64_t stamp = pFrame->best_effort_timestamp;
      fPts = stamp == AV_NOPTS_VALUE ? fLastPts + fFrameSeconds : (stamp - iStartStamp) * fTimeBase;
      fLastPts = fPts;
      fPassEnd = std::max(fPassEnd, fPts + fFrameSeconds);
      ++iFramesThisPass;
      return true;
    }
    if (received != AVERROR(EAGAIN) || bDrained) return false;
    if (av_read_frame(pFormat, pPacket) < 0) {
      avcodec_send_packet(pCodec, nullptr);  // lets the decoder give up its last frames
      bDrained = true;
      continue;
    }
    if (pPacket->stream_index == iStream) avcodec_send_packet(pCodec, pPacket);
    av_packet_unref(pPacket);
  }
}

void TarnMovieTexture::Impl::SeekTo(double fSeconds) {
  const int64_t stamp = iStartStamp + static_cast<int64_t>(fSeconds / fTimeBase);
  if (av_seek_frame(pFormat, iStream, stamp, AVSEEK_FLAG_BACKWARD) < 0 && fSeconds <= 0)
    av_seek_frame(pFormat, iStream, 0, AVSEEK_FLAG_BYTE);
  avcodec_flush_buffers(pCodec);
  bDrained = false;
  fSoughtTo = fSeconds;
  fLastPts = fSeconds - fFrameSeconds;
}

bool TarnMovieTexture::Impl::NextDueFrame(double& fPts) {
  for (;;) {
    const double fPosition = Position();
    if (fPosition > std::max(fLastPts, fSoughtTo) + kJumpAheadSeconds || fPosition < fLastPts - kJumpBackSeconds)
      SeekTo(fPosition);
    if (!DecodeNext(fPts)) {
      // The end of the file: its last frame's end is the movie's length, and the clock's next
      // pass begins there.
      if (iFramesThisPass == 0) return false;
      fLength = fPassEnd;
      fLoopStart += fLength;
      fPassEnd = 0;
      iFramesThisPass = 0;
      SeekTo(0);
      continue;
    }
    // A frame the clock has already passed is decoded but never converted.
    if (fPts + fFrameSeconds >= Position()) return true;
  }
}

bool TarnMovieTexture::Impl::Convert(int iBuffer) {
  pScaler = sws_getCachedContext(pScaler, pFrame->width, pFrame->height, static_cast<AVPixelFormat>(pFrame->format),
                                 iWidth, iHeight, AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (pScaler == nullptr) return false;
  const int stride = iWidth * 3;
  // Starting at the last row with a negative stride writes the picture bottom row first.
  uint8_t* planes[4] = {buffers[iBuffer].data() + static_cast<size_t>(iHeight - 1) * stride, nullptr, nullptr,
                        nullptr};
  int strides[4] = {-stride, 0, 0, 0};
  sws_scale(pScaler, pFrame->data, pFrame->linesize, 0, pFrame->height, planes, strides);
  return true;
}

void TarnMovieTexture::Impl::Run() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    // Nobody draws the movie: sleep until a bind (or the end) wakes the thread.
    bParked = true;
    wake.wait(lock, [this] { return bQuit || ClockSeconds() - fLastBind <= kParkAfterSeconds; });
    bParked = false;
    if (bQuit) return;
    lock.unlock();

    double fPts = 0;
    const int back = 1 - iShown;
    const bool bFrame = NextDueFrame(fPts) && Convert(back);
    lock.lock();
    if (!bFrame) {
      // Nothing left to show (the file stopped yielding frames): keep the last one until the end.
      wake.wait(lock, [this] { return bQuit; });
      return;
    }
    // Shown at its own time: wait for the clock to reach the frame.
    for (double fWait = fPts - Position(); fWait > 0 && !bQuit; fWait = fPts - Position())
      wake.wait_for(lock, std::chrono::duration<double>(fWait));
    if (bQuit) return;
    iShown = back;
    bNewFrame = true;
  }
}

TarnMovieTexture::TarnMovieTexture(TarnScreen* pScreen, const std::string& sFileName)
    : TarnTexture(pScreen, sFileName), m_pImpl(std::make_unique<Impl>()) {
  Log("TarnBitmapTexture::TarnBitmapTexture()");
  Create();
  CreateFrameRects();
}

TarnMovieTexture::~TarnMovieTexture() {
  StopAndRelease();
  if (m_Texture != 0) m_pDevice->DestroyTexture(m_Texture);
}

void TarnMovieTexture::Create() {
  BuildGraph();
  CreateFrameTextures();
  StartPlayback();
}

void TarnMovieTexture::BuildGraph() {
  std::string sError;
  if (!m_pImpl->OpenFile(RealPath(m_sFileName), sError)) {
    OfferDecoderPage();
    FATAL_ERROR_NAMED("Could not create source filter to graph!", sError);
  }
  if (!m_pImpl->OpenVideo(sError)) {
    OfferDecoderPage();
    FATAL_ERROR_NAMED("Could not connect pins!", sError);
  }
  m_uImageWidth = static_cast<unsigned>(m_pImpl->iWidth);
  m_uImageHeight = static_cast<unsigned>(m_pImpl->iHeight);
}

void TarnMovieTexture::CreateFrameTextures() {
  m_Texture = m_pDevice->CreateTexture(m_pImpl->iWidth, m_pImpl->iHeight, nullptr);
  if (m_Texture == 0) FATAL_ERROR_NAMED("Could not create the D3DX texture!", m_pDevice->GetLastErrorName());
  m_uTextureWidth = m_uImageWidth;
  m_uTextureHeight = m_uImageHeight;
  m_TextureFormat = PIXELS_RGBA8;
}

void TarnMovieTexture::StartPlayback() {
  try {
    m_pImpl->Start();
  } catch (const std::system_error& error) {
    FATAL_ERROR_NAMED("Could not run the DirectShow graph.", error.what());
  }
}

void TarnMovieTexture::StopAndRelease() { m_pImpl->Stop(); }

TextureHandle TarnMovieTexture::GetD3DTexture() {
  m_pImpl->TakeFrame(*m_pDevice, m_Texture);
  return m_Texture;
}

void TarnMovieTexture::SetPrompt(MoviePrompt pPrompt) { g_pPrompt = pPrompt; }

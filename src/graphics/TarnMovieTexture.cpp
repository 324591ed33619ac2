#include "graphics/TarnMovieTexture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "base/Utils.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/ImageDecoder.h"
#include "platform/MessageBox.h"

namespace {

// Seconds after the last bind before the decoder closes the file and its thread ends.
const double kCloseAfterSeconds = 0.5;
// The clock this far ahead of the decoded frames (after a pause) makes the decoder seek there.
const double kJumpAheadSeconds = 1.0;
// Frame time when the file states no frame rate.
const double kDefaultFrameSeconds = 1.0 / 25;

// The fatal messages of the steps that can fail again when a closed decoder opens once more.
const char kSourceFailed[] = "Could not open the movie file!";
const char kConnectFailed[] = "Could not decode the movie's video!";
const char kTextureFailed[] = "Could not create the movie's texture!";
const char kNoBufferMemory[] = "out of memory for the frame buffers";

const char kSorryCaption[] = "Sorry";
const char kSorryText[] =
    "Sorry, this movie cannot be played: FFmpeg could not read the file or decode its video.\n"
    "FFmpeg's video decoders (your system's libavcodec package) must be installed\n"
    "before using the application.";

MoviePrompt g_pPrompt = nullptr;
std::atomic<MovieFrameHook> g_pFrameWaitHook{nullptr};

// The codec message; the caller goes on to its fatal error.
void TellDecoderMissing() {
  const MoviePrompt prompt = g_pPrompt != nullptr ? g_pPrompt : &ShowErrorMessageBox;
  prompt(kSorryCaption, kSorryText);
}

std::string ErrorName(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof(text));
  return text;
}

}  // namespace

// The FFmpeg side: the demuxer, decoder and converter, the two frame buffers and the decoder
// thread. The decoder is open only while the movie is drawn: the first bind after a pause
// starts a thread that opens the file, plays while binds keep coming, then closes it all and
// ends. The decoder side belongs to that thread while it runs (to the main thread otherwise);
// the fields marked "shared" are read and written under the mutex only, except that the
// decoder, the only writer of iShown, may read it without.
struct TarnMovieTexture::Impl {
  ~Impl() { Stop(); }

  // Opens the file; false with FFmpeg's reason when it cannot be read as a movie.
  bool OpenFile(std::string& sError);
  // Finds and opens the video decoder. False when the video cannot be decoded, or when it has
  // another size than at the first opening.
  bool OpenVideo(std::string& sError);
  // Decodes the first frame and checks that it converts to BGR. False when it cannot.
  bool DecodeFirstFrame(std::string& sError);
  // Both frame buffers at the video's size; false when the memory cannot be had.
  bool AllocateBuffers();
  // Starts the movie's clock and closes the decoder; the first bind opens it again.
  void StartClock();
  // Main thread: notes the bind, uploads the newest frame if it is new, and opens the decoder
  // on a thread of its own when it is closed. A failure of the decoder's last opening is fatal
  // here, with the failed step's message.
  void TakeFrame(GraphicsDevice& device, TextureHandle texture);
  // Stops and joins the decoder thread and closes the decoder; for good.
  void Stop();
  // Frees FFmpeg's objects and the frame buffers; safe to call again.
  void Close();

  // Decoder: the thread's life: open, play while drawn, close.
  void Run();
  // Decoder: shows each frame at its time until the movie is no longer drawn or the texture
  // goes. False when the file stops yielding frames (the texture keeps its last one).
  bool PlayWhileDrawn(std::unique_lock<std::mutex>& lock);
  // Decoder: decodes forward to the next frame due at the clock's position or later, seeking
  // after a pause and rewinding at the end of the file. False when the movie has no frames.
  bool NextDueFrame(double& fPts);
  // Decoder: the next frame in file order; false at the end of the file.
  bool DecodeNext(double& fPts);
  // Decoder: to the key frame at or before the time (seconds into the movie).
  void SeekTo(double fSeconds);
  // Decoder: converts the decoded frame into buffer iBuffer, bottom row first.
  bool Convert(int iBuffer);

  std::string sRealPath;
  int iWidth = 0, iHeight = 0;  // fixed at the first opening

  // Decoder side.
  AVFormatContext* pFormat = nullptr;
  AVCodecContext* pCodec = nullptr;
  AVFrame* pFrame = nullptr;
  AVPacket* pPacket = nullptr;
  SwsContext* pScaler = nullptr;
  int iStream = -1;
  double fTimeBase = 0;
  int64_t iStartStamp = 0;  // the stream's first timestamp
  double fFrameSeconds = kDefaultFrameSeconds;
  double fLength = 0;     // seconds; 0 until the first end of the file
  double fLoopStart = 0;  // clock time at which the current pass began
  double fLastPts = 0;    // time of the last frame decoded
  double fSoughtTo = 0;   // target of the last seek
  double fPassEnd = 0;    // the latest frame end decoded in this pass
  int iFramesThisPass = 0;
  bool bDrained = false;            // the demuxer is at the end of the file
  std::vector<uint8_t> buffers[2];  // each iWidth x iHeight x 3 bytes while open

  std::thread thread;
  std::mutex mutex;
  std::condition_variable wake;
  int iShown = 0;                     // shared: the buffer with the newest complete frame
  bool bNewFrame = false;             // shared: it has not been uploaded yet
  bool bQuit = false;                 // shared
  bool bOpen = false;                 // shared: a decoder thread is playing (it is started, not closing)
  bool bStill = false;                // shared: the file gave no more frames; the last one stays for good
  const char* pFailedStep = nullptr;  // shared: the message of a failed opening, until reported
  std::string sFailure;               // shared: its reason
  double fLastBind = -1e9;            // shared: clock time of the last bind
};

bool TarnMovieTexture::Impl::OpenFile(std::string& sError) {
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
  if (pCodec->width <= 0 || pCodec->height <= 0) {
    sError = "the video has no size";
    return false;
  }
  if (iWidth == 0) {
    iWidth = pCodec->width;
    iHeight = pCodec->height;
  } else if (pCodec->width != iWidth || pCodec->height != iHeight) {
    sError = "the video's size has changed";
    return false;
  }
  fTimeBase = av_q2d(pStream->time_base);
  iStartStamp = pStream->start_time != AV_NOPTS_VALUE ? pStream->start_time : 0;
  AVRational rate = pStream->avg_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) rate = pStream->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) fFrameSeconds = av_q2d(av_inv_q(rate));

  pFrame = av_frame_alloc();
  pPacket = av_packet_alloc();
  if (pFrame == nullptr || pPacket == nullptr) {
    sError = "out of memory";
    return false;
  }
  // The file is read from its start again.
  bDrained = false;
  fSoughtTo = 0;
  fLastPts = -fFrameSeconds;
  return true;
}

bool TarnMovieTexture::Impl::DecodeFirstFrame(std::string& sError) {
  double fPts = 0;
  if (!DecodeNext(fPts)) {
    sError = "no frame can be decoded";
    return false;
  }
  pScaler = sws_getCachedContext(pScaler, pFrame->width, pFrame->height, static_cast<AVPixelFormat>(pFrame->format),
                                 iWidth, iHeight, AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (pScaler == nullptr) {
    sError = "the frames cannot be converted to BGR";
    return false;
  }
  return true;
}

bool TarnMovieTexture::Impl::AllocateBuffers() {
  const size_t bytes = static_cast<size_t>(iWidth) * iHeight * 3;
  try {
    for (std::vector<uint8_t>& buffer : buffers) buffer.assign(bytes, 0);
  } catch (const std::bad_alloc&) {
    for (std::vector<uint8_t>& buffer : buffers) std::vector<uint8_t>().swap(buffer);
    return false;
  }
  return true;
}

void TarnMovieTexture::Impl::StartClock() {
  // The clock starts now; the first frame (time 0) is already in the texture.
  fLoopStart = ClockSeconds();
  Close();
}

void TarnMovieTexture::Impl::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    bQuit = true;
  }
  wake.notify_one();
  if (thread.joinable()) thread.join();
  Close();
}

void TarnMovieTexture::Impl::Close() {
  sws_freeContext(pScaler);
  pScaler = nullptr;
  av_packet_free(&pPacket);
  av_frame_free(&pFrame);
  avcodec_free_context(&pCodec);
  avformat_close_input(&pFormat);
  for (std::vector<uint8_t>& buffer : buffers) std::vector<uint8_t>().swap(buffer);
}

void TarnMovieTexture::Impl::TakeFrame(GraphicsDevice& device, TextureHandle texture) {
  bool bStart = false;
  const char* pFailed = nullptr;
  std::string sReason;
  {
    std::lock_guard<std::mutex> lock(mutex);
    fLastBind = ClockSeconds();
    // Under the lock: the decoder only ever writes the other buffer, and cannot flip meanwhile.
    if (bNewFrame) {
      device.UpdateTexture(texture, 0, 0, iWidth, iHeight, buffers[iShown].data(), iWidth, PIXELS_BGR8);
      bNewFrame = false;
    }
    std::swap(pFailed, pFailedStep);
    std::swap(sReason, sFailure);
    bStart = pFailed == nullptr && !bOpen && !bStill && !bQuit;
    if (bStart) bOpen = true;
  }
  if (pFailed != nullptr) FATAL_ERROR_NAMED(pFailed, sReason);
  if (!bStart) return;
  // The last decoder has closed (or is closing): its thread ends at once.
  if (thread.joinable()) thread.join();
  try {
    thread = std::thread([this] { Run(); });
  } catch (const std::system_error& error) {
    FATAL_ERROR_NAMED("Could not start the movie's decoder thread.", error.what());
  }
}

void TarnMovieTexture::Impl::Run() {
  std::string sError;
  const char* pFailed = nullptr;
  if (!OpenFile(sError)) {
    pFailed = kSourceFailed;
  } else if (!OpenVideo(sError)) {
    pFailed = kConnectFailed;
  } else if (!AllocateBuffers()) {
    pFailed = kTextureFailed;
    sError = kNoBufferMemory;
  }

  std::unique_lock<std::mutex> lock(mutex);
  if (pFailed != nullptr) {
    pFailedStep = pFailed;
    sFailure = sError;
  } else if (!PlayWhileDrawn(lock)) {
    bStill = true;
  }
  // Closing: the buffers go, and the texture keeps the frame it was last given.
  bNewFrame = false;
  bOpen = false;
  lock.unlock();
  Close();
}

bool TarnMovieTexture::Impl::PlayWhileDrawn(std::unique_lock<std::mutex>& lock) {
  while (!bQuit && ClockSeconds() - fLastBind <= kCloseAfterSeconds) {
    lock.unlock();
    double fPts = 0;
    const int back = 1 - iShown;
    const bool bFrame = NextDueFrame(fPts) && Convert(back);
    if (const MovieFrameHook hook = g_pFrameWaitHook.load(); bFrame && hook != nullptr) hook(fPts);
    // When the frame is due on the clock, in the pass the frame belongs to: a clock that has
    // moved on to the next pass meanwhile finds the frame overdue (shown at once), never due a
    // whole loop ahead.
    const double fDue = fLoopStart + fPts;
    lock.lock();
    if (!bFrame) return false;
    for (double fWait = fDue - ClockSeconds(); fWait > 0 && !bQuit; fWait = fDue - ClockSeconds())
      wake.wait_for(lock, std::chrono::duration<double>(fWait));
    if (bQuit) break;
    iShown = back;
    bNewFrame = true;
  }
  return true;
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
    // The clock in this pass; it runs on past the pass's end until the decoder moves on.
    double fPosition = ClockSeconds() - fLoopStart;
    if (fLength > 0 && fPosition >= fLength) {
      // The clock has left this pass behind (the movie was not drawn, or the decoder fell
      // behind): on to the pass it is in, at the place it has reached.
      const double fPasses = std::floor(fPosition / fLength);
      fLoopStart += fPasses * fLength;
      fPosition -= fPasses * fLength;
      SeekTo(fPosition);
    } else if (fPosition > std::max(fLastPts, fSoughtTo) + kJumpAheadSeconds) {
      SeekTo(fPosition);
    }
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
    if (fPts + fFrameSeconds >= ClockSeconds() - fLoopStart) return true;
  }
}

bool TarnMovieTexture::Impl::Convert(int iBuffer) {
  pScaler = sws_getCachedContext(pScaler, pFrame->width, pFrame->height, static_cast<AVPixelFormat>(pFrame->format),
                                 iWidth, iHeight, AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (pScaler == nullptr) return false;
  const int stride = iWidth * 3;
  // Starting at the last row with a negative stride writes the picture bottom row first.
  uint8_t* planes[4] = {buffers[iBuffer].data() + static_cast<size_t>(iHeight - 1) * stride, nullptr, nullptr, nullptr};
  int strides[4] = {-stride, 0, 0, 0};
  sws_scale(pScaler, pFrame->data, pFrame->linesize, 0, pFrame->height, planes, strides);
  return true;
}

TarnMovieTexture::TarnMovieTexture(GameScreen* pScreen, const std::string& sFileName)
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

TarnMovieTexture::TarnMovieTexture(GameScreen* pScreen, const std::string& sFileName, std::string& sError)
    : TarnTexture(pScreen, sFileName), m_pImpl(std::make_unique<Impl>()) {
  const char* pFailed = nullptr;
  std::string sReason;
  if (!OpenMovie(pFailed, sReason) || !MakeFrameTextures(pFailed, sReason)) {
    sError = FormatString("%s (%s)", pFailed, sReason.c_str());
    return;
  }
  StartPlayback();
  CreateFrameRects();
}

void TarnMovieTexture::BuildGraph() {
  const char* pFailed = nullptr;
  std::string sReason;
  if (OpenMovie(pFailed, sReason)) return;
  TellDecoderMissing();
  FATAL_ERROR_NAMED(pFailed, sReason);
}

bool TarnMovieTexture::OpenMovie(const char*& pFailed, std::string& sReason) {
  m_pImpl->sRealPath = RealPath(m_sFileName);
  pFailed = kSourceFailed;
  if (!m_pImpl->OpenFile(sReason)) return false;
  pFailed = kConnectFailed;
  if (!m_pImpl->OpenVideo(sReason) || !m_pImpl->DecodeFirstFrame(sReason)) return false;
  m_uImageWidth = static_cast<unsigned>(m_pImpl->iWidth);
  m_uImageHeight = static_cast<unsigned>(m_pImpl->iHeight);
  return true;
}

void TarnMovieTexture::CreateFrameTextures() {
  const char* pFailed = nullptr;
  std::string sReason;
  if (!MakeFrameTextures(pFailed, sReason)) FATAL_ERROR_NAMED(pFailed, sReason);
}

bool TarnMovieTexture::MakeFrameTextures(const char*& pFailed, std::string& sReason) {
  const int iWidth = m_pImpl->iWidth, iHeight = m_pImpl->iHeight;
  pFailed = kTextureFailed;
  if (!ImageSizeAccepted(iWidth, iHeight)) {
    sReason = FormatString("the video is %d x %d, larger than %d pixels a side or %lld pixels in all", iWidth, iHeight,
                           kMaxDecodedImageSide, static_cast<long long>(kMaxDecodedImagePixels));
    return false;
  }
  if (!m_pImpl->AllocateBuffers()) {
    sReason = kNoBufferMemory;
    return false;
  }
  m_Texture = m_pDevice->CreateTexture(iWidth, iHeight, nullptr);
  if (m_Texture == 0) {
    sReason = m_pDevice->GetLastErrorName();
    return false;
  }
  m_uTextureWidth = m_uImageWidth;
  m_uTextureHeight = m_uImageHeight;
  m_TextureFormat = PIXELS_RGBA8;
  // The first frame, so that the first bind already shows the picture.
  pFailed = kConnectFailed;
  if (!m_pImpl->Convert(0)) {
    sReason = "the frames cannot be converted to BGR";
    return false;
  }
  m_pDevice->UpdateTexture(m_Texture, 0, 0, iWidth, iHeight, m_pImpl->buffers[0].data(), iWidth, PIXELS_BGR8);
  return true;
}

void TarnMovieTexture::StartPlayback() { m_pImpl->StartClock(); }

void TarnMovieTexture::StopAndRelease() { m_pImpl->Stop(); }

TextureHandle TarnMovieTexture::GetD3DTexture() {
  m_pImpl->TakeFrame(*m_pDevice, m_Texture);
  return m_Texture;
}

void TarnMovieTexture::SetPrompt(MoviePrompt pPrompt) { g_pPrompt = pPrompt; }

void TarnMovieTexture::SetFrameWaitHook(MovieFrameHook pHook) { g_pFrameWaitHook = pHook; }

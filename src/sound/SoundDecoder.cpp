#include "sound/SoundDecoder.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Utils.h"
#include "platform/FileSystem.h"

namespace {
const int kChunkFrames = 4096;
}  // namespace

struct SoundDecoder::Impl {
  SNDFILE* pFile = nullptr;
  SF_INFO info{};
  SDL_AudioStream* pConverter = nullptr;  // null when the file is already 44100 Hz stereo
  std::vector<float> source;              // one chunk in the file's own layout
  // This and iDelivered count from the file's start even after a seek, so that ReadConverted can
  // compare them at the end.
  int64_t iFramesRead = 0;
  int64_t iDelivered = 0;  // device frames given out
  int iErrorCode = 0;
  bool bFileEnded = false;

  ~Impl() {
    if (pConverter != nullptr) SDL_FreeAudioStream(pConverter);
    if (pFile != nullptr) sf_close(pFile);
  }

  // Reads one chunk of the file in its own layout; 0 at its end.
  int ReadSourceChunk() {
    const sf_count_t got = sf_readf_float(pFile, source.data(), kChunkFrames);
    iFramesRead += got;
    return static_cast<int>(got);
  }

  int ReadDirect(float* out, int count) {
    const sf_count_t got = sf_readf_float(pFile, out, count);
    iFramesRead += got;
    return static_cast<int>(got);
  }

  // SDL's resampler holds back a few frames of filter history that its flush does not always
  // give out, so the end of the file is padded with silence and the output is cut to the exact
  // converted length of the frames read.
  int ReadConverted(float* out, int count) {
    const int frameBytes = static_cast<int>(sizeof(float)) * 2;
    int delivered = 0;
    while (delivered < count) {
      int wanted = count - delivered;
      if (bFileEnded) {
        // Rounded to the nearest frame: 1000 frames at 48000 Hz are 918.75 device frames, and
        // (44100000 + 24000) / 48000 gives 919. The total is known only now, since it uses the
        // frames really read and not the header's count.
        const int64_t total = (iFramesRead * kDeviceRate + info.samplerate / 2) / info.samplerate;
        wanted = static_cast<int>(std::min<int64_t>(wanted, total - iDelivered));
        if (wanted <= 0) break;
      }
      // Before the end, the converter is asked only when it holds a whole frame; otherwise it is
      // fed first. After the end there is nothing left to feed, so it is asked regardless, and an
      // empty answer ends the loop.
      if (SDL_AudioStreamAvailable(pConverter) >= frameBytes || bFileEnded) {
        const int got = SDL_AudioStreamGet(pConverter, out + 2 * delivered, wanted * frameBytes) / frameBytes;
        if (got <= 0) break;
        delivered += got;
        iDelivered += got;
        continue;
      }
      const int frames = ReadSourceChunk();
      if (frames > 0) {
        SDL_AudioStreamPut(pConverter, source.data(), frames * info.channels * static_cast<int>(sizeof(float)));
        continue;
      }
      // The silence goes in without passing through ReadSourceChunk, so iFramesRead does not count
      // it and the total above cuts it off again.
      std::fill(source.begin(), source.end(), 0.0f);
      SDL_AudioStreamPut(pConverter, source.data(), static_cast<int>(source.size() * sizeof(float)));
      SDL_AudioStreamFlush(pConverter);
      bFileEnded = true;
    }
    return delivered;
  }
};

SoundDecoder::SoundDecoder() : m_pImpl(std::make_unique<Impl>()) {}
SoundDecoder::~SoundDecoder() = default;

bool SoundDecoder::Open(const std::string& path) {
  // A fresh Impl closes the previous file and clears its counts and error code.
  m_pImpl = std::make_unique<Impl>();
  Impl& d = *m_pImpl;
  d.pFile = sf_open(RealPath(path).c_str(), SFM_READ, &d.info);
  if (d.pFile == nullptr) {
    // A failed sf_open leaves no handle to ask, so the error is fetched with a null one.
    d.iErrorCode = sf_error(nullptr);
    return false;
  }
  if (d.info.samplerate == kDeviceRate && d.info.channels == 2) return true;
  // Any other channel count leaves pConverter null and ends as kErrorUnconvertible below.
  if (d.info.channels >= 1 && d.info.channels <= 8)
    d.pConverter = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(d.info.channels), d.info.samplerate,
                                      AUDIO_F32SYS, 2, kDeviceRate);
  if (d.pConverter == nullptr) {
    d.iErrorCode = kErrorUnconvertible;
    return false;
  }
  d.source.resize(static_cast<size_t>(kChunkFrames) * d.info.channels);
  return true;
}

int SoundDecoder::GetErrorCode() const { return m_pImpl->iErrorCode; }

std::string SoundDecoder::GetErrorText() const {
  const int iCode = m_pImpl->iErrorCode;
  return FormatString("error code %d: %s", iCode,
                      iCode == kErrorUnconvertible ? "its channels or rate cannot be converted" : sf_error_number(iCode));
}

bool SoundDecoder::CanDecode(const std::string& path, std::string& sReason) {
  SoundDecoder decoder;
  if (!decoder.Open(path)) {
    sReason = decoder.GetErrorText();
    return false;
  }
  // A tenth of a second: a file whose header reads but whose sound does not start is damaged.
  std::vector<float> frames(2 * 4410);
  if (decoder.Read(frames.data(), 4410) > 0) return true;
  sReason = "no sound could be decoded";
  return false;
}
int64_t SoundDecoder::GetSourceFrames() const { return m_pImpl->info.frames; }
int SoundDecoder::GetSourceRate() const { return m_pImpl->info.samplerate; }
int64_t SoundDecoder::GetSourceFramesRead() const { return m_pImpl->iFramesRead; }

int SoundDecoder::Read(float* out, int count) {
  Impl& d = *m_pImpl;
  if (d.pFile == nullptr || count <= 0) return 0;
  return d.pConverter == nullptr ? d.ReadDirect(out, count) : d.ReadConverted(out, count);
}

bool SoundDecoder::SeekSeconds(double fSeconds) {
  Impl& d = *m_pImpl;
  // Written as a negation so that NaN is refused along with negative times.
  if (d.pFile == nullptr || !(fSeconds >= 0)) return false;
  const int64_t iTarget = std::min<int64_t>(std::llround(fSeconds * d.info.samplerate), d.info.frames);
  if (sf_seek(d.pFile, iTarget, SEEK_SET) < 0) return false;
  d.iFramesRead = iTarget;
  d.bFileEnded = false;
  if (d.pConverter != nullptr) {
    // Drops input and converted frames still queued from the old position, which would otherwise
    // play before the new ones.
    SDL_AudioStreamClear(d.pConverter);
    // Uses the same rounding as the total in ReadConverted, so their difference is just the frames
    // after the seek. A seek to 1 s at 48000 Hz sets this to 44100.
    d.iDelivered = (iTarget * kDeviceRate + d.info.samplerate / 2) / d.info.samplerate;
  }
  return true;
}

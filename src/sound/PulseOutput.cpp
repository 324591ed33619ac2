#include <pulse/pulseaudio.h>

#include <cstdint>
#include <cstdlib>

#include "sound/FrameSource.h"
#include "sound/SoundOutput.h"

namespace {

const size_t kFrameBytes = sizeof(float) * 2;

// A playback stream on libpulse's threaded main loop. Its write callback runs on the loop's
// thread with the loop's lock held, which is the lock the game's calls take.
class PulseOutput : public SoundOutput {
 public:
  PulseOutput(FillFunction fill, void* pUser) : m_Fill(fill), m_pUser(pUser) {}
  ~PulseOutput() override {
    if (m_pLoop == nullptr) return;
    pa_threaded_mainloop_lock(m_pLoop);
    if (m_pStream != nullptr) {
      pa_stream_set_write_callback(m_pStream, nullptr, nullptr);
      pa_stream_set_state_callback(m_pStream, nullptr, nullptr);
      pa_stream_disconnect(m_pStream);
      pa_stream_unref(m_pStream);
    }
    if (m_pContext != nullptr) {
      pa_context_set_state_callback(m_pContext, nullptr, nullptr);
      pa_context_disconnect(m_pContext);
      pa_context_unref(m_pContext);
    }
    pa_threaded_mainloop_unlock(m_pLoop);
    pa_threaded_mainloop_stop(m_pLoop);
    pa_threaded_mainloop_free(m_pLoop);
  }

  bool Open(int iBufferFrames) {
    m_pLoop = pa_threaded_mainloop_new();
    if (m_pLoop == nullptr) return false;
    m_pContext = pa_context_new(pa_threaded_mainloop_get_api(m_pLoop), "Kobaltrix");
    if (m_pContext == nullptr) return false;
    pa_context_set_state_callback(m_pContext, &OnContextState, this);
    if (pa_context_connect(m_pContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
    if (pa_threaded_mainloop_start(m_pLoop) < 0) return false;
    pa_threaded_mainloop_lock(m_pLoop);
    struct Unlock {
      pa_threaded_mainloop* pLoop;
      ~Unlock() { pa_threaded_mainloop_unlock(pLoop); }
    } unlock{m_pLoop};
    for (;;) {
      const pa_context_state_t state = pa_context_get_state(m_pContext);
      if (state == PA_CONTEXT_READY) break;
      if (!PA_CONTEXT_IS_GOOD(state)) return false;
      pa_threaded_mainloop_wait(m_pLoop);
    }
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, kDeviceRate, 2};
    m_pStream = pa_stream_new(m_pContext, "Music", &spec, nullptr);
    if (m_pStream == nullptr) return false;
    pa_stream_set_state_callback(m_pStream, &OnStreamState, this);
    pa_stream_set_write_callback(m_pStream, &OnWrite, this);
    // A target of one buffer, asked for in pieces of a quarter of it; libpulse replaces the
    // target by PULSE_LATENCY_MSEC when that is set.
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(iBufferFrames * kFrameBytes);
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(iBufferFrames / 4 * kFrameBytes);
    attr.fragsize = static_cast<uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_playback(m_pStream, nullptr, &attr, flags, nullptr, nullptr) < 0) return false;
    for (;;) {
      const pa_stream_state_t state = pa_stream_get_state(m_pStream);
      if (state == PA_STREAM_READY) break;
      if (!PA_STREAM_IS_GOOD(state)) return false;
      pa_threaded_mainloop_wait(m_pLoop);
    }
    return true;
  }

  void Lock() override { pa_threaded_mainloop_lock(m_pLoop); }
  void Unlock() override { pa_threaded_mainloop_unlock(m_pLoop); }
  const char* GetName() const override { return "pulse"; }
  bool IsMeasured() const override { return true; }

 private:
  static void OnContextState(pa_context*, void* pUser) {
    pa_threaded_mainloop_signal(static_cast<PulseOutput*>(pUser)->m_pLoop, 0);
  }
  static void OnStreamState(pa_stream*, void* pUser) {
    pa_threaded_mainloop_signal(static_cast<PulseOutput*>(pUser)->m_pLoop, 0);
  }

  // The server asks for nbytes more: each piece is mixed knowing how much of what was written
  // before it is still to be heard, from the latest timing report carried on to this instant.
  static void OnWrite(pa_stream* pStream, size_t nbytes, void* pUser) {
    auto* self = static_cast<PulseOutput*>(pUser);
    self->RefreshTiming(pStream);
    while (nbytes >= kFrameBytes) {
      void* pData = nullptr;
      size_t size = nbytes - nbytes % kFrameBytes;
      if (pa_stream_begin_write(pStream, &pData, &size) < 0 || pData == nullptr) return;
      size -= size % kFrameBytes;
      if (size == 0) {
        pa_stream_cancel_write(pStream);
        return;
      }
      const double unheard =
          self->m_bSighted ? static_cast<double>(self->m_iWrittenFrames) - self->SpeakerFramesAt(pa_rtclock_now())
                           : kUnknown;
      self->m_Fill(self->m_pUser, static_cast<float*>(pData), static_cast<int>(size / kFrameBytes), unheard);
      if (pa_stream_write(pStream, pData, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
      self->m_iWrittenFrames += static_cast<int64_t>(size / kFrameBytes);
      nbytes -= size;
    }
  }

  // The frame at the speaker at an instant of pa_rtclock_now: the report's, moved on at the
  // nominal rate while the stream plays.
  double SpeakerFramesAt(pa_usec_t now) const {
    if (!m_bPlaying || now <= m_iSightedAt) return m_fSightedFrames;
    return m_fSightedFrames + static_cast<double>(now - m_iSightedAt) * kDeviceRate / 1e6;
  }

  // A timing report: the server read read_index bytes of the stream, the sink holds sink_usec of
  // them before they are heard, at the instant the server answered (now, less the answer's
  // travel). libpulse's own interpolation smooths these over seconds, which lets a device that
  // runs fast or slow stray from it by most of a millisecond; taken raw, every tenth of a second,
  // the error stays within a few hundredths.
  static void OnTiming(pa_stream* pStream, int iSuccess, void* pUser) {
    auto* self = static_cast<PulseOutput*>(pUser);
    const pa_timing_info* ti = pa_stream_get_timing_info(pStream);
    if (!iSuccess || ti == nullptr || ti->read_index_corrupt) return;
    self->m_iSightedAt = pa_rtclock_now() - ti->transport_usec;
    self->m_fSightedFrames = static_cast<double>(ti->read_index) / kFrameBytes -
                             static_cast<double>(ti->sink_usec) * kDeviceRate / 1e6;
    self->m_bPlaying = ti->playing != 0;
    self->m_bSighted = true;
  }

  // A report every tenth of a second, so that moving it on at the nominal rate (a null sink runs
  // some 200 parts per million fast) leaves an error of 20 microseconds at most.
  void RefreshTiming(pa_stream* pStream) {
    const pa_usec_t now = pa_rtclock_now();
    if (m_iLastTimingUpdate != 0 && now - m_iLastTimingUpdate < kTimingUpdateUsec) return;
    m_iLastTimingUpdate = now;
    if (pa_operation* op = pa_stream_update_timing_info(pStream, &OnTiming, this)) pa_operation_unref(op);
  }

  static constexpr pa_usec_t kTimingUpdateUsec = 100000;
  FillFunction m_Fill;
  void* m_pUser;
  pa_usec_t m_iLastTimingUpdate = 0;
  int64_t m_iWrittenFrames = 0;  // every frame written to the stream
  bool m_bSighted = false;       // a timing report came
  bool m_bPlaying = false;       // and said the stream played
  pa_usec_t m_iSightedAt = 0;
  double m_fSightedFrames = 0;
  pa_threaded_mainloop* m_pLoop = nullptr;
  pa_context* m_pContext = nullptr;
  pa_stream* m_pStream = nullptr;
};

}  // namespace

std::unique_ptr<SoundOutput> OpenPulseOutput(SoundOutput::FillFunction fill, void* pUser, int iBufferFrames) {
  auto output = std::make_unique<PulseOutput>(fill, pUser);
  if (!output->Open(iBufferFrames)) return nullptr;
  return output;
}

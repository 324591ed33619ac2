// kobaltrix_sound_recorder: records what a PulseAudio sink plays, from its monitor, with the
// time each frame is played on CLOCK_MONOTONIC (the trace's clock), until SIGTERM or SIGINT.
//   kobaltrix_sound_recorder SOURCE OUT
// SOURCE: the monitor ("e2e_sound.monitor"); the server is PULSE_SERVER's. Writes OUT.f32 (the
// frames, interleaved stereo float), OUT.stamps (a line per piece read: "<first frame index>
// <play time of that frame>", the time from the stream's timing: the instant of the read less
// the latency the server reports for it, which for a monitor is negative by the sink's own
// latency: frames reach the monitor before they are played) and, once the first frames came,
// OUT.ready.
#include <pulse/pulseaudio.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

volatile std::sig_atomic_t g_bStop = 0;
void OnSignal(int) { g_bStop = 1; }

const int kRate = 44100;
const size_t kFrameBytes = 2 * sizeof(float);

struct Recorder {
  std::string sOut;
  FILE* pFrames = nullptr;
  FILE* pStamps = nullptr;
  long long iFrames = 0;
  bool bReady = false;
  bool bTimingAsked = false;
  bool bFailed = false;
};

double MonotonicSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double RealtimeMinusMonotonic() {
  timespec real{};
  clock_gettime(CLOCK_REALTIME, &real);
  const double fReal = static_cast<double>(real.tv_sec) + static_cast<double>(real.tv_nsec) * 1e-9;
  return fReal - MonotonicSeconds();
}

// A fresh timing report: at its instant the sink had rendered, into the monitor and so into the
// stream, write_index bytes, and the next frame plays a sink latency later.
void OnTiming(pa_stream* pStream, int iSuccess, void* pUser) {
  auto* rec = static_cast<Recorder*>(pUser);
  rec->bTimingAsked = false;
  const pa_timing_info* ti = pa_stream_get_timing_info(pStream);
  if (!iSuccess || ti == nullptr || ti->write_index_corrupt) return;
  const double when = static_cast<double>(ti->timestamp.tv_sec) + static_cast<double>(ti->timestamp.tv_usec) * 1e-6 -
                      RealtimeMinusMonotonic();
  const double latency = static_cast<double>(ti->sink_usec) * 1e-6;
  fprintf(rec->pStamps, "%lld %.9f %.9f %.6f\n",
          static_cast<long long>(ti->write_index / static_cast<int64_t>(kFrameBytes)),
          when + latency, when, latency * 1e3);
}

void OnRead(pa_stream* pStream, size_t, void* pUser) {
  auto* rec = static_cast<Recorder*>(pUser);
  for (;;) {
    const void* pData = nullptr;
    size_t nbytes = 0;
    if (pa_stream_peek(pStream, &pData, &nbytes) < 0 || nbytes == 0) break;
    if (pData != nullptr) {
      fwrite(pData, 1, nbytes - nbytes % kFrameBytes, rec->pFrames);
    } else {
      // A hole in the recording: silence of its length keeps the frame count true.
      static const char kZeros[4096] = {};
      for (size_t left = nbytes - nbytes % kFrameBytes; left > 0;) {
        const size_t n = left < sizeof(kZeros) ? left : sizeof(kZeros);
        fwrite(kZeros, 1, n, rec->pFrames);
        left -= n;
      }
    }
    rec->iFrames += static_cast<long long>(nbytes / kFrameBytes);
    pa_stream_drop(pStream);
    if (!rec->bReady) {
      rec->bReady = true;
      if (FILE* pReady = fopen((rec->sOut + ".ready").c_str(), "w")) fclose(pReady);
    }
  }
  fflush(rec->pFrames);  // readers follow the recording as it grows
  fflush(rec->pStamps);
  if (!rec->bTimingAsked) {
    if (pa_operation* op = pa_stream_update_timing_info(pStream, &OnTiming, rec)) {
      rec->bTimingAsked = true;
      pa_operation_unref(op);
    }
  }
}

void OnState(pa_stream* pStream, void* pUser) {
  if (!PA_STREAM_IS_GOOD(pa_stream_get_state(pStream))) static_cast<Recorder*>(pUser)->bFailed = true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s SOURCE OUT\n", argv[0]);
    return 2;
  }
  Recorder rec;
  rec.sOut = argv[2];
  rec.pFrames = fopen((rec.sOut + ".f32").c_str(), "wb");
  rec.pStamps = fopen((rec.sOut + ".stamps").c_str(), "w");
  if (rec.pFrames == nullptr || rec.pStamps == nullptr) {
    fprintf(stderr, "cannot write %s.*\n", argv[2]);
    return 1;
  }
  signal(SIGTERM, OnSignal);
  signal(SIGINT, OnSignal);
  pa_mainloop* pLoop = pa_mainloop_new();
  pa_context* pContext = pa_context_new(pa_mainloop_get_api(pLoop), "kobaltrix_sound_recorder");
  if (pa_context_connect(pContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    fprintf(stderr, "no sound server: %s\n", pa_strerror(pa_context_errno(pContext)));
    return 1;
  }
  while (pa_context_get_state(pContext) != PA_CONTEXT_READY) {
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(pContext)) || pa_mainloop_iterate(pLoop, 1, nullptr) < 0) {
      fprintf(stderr, "no sound server: %s\n", pa_strerror(pa_context_errno(pContext)));
      return 1;
    }
  }
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, kRate, 2};
  pa_stream* pStream = pa_stream_new(pContext, "recorder", &spec, nullptr);
  pa_stream_set_read_callback(pStream, &OnRead, &rec);
  pa_stream_set_state_callback(pStream, &OnState, &rec);
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.fragsize = static_cast<uint32_t>(kRate / 200 * kFrameBytes);  // 5 ms pieces
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY);
  if (pa_stream_connect_record(pStream, argv[1], &attr, flags) < 0) {
    fprintf(stderr, "cannot record %s: %s\n", argv[1], pa_strerror(pa_context_errno(pContext)));
    return 1;
  }
  while (!g_bStop && !rec.bFailed)
    if (pa_mainloop_iterate(pLoop, 1, nullptr) < 0) break;
  fclose(rec.pFrames);
  fclose(rec.pStamps);
  if (rec.bFailed) fprintf(stderr, "the recording stopped: %s\n", pa_strerror(pa_context_errno(pContext)));
  pa_stream_disconnect(pStream);
  pa_stream_unref(pStream);
  pa_context_disconnect(pContext);
  pa_context_unref(pContext);
  pa_mainloop_free(pLoop);
  return rec.bFailed ? 1 : 0;
}

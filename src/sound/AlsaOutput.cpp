#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/FrameSource.h"
#include "sound/SoundOutput.h"

namespace {

const unsigned kLatencyUsec = 46440;  // two buffers of 1024 frames, as the device rounds it

// A playback device of ALSA's written from a thread of its own. Before each period is mixed the
// device says how many frames it holds that are not yet played (snd_pcm_delay), which is the
// latency of the frames handed before it.
class AlsaOutput : public SoundOutput {
 public:
  AlsaOutput(FillFunction fill, void* pUser) : m_Fill(fill), m_pUser(pUser) {}
  ~AlsaOutput() override {
    m_bQuit = true;
    if (m_Thread.joinable()) m_Thread.join();
    if (m_pPcm != nullptr) {
      snd_pcm_drop(m_pPcm);
      snd_pcm_close(m_pPcm);
    }
  }

  bool Open(const char* sDevice, int iBufferFrames) {
    if (snd_pcm_open(&m_pPcm, sDevice, SND_PCM_STREAM_PLAYBACK, 0) < 0) {
      m_pPcm = nullptr;
      return false;
    }
    if (snd_pcm_set_params(m_pPcm, SND_PCM_FORMAT_FLOAT, SND_PCM_ACCESS_RW_INTERLEAVED, 2, kDeviceRate, 1,
                           kLatencyUsec) < 0)
      return false;
    snd_pcm_uframes_t buffer = 0, period = 0;
    if (snd_pcm_get_params(m_pPcm, &buffer, &period) < 0 || period == 0) return false;
    m_iPeriodFrames =
        static_cast<int>(std::min<snd_pcm_uframes_t>(period, static_cast<snd_pcm_uframes_t>(iBufferFrames)));
    m_Buffer.resize(static_cast<size_t>(m_iPeriodFrames) * 2);
    m_Thread = std::thread([this] { Run(); });
    return true;
  }

  void Lock() override { m_Lock.lock(); }
  void Unlock() override { m_Lock.unlock(); }
  const char* GetName() const override { return "alsa"; }
  bool IsMeasured() const override { return true; }

 private:
  void Run() {
    while (!m_bQuit) {
      {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        snd_pcm_sframes_t delay = 0;
        const double unheard = snd_pcm_delay(m_pPcm, &delay) == 0 ? static_cast<double>(delay) : kUnknown;
        m_Fill(m_pUser, m_Buffer.data(), m_iPeriodFrames, unheard);
      }
      const float* pFrames = m_Buffer.data();
      snd_pcm_sframes_t left = m_iPeriodFrames;
      while (left > 0 && !m_bQuit) {
        const snd_pcm_sframes_t written = snd_pcm_writei(m_pPcm, pFrames, static_cast<snd_pcm_uframes_t>(left));
        if (written < 0) {
          // An underrun or a suspend: the device starts again with what comes next.
          if (snd_pcm_recover(m_pPcm, static_cast<int>(written), 1) < 0) return;
          continue;
        }
        left -= written;
        pFrames += 2 * written;
      }
    }
  }

  FillFunction m_Fill;
  void* m_pUser;
  snd_pcm_t* m_pPcm = nullptr;
  int m_iPeriodFrames = 0;
  std::vector<float> m_Buffer;
  std::recursive_mutex m_Lock;
  std::atomic<bool> m_bQuit{false};
  std::thread m_Thread;
};

}  // namespace

std::unique_ptr<SoundOutput> OpenAlsaOutput(SoundOutput::FillFunction fill, void* pUser, int iBufferFrames) {
  const char* device = getenv("KOBALTRIX_ALSA_DEVICE");
  auto output = std::make_unique<AlsaOutput>(fill, pUser);
  if (!output->Open(device != nullptr && *device != 0 ? device : "default", iBufferFrames)) return nullptr;
  return output;
}

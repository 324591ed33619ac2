/*
 * Plays through SDL's default audio device: SDL's callback asks for bytes, and the request goes on
 * to the fill function as stereo float frames. Each fill is told kUnknown for the unheard frames,
 * so TarnSound mixes by its fixed latency estimate. A failed open gives nullptr, and
 * SdlOutputError then reads SDL's own error text.
 */
#include <SDL.h>

#include "sound/FrameSource.h"
#include "sound/SoundOutput.h"

namespace {

class SdlOutput : public SoundOutput {
 public:
  SdlOutput(FillFunction fill, void* pUser) : m_Fill(fill), m_pUser(pUser) {}
  ~SdlOutput() override {
    if (m_Device != 0) SDL_CloseAudioDevice(m_Device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(int iBufferFrames) {
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(iBufferFrames);
    want.callback = &Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // With 0 allowed changes SDL converts to the wanted format itself, so have need not be
    // checked.
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_Device == 0) return false;
    // SDL opens devices paused; callbacks begin only here.
    SDL_PauseAudioDevice(m_Device, 0);
    return true;
  }

  void Lock() override { SDL_LockAudioDevice(m_Device); }
  void Unlock() override { SDL_UnlockAudioDevice(m_Device); }
  const char* GetName() const override { return "sdl"; }
  bool IsMeasured() const override { return false; }

 private:
  static void Callback(void* pUser, Uint8* pStream, int iLength) {
    auto* self = static_cast<SdlOutput*>(pUser);
    // A frame is 8 bytes, so 8192 bytes ask for 1024 frames.
    self->m_Fill(self->m_pUser, reinterpret_cast<float*>(pStream), iLength / static_cast<int>(sizeof(float) * 2),
                 kUnknown);
  }

  FillFunction m_Fill;
  void* m_pUser;
  SDL_AudioDeviceID m_Device = 0;
};

}  // namespace

std::unique_ptr<SoundOutput> OpenSdlOutput(SoundOutput::FillFunction fill, void* pUser, int iBufferFrames) {
  auto output = std::make_unique<SdlOutput>(fill, pUser);
  if (!output->Open(iBufferFrames)) return nullptr;
  return output;
}

std::string SdlOutputError() { return SDL_GetError(); }

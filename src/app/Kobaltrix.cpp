#include "app/Kobaltrix.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/Services.h"
#include "app/Timer.h"
#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "ui/WindowManager.h"
#include "graphics/TarnScreen.h"
#include "input/TarnInput.h"
#include "platform/PlatformWindow.h"
#include "platform/SingleInstance.h"
#include "song/GameContext.h"

namespace {

std::unique_ptr<PlatformWindow> g_pMainWindow;
bool g_bFullscreen = false;
bool g_bQuitRequested = false;
Timer g_Timer;
std::vector<DeviceInput> g_DeviceInputs;  // the frame's presses, reused every frame

// When "Textures" is not in the current directory, the executable's folder becomes current.
void FindProgramFolder(const char* argv0) {
  if (FileExists("Textures")) return;
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) exe = std::filesystem::absolute(argv0, error);
  if (!exe.has_parent_path()) return;
  std::filesystem::current_path(exe.parent_path(), error);
}

void ToggleFullscreen() { ApplyFullscreen(!g_bFullscreen); }

// The game's fatal errors are printed and shown in the "Fatal Error" box when a display is there.
void ShowFatalError(const std::string& text) {
  PrintFatalError(text);
  ShowErrorMessageBox("Fatal Error", text);
}

void ShowLoadingPicture() {
  RenderStep();
  WINDOWMGR->SwitchToScreen(ScreenName::Loading);
  RenderStep();
}

void Initialise() {
  SeedRandom(static_cast<unsigned int>(time(nullptr)));
  ServiceOptions options;
  options.pWindow = g_pMainWindow.get();
  options.pEventPump = g_pMainWindow.get();
  // The loading picture stays on screen while the slow services start.
  options.pOnScreenReady = &ShowLoadingPicture;
  CreateServices(options);
  g_pMainWindow->Raise();
  ApplyFullscreen(CONTEXT->m_bIsFullscreen);
  WINDOWMGR->SwitchToScreen(ScreenName::TitleMenu);
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  g_Timer.Start();
}

void Shutdown() {
  g_Timer.Stop();
  DestroyServices(true);
}

}  // namespace

PlatformWindow* GetMainWindow() { return g_pMainWindow.get(); }

void RequestQuit() { g_bQuitRequested = true; }

bool IsQuitRequested() { return g_bQuitRequested; }

void ClearQuitRequest() { g_bQuitRequested = false; }

bool ApplyFullscreen(bool bFullscreen) {
  if (SCREEN != nullptr && !SCREEN->SwitchDisplayMode(bFullscreen)) return false;
  g_bFullscreen = bFullscreen;
  if (SCREEN == nullptr) return true;
  SCREEN->Restore();
  if (CONTEXT != nullptr) {
    CONTEXT->m_bIsFullscreen = bFullscreen;
    CONTEXT->SaveToIniFile();
  }
  return true;
}

void UpdateStep(float fDeltaTime) {
  if (WINDOWMGR != nullptr) WINDOWMGR->Update(fDeltaTime);
  if (INPUT == nullptr || CONTEXT == nullptr || WINDOWMGR == nullptr) return;
  g_DeviceInputs.clear();
  INPUT->GetDeviceInputs(g_DeviceInputs);
  for (const DeviceInput& deviceInput : g_DeviceInputs) {
    PadInput padInput;
    CONTEXT->DeviceToPad(deviceInput, padInput);
    StepInput stepInput;
    CONTEXT->PadToStep(padInput, stepInput);
    WINDOWMGR->Input(deviceInput, padInput, stepInput);
  }
}

void RenderStep(const std::function<void(GraphicsDevice&)>& beforeShow) {
  if (SCREEN == nullptr) return;
  if (SCREEN->BeginFrame()) {
    GraphicsDevice& device = SCREEN->GetDevice();
    device.SetTransform(TRANSFORM_VIEW, MatrixIdentity());
    device.SetTransform(TRANSFORM_PROJECTION, LogicalProjection());
    if (WINDOWMGR != nullptr) WINDOWMGR->Draw();
    SCREEN->EndFrame();
    if (beforeShow) beforeShow(device);
  }
  SCREEN->ShowFrame();
}

int RunGame(const char* argv0) {
  SetFatalHandler(&ShowFatalError);
  SingleInstance instance;
  if (!instance.Acquire("Kobaltrix")) FATAL_ERROR(instance.GetError());
  FindProgramFolder(argv0);

  g_pMainWindow = std::make_unique<PlatformWindow>();
  if (!g_pMainWindow->Create("Kobaltrix", SCREEN_WIDTH, SCREEN_HEIGHT)) return 1;
  g_pMainWindow->SetToggleFullscreenHandler(&ToggleFullscreen);

  Initialise();
  while (!g_bQuitRequested && g_pMainWindow->PumpEvents()) {
    UpdateStep(g_Timer.GetElapsedTime());
    RenderStep();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Shutdown();
  g_pMainWindow.reset();
  return 0;
}

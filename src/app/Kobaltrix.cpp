#include "app/Kobaltrix.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/FramePacer.h"
#include "app/Services.h"
#include "app/Timer.h"
#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "graphics/PictureCache.h"
#include "graphics/TarnScreen.h"
#include "input/TarnInput.h"
#include "menus/WindowGameOptions.h"
#include "menus/WindowLoading.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/PlatformWindow.h"
#include "platform/SingleInstance.h"
#include "platform/UserFolders.h"
#include "state/GameState.h"
#include "ui/WindowManager.h"

namespace {

std::unique_ptr<PlatformWindow> g_pMainWindow;
bool g_bFullscreen = false;
bool g_bQuitRequested = false;
Timer g_Timer;
std::vector<DeviceEvent> g_DeviceEvents;       // the frame's presses and releases, reused every frame
std::vector<PadEvent> g_PadEvents;             // the frame's pads plugged in or out, reused
std::vector<MouseEvent> g_MouseEvents;         // the frame's mouse moves, clicks and wheel turns, reused
constexpr double kInputReadInterval = 0.001;   // the longest sleep between two input readings
constexpr double kDrawPollInterval = 0.00025;  // how often a frame being drawn is looked at
constexpr std::chrono::milliseconds kStartUpPause{2000};  // the loading picture's least time on screen

// When "Textures" is not in the current directory, the executable's folder becomes current.
void FindProgramFolder(const char* argv0) {
  if (FileExists("Textures")) return;
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) exe = std::filesystem::absolute(argv0, error);
  if (!exe.has_parent_path()) return;
  std::filesystem::current_path(exe.parent_path(), error);
}

// The executable's own path, for finding the program folder or the installation.
std::string ExecutablePath(const char* argv0) {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) exe = std::filesystem::absolute(argv0, error);
  return exe.string();
}

const char kUserReadme[] =
    "Kobaltrix reads your songs from this folder, as well as its own:\n"
    "\n"
    "  Songs/<pack>/<song>/   one folder per song: its .ssc, .sm or .dwi file, or its\n"
    "                         .bms files, with the music and pictures beside them\n"
    "  DWIs/<group>/          DWI songs: <song>.dwi with <song>.mp3 or .ogg beside it\n"
    "  BMSs/<group>/<song>/   one folder of BMS files per song\n"
    "  Banners/<group>/, Backgrounds/<group>/   pictures of the DWI songs, as <song>.png\n"
    "\n"
    "Each pack or group folder is a group on the song wheel. Songs are read at start-up;\n"
    "those that cannot be read are listed in \"Songs not read.txt\" beside the settings.\n";

// The user data folder with its song folders and README.txt; a failure is reported and the
// game goes on with the songs that are there.
void PrepareUserDataFolder(const std::string& sFolder) {
  for (const char* sTree : {"Songs", "DWIs", "BMSs"}) {
    const std::string sError = PrepareWritableFolder(sFolder + "/" + sTree);
    if (!sError.empty()) {
      fprintf(stderr, "kobaltrix: %s; add songs there by hand.\n", sError.c_str());
      return;
    }
  }
  const std::string sReadme = sFolder + "/README.txt";
  if (FileExists(sReadme)) return;
  if (FILE* pFile = fopen(sReadme.c_str(), "wb")) {
    fputs(kUserReadme, pFile);
    fclose(pFile);
  }
}

// The settings go to the configuration folder when it can be written; otherwise the game runs
// with its defaults and keeps nothing.
void PrepareConfigFolder(const std::string& sFolder) {
  const std::string sError = PrepareWritableFolder(sFolder);
  if (sError.empty()) {
    SetConfigFolder(sFolder, true);
    return;
  }
  fprintf(stderr, "kobaltrix: %s; starting with the default settings, which will not be kept.\n", sError.c_str());
  Log("Settings will not be kept: %s", sError.c_str());
  SetConfigFolder(sFolder, false);
}

void ToggleFullscreen() { ApplyFullscreen(!g_bFullscreen); }

// The game's fatal errors are printed and shown in the "Fatal Error" box when a display is there.
void ShowFatalError(const std::string& text) {
  PrintFatalError(text);
  ShowErrorMessageBox("Fatal Error", text);
}

// When the loading picture was first shown: the start-up pause counts from there.
std::chrono::steady_clock::time_point g_LoadingShownAt;

void ShowLoadingPicture() {
  RenderStep();
  WINDOWMGR->SwitchToScreen(ScreenName::Loading);
  RenderStep();
  g_LoadingShownAt = std::chrono::steady_clock::now();
}

// The scan's progress goes under the loading picture once the start-up has taken half a second
// since the picture was first shown (the folders' listing before the first song counts too); the
// window's events are handled meanwhile, so it keeps answering (a close request is kept).
void ShowSongScanProgress(int iDone, int iTotal) {
  if (std::chrono::steady_clock::now() - g_LoadingShownAt < std::chrono::milliseconds(500) || WINDOWMGR == nullptr)
    return;
  if (auto* pLoading = dynamic_cast<WindowLoading*>(WINDOWMGR->GetTopWindow()))
    pLoading->ShowSongProgress(iDone, iTotal);
  if (!g_pMainWindow->PumpEvents()) g_bQuitRequested = true;
  RenderStep();
}

std::optional<bool> g_FullscreenThisRun;  // the command line's choice, not saved
UserFolders g_Folders;                     // where this run found its files
std::vector<std::string> g_SongRoots = {""};

void Initialise() {
  SeedRandom(static_cast<unsigned int>(time(nullptr)));
  ServiceOptions options;
  options.bPictureCache = true;
  options.pWindow = g_pMainWindow.get();
  options.pEventPump = g_pMainWindow.get();
  // The loading picture stays on screen while the slow services start.
  options.pOnScreenReady = &ShowLoadingPicture;
  options.songRoots = g_SongRoots;
  options.songProgress = &ShowSongScanProgress;
  CreateServices(options);
  g_pMainWindow->Raise();
  if (g_FullscreenThisRun)
    ApplyFullscreen(*g_FullscreenThisRun, false);
  else
    ApplyFullscreen(GetGameState()->settings.IsOn(kFullscreenSetting));
  WINDOWMGR->SwitchToScreen(ScreenName::TitleMenu);
  // The loading picture stays 2 s in all, the start-up's own time (the song scan) included.
  std::this_thread::sleep_until(g_LoadingShownAt + kStartUpPause);
  g_Timer.Start();
}

// Reads input until the clock reaches fTime: a pump at least once a millisecond, sleeping in
// between. False once the window has been asked to close.
bool ReadInputUntil(double fTime) {
  for (;;) {
    if (g_bQuitRequested || !g_pMainWindow->PumpEvents()) return false;
    const double fSleep = FramePacer::SleepUntil(fTime, ClockSeconds(), kInputReadInterval);
    if (fSleep <= 0) return true;
    std::this_thread::sleep_for(std::chrono::duration<double>(fSleep));
  }
}

// Frames at the display's refresh: the driver's sync where a swap waits for it, otherwise the
// clock's, with the input read between frames and while the device draws.
void RunFrameLoop() {
  const double fPeriod = FramePacer::PeriodOfRefreshRate(g_pMainWindow->GetRefreshRate());
  FramePacer pacer(fPeriod);
  if (g_pMainWindow->EnableSwapSync() != 0) {
    // A driver may take the interval and still return from every swap at once (Xvfb does).
    constexpr int kProbeSwaps = 6;
    const double fStart = ClockSeconds();
    for (int i = 0; i < kProbeSwaps; ++i) RenderStep();
    pacer.SetSynced(FramePacer::SwapsWaited(ClockSeconds() - fStart, kProbeSwaps, fPeriod));
  }
  DiagnosticTrace::Write("display %.2f %d", 1.0 / fPeriod, pacer.IsSynced() ? 1 : 0);
  g_Timer.Start();
  while (ReadInputUntil(pacer.GetNextFrameTime())) {
    const double fStart = ClockSeconds();
    const float fDeltaTime = g_Timer.GetElapsedTime();
    UpdateStep(fDeltaTime);
    g_pMainWindow->PumpEvents();  // what came during the update is stamped now, not after the drawing
    double fDrawn = 0;
    RenderStep(
        [&](GraphicsDevice&) {
          fDrawn = ClockSeconds();
          ReadInputUntil(pacer.GetPresentTime(fStart));
        },
        [] {
          // The device draws on its own meanwhile: the input keeps being read.
          g_pMainWindow->PumpEvents();
          std::this_thread::sleep_for(std::chrono::duration<double>(kDrawPollInterval));
        });
    const double fPresented = ClockSeconds();
    if (fDrawn <= 0) fDrawn = fPresented;
    pacer.FrameDone(fStart, fDrawn, fPresented);
    if (DiagnosticTrace::IsOn())
      DiagnosticTrace::Write("frame %.6f %.6f %.6f %.6f", fPresented + (DiagnosticTrace::Now() - ClockSeconds()),
                             static_cast<double>(fDeltaTime), fDrawn - fStart, fPresented - fStart);
  }
}

// The window's size and place as they are now go into the settings the context saves.
void NoteWindowPlacement() {
  GameState* pState = GetGameState();
  if (pState != nullptr && g_pMainWindow != nullptr) pState->settings.m_WindowPlacement = g_pMainWindow->GetPlacement();
}

void Shutdown() {
  g_Timer.Stop();
  NoteWindowPlacement();
  DestroyServices(true);
}

}  // namespace

std::string GetUpdateNotice() { return UpdateNotice(g_Folders); }

PlatformWindow* GetMainWindow() { return g_pMainWindow.get(); }

void RequestQuit() { g_bQuitRequested = true; }

bool IsQuitRequested() { return g_bQuitRequested; }

void ClearQuitRequest() { g_bQuitRequested = false; }

bool ApplyFullscreen(bool bFullscreen, bool bSave) {
  if (SCREEN != nullptr && !SCREEN->SwitchDisplayMode(bFullscreen)) return false;
  g_bFullscreen = bFullscreen;
  if (SCREEN == nullptr) return true;
  SCREEN->Restore();
  GameState* pState = GetGameState();
  if (pState != nullptr && bSave) {
    NoteWindowPlacement();
    pState->settings.Set(kFullscreenSetting, bFullscreen ? 1 : 0);
    pState->settings.SaveToIniFile();
  }
  return true;
}

// The presses and releases since the last frame reach the screens first, in the order of their
// stamps, so that each is judged at its own moment before the frame's update moves play on (and
// marks rows missed that a press in time has stepped).
void UpdateStep(float fDeltaTime) {
  const GameState* pState = GetGameState();
  if (INPUT != nullptr && pState != nullptr && WINDOWMGR != nullptr) {
    g_DeviceEvents.clear();
    INPUT->GetDeviceEvents(g_DeviceEvents);
    const bool bTrace = DiagnosticTrace::IsOn();
    g_PadEvents.clear();
    INPUT->GetPadEvents(g_PadEvents);
    for (const PadEvent& event : g_PadEvents)
      if (bTrace) DiagnosticTrace::Write("%s", event.Describe().c_str());
    const double fTraceMinusClock = bTrace ? DiagnosticTrace::Now() - ClockSeconds() : 0;
    for (const DeviceEvent& event : g_DeviceEvents) {
      const DeviceInput& deviceInput = event.input;
      if (bTrace)
        DiagnosticTrace::Write("input %d %d %d %.6f", deviceInput.device, deviceInput.button, event.bDown ? 1 : 0,
                               deviceInput.fStamp + fTraceMinusClock);
      PadInput padInput;
      pState->settings.DeviceToPad(deviceInput, padInput);
      StepInput stepInput;
      InputMapping::PadToStep(pState->selection.m_GameMode, padInput, stepInput);
      if (event.bDown)
        WINDOWMGR->Input(deviceInput, padInput, stepInput);
      else
        WINDOWMGR->Release(deviceInput, padInput, stepInput);
    }
    // The mouse after the buttons: a click is a menu's, never a step's, so its moment is no matter.
    g_MouseEvents.clear();
    INPUT->GetMouseEvents(g_MouseEvents);
    for (const MouseEvent& event : g_MouseEvents) {
      if (bTrace && event.kind != MouseEvent::MOVE)
        DiagnosticTrace::Write("mouse %s %.1f %.1f %d", event.kind == MouseEvent::CLICK ? "click" : "wheel",
                               static_cast<double>(event.fX), static_cast<double>(event.fY),
                               event.kind == MouseEvent::CLICK ? event.iButton : event.iWheel);
      WINDOWMGR->MouseInput(event);
    }
  }
  if (WINDOWMGR != nullptr) WINDOWMGR->Update(fDeltaTime);
}

void RenderStep(const std::function<void(GraphicsDevice&)>& beforeShow, const std::function<void()>& whileDrawing) {
  if (SCREEN == nullptr) return;
  if (SCREEN->BeginFrame()) {
    GraphicsDevice& device = SCREEN->GetDevice();
    device.SetTransform(TRANSFORM_VIEW, MatrixIdentity());
    device.SetTransform(TRANSFORM_PROJECTION, LogicalProjection());
    if (WINDOWMGR != nullptr) WINDOWMGR->Draw();
    SCREEN->EndFrame();
    if (whileDrawing) {
      device.SubmitFrame();
      while (!device.IsFrameDrawn()) whileDrawing();
    }
    if (beforeShow) beforeShow(device);
  }
  SCREEN->ShowFrame();
  // The pictures this frame asked for: a few uploaded, the unseen ones over budget dropped.
  if (PICTURES != nullptr) PICTURES->Update();
}

int RunGame(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.action == CommandLine::Action::Error) {
    fprintf(stderr, "kobaltrix: %s\n%s\n", line.sError.c_str(), UsageLine().c_str());
    return 2;
  }
  const UserFolders folders = ResolveUserFolders(ExecutablePath(argv[0]), &getenv);
  if (line.action == CommandLine::Action::Help) {
    fputs(HelpText(folders).c_str(), stdout);
    return 0;
  }
  if (line.action == CommandLine::Action::Version) {
    puts(VersionText().c_str());
    return 0;
  }
  // The song folders given are relative to where the game was started, not to its data.
  std::vector<std::string> extraRoots;
  for (const std::string& sFolder : line.songFolders) {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::absolute(sFolder, error);
    bool bHoldsSongs = false;
    for (const char* sTree : {"Songs", "DWIs", "BMSs"})
      bHoldsSongs = bHoldsSongs || std::filesystem::is_directory(root / sTree, error);
    if (!bHoldsSongs) {
      fprintf(stderr, "kobaltrix: option '--songs': '%s' holds no Songs, DWIs or BMSs folder\n%s\n", sFolder.c_str(),
              UsageLine().c_str());
      return 2;
    }
    extraRoots.push_back(root.string());
  }
  g_FullscreenThisRun = line.fullscreen;
  g_Folders = folders;

  SetFatalHandler(&ShowFatalError);
  SingleInstance instance;
  if (!instance.Acquire("Kobaltrix")) FATAL_ERROR(instance.GetError());
  g_SongRoots = {""};
  if (folders.bPortable) {
    FindProgramFolder(argv[0]);
  } else {
    std::error_code error;
    std::filesystem::current_path(folders.sDataFolder, error);
    if (error)
      FATAL_ERROR(FormatString("Cannot open the game's data folder '%s': %s", folders.sDataFolder.c_str(),
                               error.message().c_str()));
    PrepareConfigFolder(folders.sConfigFolder);
    if (!folders.sUserDataFolder.empty()) {
      PrepareUserDataFolder(folders.sUserDataFolder);
      g_SongRoots.push_back(folders.sUserDataFolder);
    }
  }
  g_SongRoots.insert(g_SongRoots.end(), extraRoots.begin(), extraRoots.end());

  g_pMainWindow = std::make_unique<PlatformWindow>();
  if (!g_pMainWindow->Create("Kobaltrix", Settings::ReadWindowPlacement())) return 1;
  g_pMainWindow->SetToggleFullscreenHandler(&ToggleFullscreen);

  Initialise();
  RunFrameLoop();
  Shutdown();
  g_pMainWindow.reset();
  return 0;
}

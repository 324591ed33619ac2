// Services: the one start-up and shutdown of the game's global services, for the game, the
// screen harness, the benchmarks and the tests. CreateServices makes them bottom to top (the
// screen and its texture cache, the window manager with the application's screen host, sound,
// music, input, the game state and its songs); DestroyServices deletes them top to bottom.
// Not for: the main window or the frame loop (Kobaltrix).
#pragma once

#include <functional>
#include <string>
#include <vector>

class GameState;
class GraphicsDevice;
class PlatformWindow;

// What CreateServices makes. A service that exists already is kept as it is (a test's recording
// screen, for example).
struct ServiceOptions {
  PlatformWindow* pWindow = nullptr;          // SCREEN on this window's OpenGL device
  GraphicsDevice* pDevice = nullptr;          // or SCREEN on this device; neither: no SCREEN made
  PlatformWindow* pEventPump = nullptr;       // INPUT fed by this window's events; nullptr: no INPUT
  bool bWindowManager = true;                 // WINDOWMGR with the screen host
  // PICTURES with its worker thread: songs' pictures read when about to be seen. Without it
  // (tests) they are loaded at once by the screens that show them.
  bool bPictureCache = false;
  bool bSound = true;                         // AUDIO and MUSIC
  bool bContext = true;                       // the game state, its settings read and handed on
  bool bLoadSongs = true;                     // the song library scanned into the game state
  std::vector<std::string> songRoots = {""};  // from these roots in order; "": current directory
  // Told how far the song scan has come (Library::LoadSongs), on this thread; may be empty.
  std::function<void(int iDone, int iTotal)> songProgress;
  // Called once the screen and the window manager exist, before the slow services start (the
  // game shows its loading picture there).
  void (*pOnScreenReady)() = nullptr;
};

void CreateServices(const ServiceOptions& options);

// Deletes the global services that exist and sets them to nullptr, the users before what they
// use: the window manager (and its windows), the game state, input, music and sound, then, when
// bWithScreen, the texture cache and the screen. The settings handed to lower layers go back to
// their defaults.
void DestroyServices(bool bWithScreen);

// The game state CreateServices made (the screen factory hands its parts to the screens), or
// nullptr.
GameState* GetGameState();

// Hands the game state's settings to the layers that keep a copy of their own (each setting's
// SettingSpec::apply: the sprites' shadows, the window manager's frame-rate figure).
void ApplyGameOptions();

// Screens: the names of the game's screens, and what a screen asks of the program above it.
// A screen never builds another layer's screen itself: it asks the window manager for the next
// one by name, and the host the application installs builds it (app/ScreenFactory), so gameplay
// and menus never include each other's screens.
// Not for: prompts and other windows a screen builds over itself from its own folder.
#pragma once

#include <memory>
#include <string>

class Window;

enum class ScreenName {
  Loading,
  TitleMenu,
  Intro,
  ConfigurePads,
  GameOptions,
  SelectGameMode,
  Caution,
  SelectSong,
  SelectSteps,
  PlayerOptions,
  SongOptions,
  Dancing,
  Results,
  Calibration,
};

// What the screens ask of the application; the app layer installs the real one.
class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  // A new screen of that name, built with what it needs.
  virtual std::unique_ptr<Window> MakeScreen(ScreenName name) = 0;
  // Switches between a window and full screen and saves the choice. False when the window
  // refuses: the display mode and its saved setting stay as they were.
  virtual bool ApplyFullscreen(bool bFullscreen) = 0;
  // Hands the game options that the lower layers use (shadows, the frame-rate figure) to them.
  virtual void ApplyGameOptions() = 0;
  // Ends the frame loop after the current frame.
  virtual void RequestQuit() = 0;
  // The version and where a newer one comes from for this copy, a few lines for a prompt.
  virtual std::string GetUpdateNotice() = 0;
};

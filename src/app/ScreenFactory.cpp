/*
 * Turns a screen name into a newly built window through one switch with two ways in: a caller that
 * holds a game state passes it, while the window manager's host looks up the global one at each
 * request. The host's other calls go straight on to the free functions of the same names. Each
 * window or host made here belongs to the caller.
 */
#include "app/ScreenFactory.h"

#include "app/Kobaltrix.h"
#include "app/Services.h"
#include "base/Utils.h"
#include "gameplay/WindowDancing.h"
#include "gameplay/WindowResults.h"
#include "menus/WindowCalibration.h"
#include "menus/WindowCaution.h"
#include "menus/WindowConfigurePads.h"
#include "menus/WindowGameOptions.h"
#include "menus/WindowIntro.h"
#include "menus/WindowLoading.h"
#include "menus/WindowPlayerOptions.h"
#include "menus/WindowSelectGameMode.h"
#include "menus/WindowSelectSong.h"
#include "menus/WindowSelectSteps.h"
#include "menus/WindowSongOptions.h"
#include "menus/WindowTitleMenu.h"
#include "state/GameState.h"

namespace {

// The screen of that name; the loading and intro screens need no state (the loading screen shows
// before the state is made), every other one fails without it.
std::unique_ptr<Window> MakeScreenOn(ScreenName name, GameState* pState) {
  // The null check runs when a case calls this, not on entry, so cases that never call it work
  // with a null state. The return type is spelled out because a deduced one would drop the
  // reference and copy the whole state.
  const auto state = [pState]() -> GameState& {
    if (pState == nullptr) FATAL_ERROR("No game state for the screens");
    return *pState;
  };
  // No default: a screen name left out here is a compile error (-Wswitch).
  switch (name) {
    case ScreenName::Loading: return std::make_unique<WindowLoading>();
    case ScreenName::TitleMenu: return std::make_unique<WindowTitleMenu>(state().library, state().settings);
    case ScreenName::Intro: return std::make_unique<WindowIntro>();
    case ScreenName::ConfigurePads: return std::make_unique<WindowConfigurePads>(state().settings, state().selection.m_GameMode);
    case ScreenName::GameOptions: return std::make_unique<WindowGameOptions>(state().settings);
    case ScreenName::SelectGameMode: return std::make_unique<WindowSelectGameMode>(state().selection);
    case ScreenName::Caution: return std::make_unique<WindowCaution>(state().library);
    case ScreenName::SelectSong:
      return std::make_unique<WindowSelectSong>(state().library, state().selection, state().scores, state().settings);
    case ScreenName::SelectSteps:
      return std::make_unique<WindowSelectSteps>(state().selection, state().scores, state().settings);
    case ScreenName::PlayerOptions: return std::make_unique<WindowPlayerOptions>(state().selection);
    case ScreenName::SongOptions: return std::make_unique<WindowSongOptions>(state().selection);
    case ScreenName::Dancing:
      return std::make_unique<WindowDancing>(state().selection, state().results, state().offsets, state().settings);
    case ScreenName::Results:
      return std::make_unique<WindowResults>(state().selection, state().results, state().scores);
    case ScreenName::Calibration: return std::make_unique<WindowCalibration>(state().settings);
  }
  // Reached only by a value that is none of the enumerators, such as a cast integer.
  FATAL_ERROR(FormatString("No screen number %d", static_cast<int>(name)));
}

}  // namespace

std::unique_ptr<Window> MakeScreen(ScreenName name, GameState& state) { return MakeScreenOn(name, &state); }

namespace {

class GameScreenHost : public ScreenHost {
 public:
  std::unique_ptr<Window> MakeScreen(ScreenName name) override {
    // Looked up at each call, not kept: CreateServices makes this host before the game state, so a
    // pointer taken then would be null.
    return MakeScreenOn(name, GetGameState());
  }
  // The leading :: matters: without it the member would call itself. bSave keeps its default of
  // true, so a screen's choice is saved.
  bool ApplyFullscreen(bool bFullscreen) override { return ::ApplyFullscreen(bFullscreen); }
  void ApplyGameOptions() override { ::ApplyGameOptions(); }
  // Only sets a flag, so the current frame is finished before the loop ends.
  void RequestQuit() override { ::RequestQuit(); }
  std::string GetUpdateNotice() override { return ::GetUpdateNotice(); }
};

}  // namespace

std::unique_ptr<ScreenHost> MakeScreenHost() { return std::make_unique<GameScreenHost>(); }

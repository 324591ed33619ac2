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

namespace {

template <class T>
std::unique_ptr<Window> Make() {
  return std::make_unique<T>();
}

// Every screen by name; each takes what it needs from the game context when it is built.
struct ScreenEntry {
  ScreenName name;
  std::unique_ptr<Window> (*make)();
};
const ScreenEntry kScreens[] = {
    {ScreenName::Loading, &Make<WindowLoading>},
    {ScreenName::TitleMenu, &Make<WindowTitleMenu>},
    {ScreenName::Intro, &Make<WindowIntro>},
    {ScreenName::ConfigurePads, &Make<WindowConfigurePads>},
    {ScreenName::GameOptions, &Make<WindowGameOptions>},
    {ScreenName::SelectGameMode, &Make<WindowSelectGameMode>},
    {ScreenName::Caution, &Make<WindowCaution>},
    {ScreenName::SelectSong, &Make<WindowSelectSong>},
    {ScreenName::SelectSteps, &Make<WindowSelectSteps>},
    {ScreenName::PlayerOptions, &Make<WindowPlayerOptions>},
    {ScreenName::SongOptions, &Make<WindowSongOptions>},
    {ScreenName::Dancing, &Make<WindowDancing>},
    {ScreenName::Results, &Make<WindowResults>},
    {ScreenName::Calibration, &Make<WindowCalibration>},
};

class GameScreenHost : public ScreenHost {
 public:
  std::unique_ptr<Window> MakeScreen(ScreenName name) override {
    for (const ScreenEntry& entry : kScreens)
      if (entry.name == name) return entry.make();
    FATAL_ERROR(FormatString("No screen number %d", static_cast<int>(name)));
  }
  bool ApplyFullscreen(bool bFullscreen) override { return ::ApplyFullscreen(bFullscreen); }
  void ApplyGameOptions() override { ::ApplyGameOptions(); }
  void RequestQuit() override { ::RequestQuit(); }
  std::string GetUpdateNotice() override { return ::GetUpdateNotice(); }
};

}  // namespace

std::unique_ptr<ScreenHost> MakeScreenHost() { return std::make_unique<GameScreenHost>(); }

// The title menu on the screen harness: the cursor stops at both ends, each line's NEXT leads
// where it should, the idle fade comes 30 s after the menu opened whatever the player does,
// and a library without any music file leaves the menu silent.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "MenuTestSupport.h"
#include "app/Kobaltrix.h"
#include "menus/MenuFixtures.h"
#include "menus/WindowConfigurePads.h"
#include "menus/WindowGameOptions.h"
#include "menus/WindowIntro.h"
#include "menus/WindowPrompt.h"
#include "menus/WindowSelectGameMode.h"
#include "menus/WindowTitleMenu.h"
#include "state/GameState.h"
#include "song/Song.h"
#include "sound/MusicStream.h"
#include "support/ScreenHarness.h"

namespace {

const char* const kCursorPicture = "Textures\\Color Arrow - color part.png";

class TitleMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pTitle = MakeScreenOf<WindowTitleMenu>(ScreenName::TitleMenu).release();
    WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(m_pTitle));
    m_Harness.RunFor(1.0f);  // the wipe has opened
  }

  // A frame runs after each tap, so with times above 1 the menu gets the presses one by one.
  void Press(int scancode, int times = 1) {
    for (int i = 0; i < times; ++i) {
      m_Harness.TapKey(scancode);
      m_Harness.RunFrames(1);
    }
  }

  // Where the cursor's body is drawn once its glide has ended.
  DrawnAt CursorAfterGlide() {
    // A quarter of a second lets the glide end. Clearing the recorded strips after it leaves just
    // the one frame drawn next, without positions from along the way.
    m_Harness.RunFor(0.25f);
    m_Harness.Device().ClearStrips();
    m_Harness.RunFrames(1);
    const std::vector<DrawnAt> drawn = WhereDrawn(m_Harness.Device(), kCursorPicture);
    EXPECT_FALSE(drawn.empty());
    // An empty list has already failed the test above; the zero position avoids calling back() on
    // an empty vector, which is undefined.
    return drawn.empty() ? DrawnAt{0, 0} : drawn.back();  // the body itself, after its shadow
  }

  ScreenHarness m_Harness;
  WindowTitleMenu* m_pTitle = nullptr;
};

TEST_F(TitleMenuTest, TheVersionLabelIsTheProjectVersion) {
  EXPECT_EQ(m_pTitle->GetVersionLabel().GetText(), std::string("v") + KOBALTRIX_VERSION);
}

TEST_F(TitleMenuTest, CursorStopsAtFirstAndLastLine) {
  Press(SDL_SCANCODE_UP);
  EXPECT_EQ(m_pTitle->GetChoice(), 0);
  DrawnAt at = CursorAfterGlide();
  EXPECT_NEAR(at.x, 150, 1);
  EXPECT_NEAR(at.y, 260, 1);

  // Lines are 36 apart with the first at 260, so two presses put the cursor at 332.
  Press(SDL_SCANCODE_DOWN, 2);
  EXPECT_NEAR(CursorAfterGlide().y, 260 + 2 * 36, 1);

  Press(SDL_SCANCODE_DOWN, 4);
  EXPECT_EQ(m_pTitle->GetChoice(), 4);
  at = CursorAfterGlide();
  EXPECT_NEAR(at.x, 150, 1);
  EXPECT_NEAR(at.y, 260 + 4 * 36, 1);
}

TEST_F(TitleMenuTest, GameStartClosesTheWipeThenShowsTheGameModeWithTheMusicPlaying) {
  // A library without music would make the last check fail for the wrong reason, so the test ends
  // here in that case.
  ASSERT_GT(MUSIC->GetLengthSeconds(), 0) << "the demo library has music";
  Press(SDL_SCANCODE_RETURN);
  Press(SDL_SCANCODE_DOWN);  // ignored while the wipe closes
  EXPECT_EQ(m_pTitle->GetChoice(), 0);
  m_Harness.RunFor(0.75f);
  EXPECT_NE(TopWindowAs<WindowSelectGameMode>(), nullptr);
  EXPECT_GT(MUSIC->GetLengthSeconds(), 0);
}

// No web page: a prompt over the menu says which version this is and where a newer one comes
// from; the display mode stays as it is.
TEST_F(TitleMenuTest, CheckForUpdateShowsTheVersionAndWhereUpdatesComeFromOverTheSameMenu) {
  ApplyFullscreen(true);
  Press(SDL_SCANCODE_DOWN, 3);
  Press(SDL_SCANCODE_RETURN);
  const auto* pPrompt = TopWindowAs<WindowPrompt>();
  ASSERT_NE(pPrompt, nullptr);
  std::string sShown;
  for (int i = 0; i < pPrompt->GetNumLines(); ++i) sShown += pPrompt->GetLine(i).GetText() + "\n";
  EXPECT_EQ(sShown, GetUpdateNotice() + "\n");
  EXPECT_NE(sShown.find(std::string("Kobaltrix ") + KOBALTRIX_VERSION), std::string::npos) << sShown;
  EXPECT_EQ(sShown.find("http"), std::string::npos) << sShown;
  EXPECT_TRUE(TestState().settings.Value("IsFullscreen"));
  m_Harness.RunFor(1.0f);
  Press(SDL_SCANCODE_RETURN);  // OK
  m_Harness.RunFor(1.0f);
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), m_pTitle);
  Press(SDL_SCANCODE_UP);
  EXPECT_EQ(m_pTitle->GetChoice(), 2) << "the menu stays usable";
  ApplyFullscreen(false);
}

TEST_F(TitleMenuTest, ExitAsksTheFrameLoopToEnd) {
  Press(SDL_SCANCODE_DOWN, 4);
  EXPECT_FALSE(IsQuitRequested());
  Press(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(IsQuitRequested());
}

TEST_F(TitleMenuTest, PadsAndOptionsLinesLeadToTheirScreensWithoutMusic) {
  Press(SDL_SCANCODE_DOWN);
  Press(SDL_SCANCODE_RETURN);
  m_Harness.RunFor(0.75f);
  EXPECT_NE(TopWindowAs<WindowConfigurePads>(), nullptr);
  EXPECT_EQ(MUSIC->GetLengthSeconds(), 0);

  auto* pTitle = MakeScreenOf<WindowTitleMenu>(ScreenName::TitleMenu).release();
  WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pTitle));
  m_Harness.RunFor(1.0f);
  Press(SDL_SCANCODE_DOWN, 2);
  Press(SDL_SCANCODE_RETURN);
  m_Harness.RunFor(0.75f);
  EXPECT_NE(TopWindowAs<WindowGameOptions>(), nullptr);
  EXPECT_EQ(MUSIC->GetLengthSeconds(), 0);
}

TEST_F(TitleMenuTest, PadsBackAndOptionsNextOrBackReturnToTheTitleMenu) {
  struct Case {
    Window* pScreen;
    int scancode;
  };
  for (const Case& c :
       {Case{MakeScreenOf<WindowConfigurePads>(ScreenName::ConfigurePads).release(), SDL_SCANCODE_ESCAPE}, Case{MakeScreenOf<WindowGameOptions>(ScreenName::GameOptions).release(), SDL_SCANCODE_RETURN},
        Case{MakeScreenOf<WindowGameOptions>(ScreenName::GameOptions).release(), SDL_SCANCODE_ESCAPE}}) {
    WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(c.pScreen));
    m_Harness.RunFor(1.0f);
    Press(c.scancode);
    m_Harness.RunFor(1.0f);
    EXPECT_NE(TopWindowAs<WindowTitleMenu>(), nullptr) << "key " << c.scancode;
  }
}

TEST_F(TitleMenuTest, IdleFadeComesThirtySecondsAfterOpeningThoughThePlayerKeepsMoving) {
  for (int i = 0; i < 9; ++i) {  // SetUp ran the first second; a press every 3 s up to 28 s
    // Four presses down reach the last line and the fifth meets the stop; the four up lead back to
    // the first. Presses that move the cursor and one that can't are thus both covered.
    Press(i < 5 ? SDL_SCANCODE_DOWN : SDL_SCANCODE_UP);
    m_Harness.RunFor(2.875f);
  }
  // From the loop's 28 s this leads to 29.875 s, just short of the fade, and the further second to
  // 30.875 s, just past it.
  m_Harness.RunFor(1.875f);
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), m_pTitle);
  m_Harness.RunFor(1.0f);
  EXPECT_NE(TopWindowAs<WindowIntro>(), nullptr);
}

TEST(TitleMenu, OneSongWithoutItsMusicFileLeavesTheMenuSilent) {
  ScreenHarness harness(false);
  auto pSong = std::make_unique<Song>();
  pSong->m_sMusicPath = "DWIs\\Nowhere\\missing.mp3";
  TestState().library.m_pSongs.push_back(std::move(pSong));
  WINDOWMGR->SetNewWindow(MakeScreenOf<WindowTitleMenu>(ScreenName::TitleMenu));
  harness.RunFor(1.0f);
  EXPECT_EQ(MUSIC->GetLengthSeconds(), 0);
}

// Music that cannot be played (damaged after the scan) leaves the menu silent, ends nothing, and
// joins the songs not read.
TEST(TitleMenu, ASongsMusicThatCannotBePlayedLeavesTheMenuSilentAndIsReported) {
  ScreenHarness harness(false);
  for (const char* sMusic : {"noise.ogg", "empty.mp3"}) {
    SCOPED_TRACE(sMusic);
    std::ofstream(harness.ProgramFolder() / sMusic, std::ios::binary)
        << (sMusic[0] == 'n' ? std::string(5000, '\x3c') : std::string());
    TestState().library.m_pSongs.clear();
    TestState().library.m_SongsNotRead.clear();
    Song* pSong = AddSong("G", "Damaged");
    pSong->m_sMusicPath = sMusic;
    pSong->m_sSongFilePath = std::string("DWIs\\G\\") + sMusic + ".dwi";
    std::string sFatal = CaptureFatal([&] {
      WINDOWMGR->SetNewWindow(MakeScreenOf<WindowTitleMenu>(ScreenName::TitleMenu));
      harness.RunFor(1.0f);
    });
    EXPECT_EQ(sFatal, "");
    EXPECT_EQ(MUSIC->GetLengthSeconds(), 0);
    ASSERT_EQ(TestState().library.m_SongsNotRead.size(), 1u);
    EXPECT_EQ(TestState().library.m_SongsNotRead[0].sReason.rfind("music cannot be played (error code ", 0), 0u)
        << TestState().library.m_SongsNotRead[0].sReason;
  }
  TestState().library.m_SongsNotRead.clear();
}

// The mouse: the pointer over a line selects it, a click on a line acts on it, a point beside the
// lines does nothing. The lines stand 36 pixels apart from y 260.
TEST_F(TitleMenuTest, ThePointerSelectsALineAndAClickActsOnIt) {
  m_Harness.MoveMouse(320, 260 + 36 * 2);
  m_Harness.RunFrames(1);
  EXPECT_EQ(m_pTitle->GetChoice(), 2);
  m_Harness.MoveMouse(40, 260 + 36 * 3);  // left of the words
  m_Harness.Click(40, 260 + 36 * 3);
  m_Harness.RunFrames(1);
  EXPECT_EQ(m_pTitle->GetChoice(), 2);
  EXPECT_FALSE(IsQuitRequested());
  m_Harness.Click(330, 260 + 36 * 4 + 5);  // EXIT
  m_Harness.RunFrames(1);
  EXPECT_EQ(m_pTitle->GetChoice(), 4);
  EXPECT_TRUE(IsQuitRequested());
}

TEST_F(TitleMenuTest, AClickOnGameStartLeadsToTheGameMode) {
  m_Harness.Click(320, 262);
  m_Harness.RunFor(1.0f);
  EXPECT_NE(TopWindowAs<WindowSelectGameMode>(), nullptr);
}

}  // namespace

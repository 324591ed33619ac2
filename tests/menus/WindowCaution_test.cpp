// The caution screen on the screen harness: it loads none of the songs' pictures (the wheel asks
// for those it shows), leaves the song selection's own, and goes on to the song selection after
// its two wipes.
#include <gtest/gtest.h>

#include <memory>

#include <map>
#include <string>

#include "MenuTestSupport.h"
#include "menus/WindowCaution.h"
#include "menus/WindowSelectSong.h"
#include "state/GameState.h"
#include "song/Song.h"
#include "support/ScreenHarness.h"
#include "ui/Window.h"

namespace {

// How many users the texture cache counts for the picture (0: not loaded).
int UsersOf(const std::string& sPicture) {
  const int iUsers = TEXTURES->LoadTexture(sPicture)->GetRefCount() - 1;
  TEXTURES->UnloadTexture(sPicture);
  return iUsers;
}

// Each song picture and how many songs use it.
std::map<std::string, int> SongPictures() {
  std::map<std::string, int> pictures;
  for (const auto& pSong : TestState().library.m_pSongs) {
    ++pictures[pSong->m_sBackgroundPath];
    ++pictures[pSong->m_sBannerPath];
  }
  return pictures;
}

class Blank : public Window {
 public:
  void Update(float) override {}
  void Draw() override {}
  void HandleMessage(int) override {}
};

TEST(Caution, LoadsNoSongPicture) {
  ScreenHarness harness;
  const std::map<std::string, int> pictures = SongPictures();
  ASSERT_GE(pictures.size(), 2u) << "the demo library has pictures";
  WINDOWMGR->SetNewWindow(MakeScreenOf<WindowCaution>(ScreenName::Caution));
  harness.RunFor(0.75f);  // the wipe has opened
  ASSERT_NE(TopWindowAs<WindowCaution>(), nullptr);
  for (const auto& [sPicture, iSongs] : pictures) EXPECT_EQ(UsersOf(sPicture), 0) << sPicture;
}

TEST(Caution, LeavesEachPictureWithTheSongSelectionsOwnReferences) {
  std::map<std::string, int> own;
  {
    ScreenHarness harness;
    WINDOWMGR->SetNewWindow(MakeScreenOf<WindowSelectSong>(ScreenName::SelectSong));
    harness.RunFrames(1);
    for (const auto& [sPicture, iSongs] : SongPictures()) own[sPicture] = UsersOf(sPicture);
  }
  ScreenHarness harness;
  WINDOWMGR->SetNewWindow(MakeScreenOf<WindowCaution>(ScreenName::Caution));
  harness.RunFor(1.5f);  // both wipes, then the song selection
  ASSERT_NE(TopWindowAs<WindowSelectSong>(), nullptr);
  harness.RunFrames(1);  // the caution screen is destroyed
  for (const auto& [sPicture, iUsers] : own) EXPECT_EQ(UsersOf(sPicture), iUsers) << sPicture;
}

TEST(Caution, EmptyLibraryLoadsNothingAndGoesOnAfterBothWipes) {
  ScreenHarness harness(false);
  WINDOWMGR->SetNewWindow(MakeScreenOf<WindowCaution>(ScreenName::Caution));
  harness.RunFrames(1);
  const int iTextures = harness.Device().GetNumTextures();
  harness.RunFor(0.875f);
  EXPECT_NE(TopWindowAs<WindowCaution>(), nullptr) << "the closing wipe is still running";
  EXPECT_EQ(harness.Device().GetNumTextures(), iTextures);
  harness.RunFor(0.375f);
  EXPECT_NE(TopWindowAs<WindowSelectSong>(), nullptr);
}

}  // namespace

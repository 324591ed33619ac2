// The caution screen on the screen harness: once its wipe has opened it holds one reference
// per song to each song's background and banner, and gives exactly those back when it goes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MenuTestSupport.h"
#include "app/Window.h"
#include "menus/WindowCaution.h"
#include "song/GameContext.h"
#include "song/Song.h"
#include "support/ScreenHarness.h"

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
  for (const Song* pSong : CONTEXT->m_pSongs) {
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

TEST(Caution, PreloadsEverySongPictureOnceASongAndGivesThemBack) {
  ScreenHarness harness;
  const std::map<std::string, int> pictures = SongPictures();
  ASSERT_GE(pictures.size(), 2u) << "the demo library has pictures";
  WINDOWMGR->SetNewWindow(new WindowCaution);
  harness.RunFrames(1);
  for (const auto& [sPicture, iSongs] : pictures) EXPECT_EQ(UsersOf(sPicture), 0) << sPicture;

  harness.RunFor(0.75f);  // the wipe has opened: preloaded
  for (const auto& [sPicture, iSongs] : pictures) EXPECT_EQ(UsersOf(sPicture), iSongs) << sPicture;

  WINDOWMGR->SetNewWindow(new Blank);
  harness.RunFrames(1);  // the caution screen is destroyed
  for (const auto& [sPicture, iSongs] : pictures) EXPECT_EQ(UsersOf(sPicture), 0) << sPicture;
}

TEST(Caution, EmptyLibraryLoadsNothing) {
  ScreenHarness harness(false);
  WINDOWMGR->SetNewWindow(new WindowCaution);
  harness.RunFrames(1);
  const int iTextures = harness.Device().GetNumTextures();
  harness.RunFor(1.25f);
  EXPECT_EQ(harness.Device().GetNumTextures(), iTextures);
}

}  // namespace

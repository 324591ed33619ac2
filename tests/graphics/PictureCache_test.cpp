// The songs' picture cache on a recording device: a picture asked for is read off the drawing
// thread and shows once uploaded, a few uploads a frame; over its budget the least recently seen
// go, never one seen this frame; a damaged picture is a failure with its reason, not read again;
// a picture taken over leaves the cache.
#include "graphics/PictureCache.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/TarnScreen.h"
#include "graphics/TarnTexture.h"
#include "support/PictureFiles.h"
#include "support/RecordingScreen.h"
#include "support/TestSupport.h"

namespace {

class PictureCacheTest : public ::testing::Test {
 protected:
  PictureCacheTest() : cd(folder.Path()) {}
  ~PictureCacheTest() override { PictureCache::SetBudgetBytes(size_t{256} << 20); }

  // A 4 x 4 picture (64 bytes of pixels) of its own grey.
  void WritePicture(const std::string& sName, uint8_t grey) { folder.Write(sName, MakeSolidPng(4, 4, grey, grey, grey, 255)); }
  // Lets the worker read what was asked for, then runs Update until nothing waits for upload.
  void Settle(PictureCache& cache, int iFrames = 8) {
    cache.Update();  // hands the loader this frame's wants
    cache.WaitForLoader();
    for (int i = 0; i < iFrames; ++i) cache.Update();
  }

  TempFolder folder;
  ScopedCurrentDirectory cd;
  ScopedRecordingScreen screen;
};

TEST_F(PictureCacheTest, APictureShowsOnceReadAndUploadedAFewAFrame) {
  PictureCache cache(&screen.Screen());
  const int kPictures = PictureCache::kUploadsPerFrame + 2;
  for (int i = 0; i < kPictures; ++i) WritePicture("p" + std::to_string(i) + ".png", static_cast<uint8_t>(i));
  for (int i = 0; i < kPictures; ++i) EXPECT_EQ(cache.Get("p" + std::to_string(i) + ".png"), nullptr) << "not read yet";
  cache.Update();
  cache.WaitForLoader();
  cache.Update();
  EXPECT_EQ(cache.GetNumTextures(), PictureCache::kUploadsPerFrame) << "a few uploads a frame";
  cache.Update();
  EXPECT_EQ(cache.GetNumTextures(), kPictures);
  TarnTexture* pTexture = cache.Get("p1.png");
  ASSERT_NE(pTexture, nullptr);
  EXPECT_EQ(pTexture->GetImageWidth(), 4u);
  const RecordedTexture* pRecorded = screen.Device().FindTexture(pTexture->GetD3DTexture());
  ASSERT_NE(pRecorded, nullptr);
  EXPECT_EQ(pRecorded->pixels[0], 1) << "p1's own grey";
  EXPECT_EQ(cache.GetBytesHeld(), static_cast<size_t>(kPictures) * 64);
}

TEST_F(PictureCacheTest, OverBudgetTheLeastRecentlySeenGoButNoneSeenThisFrame) {
  PictureCache::SetBudgetBytes(3 * 64);
  PictureCache cache(&screen.Screen());
  for (const char* szName : {"a.png", "b.png", "c.png", "d.png"}) WritePicture(szName, 9);
  for (const char* szName : {"a.png", "b.png", "c.png"}) cache.Get(szName);
  Settle(cache);
  ASSERT_EQ(cache.GetNumTextures(), 3);
  // Seen in this order: a, then b and c later; d arrives and a, seen least recently, goes.
  cache.Get("a.png");
  cache.Update();
  cache.Get("b.png");
  cache.Get("c.png");
  cache.Get("d.png");
  Settle(cache, 1);
  EXPECT_EQ(cache.GetNumTextures(), 3);
  EXPECT_EQ(cache.Get("a.png"), nullptr) << "dropped";
  EXPECT_NE(cache.Get("b.png"), nullptr);
  cache.Update();  // a asked for again: read again
  // All four seen in one frame: the budget gives way rather than drop what is on screen.
  cache.WaitForLoader();
  for (int i = 0; i < 3; ++i) {
    for (const char* szName : {"a.png", "b.png", "c.png", "d.png"}) cache.Get(szName);
    cache.Update();
  }
  for (const char* szName : {"a.png", "b.png", "c.png", "d.png"}) EXPECT_NE(cache.Get(szName), nullptr) << szName;
  EXPECT_EQ(cache.GetBytesHeld(), 4u * 64);
}

TEST_F(PictureCacheTest, AFailedPictureGivesItsReasonAndIsNotReadAgain) {
  PictureCache cache(&screen.Screen());
  folder.Write("broken.png", "\x89PNG\r\n\x1a\n not really");
  cache.Get("broken.png");
  cache.Get("missing.png");
  Settle(cache);
  for (const char* szName : {"broken.png", "missing.png"}) {
    bool bFailed = false;
    std::string sError;
    EXPECT_EQ(cache.Get(szName, &bFailed, &sError), nullptr);
    EXPECT_TRUE(bFailed) << szName;
    EXPECT_FALSE(sError.empty()) << szName;
  }
  cache.Update();
  EXPECT_TRUE(cache.IsLoaderIdle()) << "nothing asked of the loader again";
}

TEST_F(PictureCacheTest, APictureTakenOverLeavesTheCache) {
  PictureCache cache(&screen.Screen());
  WritePicture("bg.png", 3);
  EXPECT_EQ(cache.Take("bg.png"), nullptr) << "not ready";
  cache.Prefetch("bg.png");
  Settle(cache);
  std::unique_ptr<TarnTexture> pTaken = cache.Take("bg.png");
  ASSERT_NE(pTaken, nullptr);
  EXPECT_EQ(cache.GetNumTextures(), 0);
  EXPECT_EQ(cache.GetBytesHeld(), 0u);
  const int iTextures = screen.Device().GetNumTextures();
  pTaken.reset();
  EXPECT_EQ(screen.Device().GetNumTextures(), iTextures - 1) << "the taker's to destroy";
}

}  // namespace

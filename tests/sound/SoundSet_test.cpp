/*
 * Checks how a SoundSet reads its list file and how it picks the next sample to play. The loading
 * tests write small .sound files and compare the number of sounds or the fatal text. The playing
 * tests add samples directly and read back the index of the last one played, which starts at -1.
 */
#include "sound/SoundSet.h"

#include <gtest/gtest.h>

#include "base/Utils.h"
#include "sound/SoundDevice.h"
#include "sound/SoundFixtures.h"
#include "support/TestSupport.h"

namespace {

class SoundSetTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.wav", "b.wav", "c.wav"})
      WriteToneFile(folder.Path() / "Sounds" / name, FIXTURE_WAV, 44100, 1, 0.05, 440);
    // A fixed seed before each test, so that the random picks do not change from run to run.
    SeedRandom(1);
  }
  ScopedAudio audio;
  TempFolder folder;
  ScopedCurrentDirectory here{folder.Path()};
  SoundSet set;
};

TEST_F(SoundSetTest, ASetFileWithBlankLinesLoadsOnlyTheNamedFiles) {
  folder.Write("SoundSets/test.sound", "\r\nSounds\\a.wav\r\n\r\n\nSounds\\b.wav\n\r\n");
  set.LoadFromSoundSetFile("SoundSets\\test.sound");
  EXPECT_EQ(set.GetNumSounds(), 2);
}

TEST_F(SoundSetTest, NothingButTheLineEndIsTrimmed) {
  // The space before the second name stays part of the path, hence the two spaces in the expected
  // text and error code 2, as for a missing file.
  folder.Write("SoundSets/spaced.sound", "Sounds\\a.wav\r\n Sounds\\b.wav\r\n");
  const std::string text = CaptureFatal([&] { set.LoadFromSoundSetFile("SoundSets\\spaced.sound"); });
  EXPECT_EQ(text.rfind("TarnSound::LoadSound: error loading  Sounds\\b.wav (error code 2)", 0), 0u) << text;
}

TEST_F(SoundSetTest, AMissingSetFileIsReportedAtLoad) {
  const std::string text = CaptureFatal([&] { set.LoadFromSoundSetFile("SoundSets\\none.sound"); });
  EXPECT_EQ(text.rfind("TarnSound::LoadSound: error loading SoundSets\\none.sound (error code ", 0), 0u) << text;
}

TEST_F(SoundSetTest, AnEmptySetIsFatalWhenPlayed) {
  folder.Write("SoundSets/empty.sound", "\r\n\r\n");
  set.LoadFromSoundSetFile("SoundSets\\empty.sound");
  EXPECT_EQ(CaptureFatal([&] { set.PlayRandom(); }).rfind("Tried to play a SoundSet that had 0 sounds loaded.\n\n", 0),
            0u);
}

TEST_F(SoundSetTest, ASetOfOneAlwaysPlaysIt) {
  set.AddSound("Sounds\\a.wav");
  EXPECT_EQ(set.GetLastPlayed(), -1);
  for (int i = 0; i < 5; ++i) {
    set.PlayRandom();
    EXPECT_EQ(set.GetLastPlayed(), 0);
  }
}

TEST_F(SoundSetTest, ASetOfTwoAlternates) {
  set.AddSound("Sounds\\a.wav");
  set.AddSound("Sounds\\b.wav");
  // Played once before the loop because the index is still -1 here, and 1 - (-1) would ask for
  // index 2.
  set.PlayRandom();
  for (int i = 0; i < 20; ++i) {
    const int previous = set.GetLastPlayed();
    set.PlayRandom();
    EXPECT_EQ(set.GetLastPlayed(), 1 - previous);
  }
}

TEST_F(SoundSetTest, ALargerSetNeverRepeatsButReachesEverySample) {
  for (const char* name : {"Sounds\\a.wav", "Sounds\\b.wav", "Sounds\\c.wav"}) set.AddSound(name);
  int seen[3] = {0, 0, 0};
  int previous = -1;
  for (int i = 0; i < 60; ++i) {
    set.PlayRandom();
    EXPECT_NE(set.GetLastPlayed(), previous);
    previous = set.GetLastPlayed();
    ++seen[previous];
  }
  // A sample is missed only if all 60 plays alternate strictly between the other two.
  for (int count : seen) EXPECT_GT(count, 0);
}

}  // namespace

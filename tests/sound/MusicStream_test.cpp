#include "sound/MusicStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "sound/SoundDevice.h"
#include "sound/SoundFixtures.h"
#include "support/TestSupport.h"

namespace {

const char* const kPlayError = "There was an error playing a sound stream.  Are you sure this is a valid HSTREAM?";

class MusicStreamTest : public testing::Test {
 protected:
  void SetUp() override { WriteToneFile(folder.Path() / "Music" / "song.ogg", FIXTURE_OGG, 44100, 2, 3.0, 330); }
  ScopedAudio audio;
  TempFolder folder;
  ScopedCurrentDirectory here{folder.Path()};
  MusicStream music;
};

TEST_F(MusicStreamTest, WithNoStreamOnlyPlayIsFatal) {
  EXPECT_EQ(CaptureFatal([&] {
              music.Stop();
              music.Stop();
              music.Pause();
              music.Update(0.02f);
              music.SetPositionSeconds(5);
            }),
            "");
  EXPECT_EQ(music.GetLengthSeconds(), 0.0f);
  EXPECT_EQ(music.GetPositionSeconds(), 0.0f);
  EXPECT_EQ(CaptureFatal([&] { music.Play(); }).rfind(kPlayError, 0), 0u);
}

TEST_F(MusicStreamTest, StopThenPlayIsFatalBecauseTheStreamIsGone) {
  music.Load("Music\\song.ogg");
  EXPECT_FLOAT_EQ(music.GetLengthSeconds(), 3.0f);
  music.Play();
  music.Stop();
  EXPECT_EQ(music.GetLengthSeconds(), 0.0f);
  EXPECT_EQ(CaptureFatal([&] { music.Play(); }).rfind(kPlayError, 0), 0u);
}

TEST_F(MusicStreamTest, EveryLoadStopsAndFreesTheStreamItReplaces) {
  WriteToneFile(folder.Path() / "Music" / "short.ogg", FIXTURE_OGG, 44100, 2, 1.0, 440);
  const int before = AUDIO->GetNumStreams();
  music.Load("Music\\song.ogg");
  music.Play();
  music.Load("Music\\short.ogg");
  EXPECT_EQ(AUDIO->GetNumStreams(), before + 1);
  EXPECT_FLOAT_EQ(music.GetLengthSeconds(), 1.0f);
  music.LoadAt("Music\\song.ogg", 1.0f);
  EXPECT_EQ(AUDIO->GetNumStreams(), before + 1);
  music.Load("Music\\song.ogg", 1.5f, 0.0f);
  EXPECT_EQ(AUDIO->GetNumStreams(), before + 1);
  music.Stop();
  EXPECT_EQ(AUDIO->GetNumStreams(), before);
}

TEST_F(MusicStreamTest, PauseThenPlayResumesAndSetPositionChangesNothing) {
  music.Load("Music\\song.ogg");
  music.Play();
  const float played = WaitForPosition([&] { return music.GetPositionSeconds(); }, 0.2f);
  music.Pause();
  const float paused = music.GetPositionSeconds();
  EXPECT_GE(paused, played);
  music.SetPositionSeconds(0);
  music.SetPositionSeconds(2.5f);
  music.Update(1.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(music.GetPositionSeconds(), paused);
  music.Play();
  // Read at once: a play from the start would stand below the paused position, a position that
  // ran on through the pause above it.
  const float atResume = music.GetPositionSeconds();
  EXPECT_GE(atResume, paused) << "resumed where it paused, not from the start of a new play";
  EXPECT_LT(atResume, paused + 0.1f) << "resumed where it paused, not where the pause ended";
  const float resumed = WaitForPosition([&] { return music.GetPositionSeconds(); }, paused + 0.2f);
  EXPECT_GE(resumed, paused + 0.2f);
  EXPECT_LT(resumed, 3.0f);
}

TEST_F(MusicStreamTest, LoadingAgainAfterStopPlaysTheNewFile) {
  WriteToneFile(folder.Path() / "Music" / "other.wav", FIXTURE_WAV, 44100, 1, 1.0, 550);
  music.Load("Music\\song.ogg");
  music.Stop();
  music.Load("music\\OTHER.wav");
  EXPECT_FLOAT_EQ(music.GetLengthSeconds(), 1.0f);
  music.Play();
}

}  // namespace

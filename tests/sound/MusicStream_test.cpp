/*
 * Drives one MusicStream through loading, playing, pausing, stopping and failed loads, and checks
 * the lengths and positions it reports against the number of streams AUDIO holds. The fixture sets
 * up AUDIO, a temporary folder with a three-second song and the working directory, so the tests
 * can name files by relative game paths with backslashes. Fatal errors are caught as text by
 * CaptureFatal, where an empty string stands for none. The last test needs no device and asks
 * SoundDecoder directly whether files can be played.
 */
#include "sound/MusicStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "sound/SoundDecoder.h"
#include "sound/SoundDevice.h"
#include "sound/SoundFixtures.h"
#include "support/TestSupport.h"

namespace {

// Compared with rfind(text, 0) == 0, a starts-with test, so whatever follows this sentence in the
// fatal text does not matter.
const char* const kPlayError = "There was an error playing a sound stream.  Are you sure this is a valid HSTREAM?";

class MusicStreamTest : public testing::Test {
 protected:
  void SetUp() override { WriteToneFile(folder.Path() / "Music" / "song.ogg", FIXTURE_OGG, 44100, 2, 3.0, 330); }
  // The order counts: members are destroyed in reverse, so music goes while AUDIO still exists.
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
  // Stop gives the stream up and does not just halt it: the length drops from 3 to 0, and Play
  // then fails as if nothing had been loaded.
  music.Stop();
  EXPECT_EQ(music.GetLengthSeconds(), 0.0f);
  EXPECT_EQ(CaptureFatal([&] { music.Play(); }).rfind(kPlayError, 0), 0u);
}

TEST_F(MusicStreamTest, EveryLoadStopsAndFreesTheStreamItReplaces) {
  WriteToneFile(folder.Path() / "Music" / "short.ogg", FIXTURE_OGG, 44100, 2, 1.0, 440);
  // Counts are taken relative to this one: a replaced stream that was not freed would show as
  // before + 2.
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
  std::string sReason;
  EXPECT_TRUE(music.TryLoadAt("Music\\short.ogg", 0.5f, sReason)) << sReason;
  EXPECT_EQ(AUDIO->GetNumStreams(), before + 1);
  music.Stop();
  EXPECT_EQ(AUDIO->GetNumStreams(), before);
}

TEST_F(MusicStreamTest, PauseThenPlayResumesAndSetPositionChangesNothing) {
  music.Load("Music\\song.ogg");
  music.Play();
  // Playing to 0.2 s first makes the paused position differ clearly from a fresh start at 0.
  const float played = WaitForPosition([&] { return music.GetPositionSeconds(); }, 0.2f);
  music.Pause();
  const float paused = music.GetPositionSeconds();
  EXPECT_GE(paused, played);
  // One target lies below the paused position of about 0.2 s and one above it, so a seek in either
  // direction would show.
  music.SetPositionSeconds(0);
  music.SetPositionSeconds(2.5f);
  music.Update(1.0f);
  // Longer than the 0.1 s allowed after resuming: a position that ran on through the pause would
  // stand at least 0.25 s too high.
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
  // The path differs from the file on disk in letter case, and the length of 1 s instead of 3
  // shows which file was loaded.
  music.Load("music\\OTHER.wav");
  EXPECT_FLOAT_EQ(music.GetLengthSeconds(), 1.0f);
  music.Play();
}

}  // namespace

namespace {

// A player's music that cannot be played: no stream, the reason in words, nothing fatal; the
// good file still plays afterwards.
TEST_F(MusicStreamTest, TryLoadAtLeavesNoStreamAndGivesTheReasonForMusicThatCannotBePlayed) {
  folder.Write("Music/noise.ogg", std::string(5000, '\x3c'));
  folder.Write("Music/empty.mp3", "");
  for (const char* path : {"Music\\noise.ogg", "Music\\empty.mp3", "Music\\missing.ogg"}) {
    SCOPED_TRACE(path);
    std::string sReason;
    // Starts as true so that the false expected below must come from TryLoadAt itself.
    bool bLoaded = true;
    EXPECT_EQ(CaptureFatal([&] { bLoaded = music.TryLoadAt(path, 0, sReason); }), "");
    EXPECT_FALSE(bLoaded);
    EXPECT_EQ(sReason.rfind("error code ", 0), 0u) << sReason;
    // The prefix is 14 characters long with a one-digit code, so a longer reason has words after
    // it.
    EXPECT_GT(sReason.size(), std::string("error code 1: ").size()) << "words after the code";
    EXPECT_EQ(AUDIO->GetNumStreams(), 0);
    EXPECT_EQ(music.GetLengthSeconds(), 0.0f);
  }
  std::string sReason;
  ASSERT_TRUE(music.TryLoadAt("Music\\song.ogg", 1.0f, sReason)) << sReason;
  EXPECT_NEAR(music.GetLengthSeconds(), 3.0f, 0.05f);
  // Nothing has been played yet, so the position is the start that was asked for.
  EXPECT_NEAR(music.GetPositionSeconds(), 1.0f, 0.05f);
  music.Stop();
}

TEST(SoundDecoderCanDecode, TellsMusicThatCannotBePlayedWithTheReason) {
  TempFolder folder;
  WriteToneFile(folder.Path() / "tone.ogg", FIXTURE_OGG, 44100, 2, 0.5, 440);
  WriteToneFile(folder.Path() / "tone.wav", FIXTURE_WAV, 22050, 1, 0.5, 440);
  folder.Write("noise.ogg", std::string(5000, '\x3c'));
  folder.Write("empty.mp3", "");
  // The reasons are prefixes: noise.ogg and missing.ogg must give codes 1 and 2, while empty.mp3
  // may give another code.
  const struct {
    const char* name;
    bool bPlays;
    const char* reason;
  } cases[] = {
      {"tone.ogg", true, ""},
      {"tone.wav", true, ""},
      {"noise.ogg", false, "error code 1: "},
      {"empty.mp3", false, "error code "},
      {"missing.ogg", false, "error code 2: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string sReason;
    EXPECT_EQ(SoundDecoder::CanDecode((folder.Path() / c.name).string(), sReason), c.bPlays);
    EXPECT_EQ(sReason.rfind(c.reason, 0), 0u) << sReason;
  }
}

}  // namespace

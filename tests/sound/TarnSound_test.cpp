/*
 * Checks TarnSound through the AUDIO pointer: streams are loaded, played, paused and followed to
 * their end by position, samples are played and unloaded, and wrong handles, files or settings
 * must end in the expected fatal text. Handles tie the calls together: a load returns one, the
 * other calls take it, and after unloading it the queries give 0 while playing is fatal. Positions
 * are polled with WaitForPosition because playback advances on its own, outside the test's thread.
 * The last test builds its own TarnSound with a driver that does not exist.
 */
#include "sound/TarnSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "sound/SoundDevice.h"
#include "sound/SoundFixtures.h"
#include "support/TestSupport.h"

namespace {

class TarnSoundTest : public testing::Test {
 protected:
  // Each test gets a new AUDIO, so the absolute counts of samples and streams below start from
  // zero.
  ScopedAudio audio;
  TempFolder folder;
  ScopedCurrentDirectory here{folder.Path()};
};

struct LengthCase {
  const char* file;
  FixtureFormat format;
  int rate;
  int channels;
  // In seconds. Zero asks for the exact length; an MP3 may be off by one MPEG frame, 1152 / 44100
  // or about 0.026 s.
  float tolerance;
};

TEST_F(TarnSoundTest, StreamLengthComesFromTheDecoder) {
  const LengthCase cases[] = {{"tone.wav", FIXTURE_WAV, 44100, 2, 0.0f},
                              {"tone.ogg", FIXTURE_OGG, 22050, 1, 0.0f},
                              {"tone.mp3", FIXTURE_MP3, 44100, 2, 1152.0f / 44100}};
  for (const LengthCase& c : cases) {
    WriteToneFile(folder.Path() / "Music" / c.file, c.format, c.rate, c.channels, 2.0, 440);
    const HSTREAM stream = AUDIO->LoadStream(std::string("Music\\") + c.file);
    EXPECT_NE(stream, 0u);
    EXPECT_NEAR(AUDIO->GetStreamLengthSeconds(stream), 2.0f, c.tolerance) << c.file;
    EXPECT_EQ(AUDIO->GetStreamPositionSeconds(stream), 0.0f) << "not playing yet";
    // PlayStream has not been called, so reaching one second here shows that decoding begins with
    // the load.
    EXPECT_GE(WaitForPosition([stream] { return AUDIO->GetStreamBufferedSeconds(stream); }, 1.0f), 1.0f)
        << "a paused stream is decoded ahead until its buffer is full";
    AUDIO->UnloadStream(stream);
    // The handle is unknown from here on, and asking about it gives 0 instead of a fatal error.
    EXPECT_EQ(AUDIO->GetStreamLengthSeconds(stream), 0.0f);
    EXPECT_EQ(AUDIO->GetStreamBufferedSeconds(stream), 0.0f);
  }
}

TEST_F(TarnSoundTest, StreamPlaysPausesResumesAndEndsAtItsLength) {
  WriteToneFile(folder.Path() / "short.ogg", FIXTURE_OGG, 44100, 2, 0.5, 440);
  const HSTREAM stream = AUDIO->LoadStream("short.ogg");
  auto position = [stream] { return AUDIO->GetStreamPositionSeconds(stream); };
  AUDIO->PlayStream(stream);
  const float early = WaitForPosition(position, 0.1f);
  EXPECT_GE(early, 0.1f);
  AUDIO->PauseStream(stream);
  const float paused = position();
  EXPECT_GE(paused, early);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(position(), paused);
  AUDIO->PlayStream(stream);
  // Not an equality, since the device may already have moved on between the two calls.
  EXPECT_GE(position(), paused);
  // If the stream never got there, the wait would give up after 20 s and the comparison below
  // would fail.
  const float end = WaitForPosition(position, 0.5f);
  EXPECT_FLOAT_EQ(end, 0.5f);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_FLOAT_EQ(position(), 0.5f) << "at its end the stream stays where it stopped";
  // A stream that has reached its end keeps its handle, so it can still be paused and stopped.
  AUDIO->PauseStream(stream);
  AUDIO->StopStream(stream);
  AUDIO->UnloadStream(stream);
}

// A stream played twice as fast keeps the music's length and counts its position in seconds of
// music, up to that length.
TEST_F(TarnSoundTest, AStreamAtARateEndsAtItsLengthInSecondsOfMusic) {
  WriteToneFile(folder.Path() / "short.ogg", FIXTURE_OGG, 44100, 2, 0.6, 440);
  // At rate 2 the 0.6 s of music take about 0.3 s to play, yet length and position both count to
  // 0.6.
  const HSTREAM stream = AUDIO->LoadStream("short.ogg", 2.0f, 1.0f);
  auto position = [stream] { return AUDIO->GetStreamPositionSeconds(stream); };
  EXPECT_FLOAT_EQ(AUDIO->GetStreamLengthSeconds(stream), 0.6f);
  AUDIO->PlayStream(stream);
  // The position runs on smoothly between the device's callbacks up to the length, where it stops.
  const float end = WaitForPosition(position, AUDIO->GetStreamLengthSeconds(stream));
  // One device frame covers two frames of music at this rate, hence the tolerance of 2 / 44100 s.
  EXPECT_NEAR(end, 0.6f, 2.0f / 44100);
  EXPECT_LE(end, AUDIO->GetStreamLengthSeconds(stream));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(position(), end) << "at its end the stream stays where it stopped";
  AUDIO->UnloadStream(stream);
}

// A stream loaded part-way counts its position from the file's start, and one loaded past the
// end stands at its end; an unknown handle's fade does nothing.
TEST_F(TarnSoundTest, AStreamLoadedPartWayStartsThereAndEndsAtTheFilesLength) {
  WriteToneFile(folder.Path() / "song.ogg", FIXTURE_OGG, 44100, 2, 1.0, 440);
  const HSTREAM stream = AUDIO->LoadStreamAt("song.ogg", 1.0f, 0.0f, 0.7f);
  auto position = [stream] { return AUDIO->GetStreamPositionSeconds(stream); };
  EXPECT_FLOAT_EQ(AUDIO->GetStreamLengthSeconds(stream), 1.0f);
  // The start is met to within one frame, before anything has played.
  EXPECT_NEAR(position(), 0.7f, 1.0f / 44100);
  // Fading before the play must disturb neither the position nor the end.
  AUDIO->FadeStream(stream, 0.5f, 0.1f);
  AUDIO->PlayStream(stream);
  EXPECT_GE(position(), 0.7f);
  const float end = WaitForPosition(position, 1.0f);
  EXPECT_FLOAT_EQ(end, 1.0f) << "0.3 s played from 0.7 s";
  AUDIO->UnloadStream(stream);
  // A start of 5 s in a file of 1 s is held to the file's end, so the position reads 1.
  const HSTREAM past = AUDIO->LoadStreamAt("song.ogg", 1.0f, 0.0f, 5.0f);
  EXPECT_FLOAT_EQ(AUDIO->GetStreamPositionSeconds(past), 1.0f);
  AUDIO->UnloadStream(past);
  // Unloaded just above, past now serves as the unknown handle.
  AUDIO->FadeStream(past, 0.0f, 1.0f);
}

TEST_F(TarnSoundTest, SamplesPlayAnyNumberOfTimesAndUnloadWhilePlaying) {
  WriteToneFile(folder.Path() / "Sounds" / "beep.mp3", FIXTURE_MP3, 22050, 1, 0.3, 880);
  const HSAMPLE a = AUDIO->LoadSound("Sounds\\beep.mp3");
  // The same file under other letter case is loaded again as a sample of its own: two handles,
  // count 2.
  const HSAMPLE b = AUDIO->LoadSound("sounds\\BEEP.mp3");
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(AUDIO->GetNumSamples(), 2);
  // Nothing waits between these calls, so a new play does not depend on the one before having
  // finished.
  for (int i = 0; i < 100; ++i) AUDIO->PlaySound(a);
  AUDIO->PlaySound(b);
  AUDIO->UnloadSound(a);
  // A second unload of the same handle is ignored: the count falls from 2 to 1 and not further,
  // and b can still be played.
  AUDIO->UnloadSound(a);
  EXPECT_EQ(AUDIO->GetNumSamples(), 1);
  EXPECT_NE(CaptureFatal([a] { AUDIO->PlaySound(a); }), "");
  AUDIO->PlaySound(b);
  EXPECT_EQ(AUDIO->GetNumStreams(), 0) << "samples are no streams";
}

TEST_F(TarnSoundTest, FailuresAreFatalWithTheGamesTexts) {
  folder.Write("Sounds/broken.mp3", "no sound in here");
  // Each text is the start of the expected message. The first one runs on to the source file name
  // and an open bracket, leaving out the line number so that edits there do not break the test.
  // The last two name a missing file on purpose: getting the rate and pitch message instead of
  // error code 2 shows that these values are checked before the file is opened.
  const struct {
    std::function<void()> action;
    const char* text;
  } cases[] = {
      {[] { AUDIO->LoadSound("Sounds\\missing.wav"); },
       "TarnSound::LoadSound: error loading Sounds\\missing.wav (error code 2)\n\nTarnSound.cpp("},
      {[] { AUDIO->LoadStream("Sounds\\broken.mp3"); },
       "TarnSound::LoadSound: error loading Sounds\\broken.mp3 (error code "},
      {[] { AUDIO->PlaySound(0); },
       "There was an error playing a sound sample.  Are you sure this is a valid HSAMPLE?\n\n"},
      {[] { AUDIO->PlayStream(12345); },
       "There was an error playing a sound stream.  Are you sure this is a valid HSTREAM?\n\n"},
      {[] { AUDIO->PauseStream(12345); },
       "There was an error pausing a sound stream.  Are you sure this is a valid HSTREAM?\n\n"},
      {[] { AUDIO->StopStream(0); },
       "There was an error stopping a sound stream.  Are you sure this is a valid HSTREAM?\n\n"},
      {[] { AUDIO->LoadStream("Sounds\\missing.wav", 0.0f, 0.0f); },
       "TarnSound::LoadStream: cannot play Sounds\\missing.wav at rate 0 and pitch 0\n\n"},
      {[] { AUDIO->LoadStream("Sounds\\missing.wav", 1.0f, NAN); },
       "TarnSound::LoadStream: cannot play Sounds\\missing.wav at rate 1 and pitch nan\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(CaptureFatal(c.action).rfind(c.text, 0), 0u) << c.text;
}

TEST_F(TarnSoundTest, HandlesAreNeverReusedAcrossKinds) {
  WriteToneFile(folder.Path() / "a.wav", FIXTURE_WAV, 44100, 1, 0.05, 440);
  // Both handles come from the same file, so only the kind of load can tell them apart. With
  // distinct numbers, a handle passed to the wrong kind of call is reported and does not play
  // something else.
  const HSAMPLE sample = AUDIO->LoadSound("a.wav");
  const HSTREAM stream = AUDIO->LoadStream("a.wav");
  EXPECT_NE(sample, stream);
  EXPECT_NE(CaptureFatal([sample] { AUDIO->PlayStream(sample); }), "");
  EXPECT_NE(CaptureFatal([stream] { AUDIO->PlaySound(stream); }), "");
  EXPECT_EQ(AUDIO->GetStreamPositionSeconds(sample), 0.0f);
}

TEST(TarnSoundDevice, NoOutputDeviceIsFatal) {
  // Copied into strings at once, because the pointer from getenv may not survive the setenv and
  // unsetenv calls below.
  const std::string driver = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
  const std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  unsetenv("DISPLAY");  // the sound-card box cannot show, so nothing waits for a click
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // A local object, so the AUDIO pointer is not touched.
  const std::string text = CaptureFatal([] { TarnSound sound; });
  // Put back before the checks, so later tests find their driver again whatever the outcome here.
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  EXPECT_EQ(text.rfind("The sound device could not be opened. (", 0), 0u) << text;
  // The reason in brackets is left open; only its closing bracket, the blank line and the source
  // position after it are fixed.
  EXPECT_NE(text.find(")\n\nTarnSound.cpp("), std::string::npos) << text;
}

}  // namespace

// The menu sounds, the title call and the announcer's sound sets ("Sounds", "SoundSets").
// Menu effects are synthesised chimes and blips; the announcer speaks through espeak-ng with a
// bright, wide-ranging voice, several different lines per set so that repeats sound varied.
#include <espeak-ng/speak_lib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Generator.h"
#include "Synth.h"

namespace {

const int kRate = 44100;

// A bell-like tone: a sine with two soft overtones and an exponential decay.
void AddBell(AudioBuffer& buffer, double start, double frequency, double length, float level) {
  const int64_t first = static_cast<int64_t>(start * kRate);
  const int64_t count = static_cast<int64_t>(length * kRate);
  for (int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::min(1.0, t / 0.004);
    const double envelope = attack * std::exp(-t * 6.0 / length);
    const double w = 2 * M_PI * frequency * t;
    const float v =
        static_cast<float>(level * envelope * (std::sin(w) + 0.35 * std::sin(2 * w) + 0.12 * std::sin(3.01 * w)));
    buffer.Add(first + i, 0, v);
    buffer.Add(first + i + 300, 1, v * 0.9f);  // a few milliseconds apart: a wider picture
  }
}

// A falling, filtered sawtooth over a low boom and a burst of noise: the failure sting.
AudioBuffer FailedSting() {
  AudioBuffer buffer(kRate, 2, 2.2);
  Noise noise(7);
  LowPass filter(3000, kRate);
  double phase = 0;
  for (int64_t i = 0; i < buffer.Frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double frequency = 220.0 * std::pow(0.25, t / 2.0);
    const double step = frequency / kRate;
    phase += step;
    if (phase >= 1) phase -= 1;
    filter.SetCutoff(3000.0 * std::exp(-t * 1.5) + 150.0, kRate);
    const float saw = filter.Process(Saw(phase, step)) * static_cast<float>(std::exp(-t * 1.2));
    const float boom = static_cast<float>(std::sin(2 * M_PI * 55.0 * t * (1.0 - 0.2 * t)) * std::exp(-t * 2.5));
    const float hiss = noise.Next() * static_cast<float>(0.3 * std::exp(-t * 8.0));
    buffer.Add(i, 0, saw + boom + hiss);
    buffer.Add(i, 1, saw * 0.9f + boom + hiss * 0.8f);
  }
  buffer.Normalise(0.8f);
  return buffer;
}

AudioBuffer Chime(const std::vector<double>& notes, double spacing, double length) {
  AudioBuffer buffer(kRate, 2, spacing * static_cast<double>(notes.size()) + length);
  for (size_t i = 0; i < notes.size(); ++i)
    AddBell(buffer, spacing * static_cast<double>(i), NoteFrequency(notes[i]), length, 0.5f);
  buffer.Normalise(0.7f);
  return buffer;
}

// A short plucked blip for cursor moves.
AudioBuffer Blip(double note) {
  AudioBuffer buffer(kRate, 2, 0.12);
  const double frequency = NoteFrequency(note);
  for (int64_t i = 0; i < buffer.Frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double w = 2 * M_PI * frequency * t * (1.0 + 0.5 * std::exp(-t * 60.0));
    const float v = static_cast<float>(std::sin(w) * std::exp(-t * 35.0) * std::min(1.0, t / 0.002));
    buffer.Add(i, 0, v);
    buffer.Add(i, 1, v);
  }
  buffer.Normalise(0.6f);
  return buffer;
}

// The timing screen's click track: after a second of silence a click on every beat at 120 BPM,
// every fourth higher, each starting at full level on its very frame so that the screen can
// take the beats' times as exact.
AudioBuffer ClickTrack() {
  const double kFirst = 1.0, kBeat = 0.5;
  const int kClicks = 72;
  AudioBuffer buffer(kRate, 2, kFirst + kBeat * kClicks);
  for (int k = 0; k < kClicks; ++k) {
    const int64_t first = static_cast<int64_t>(std::llround((kFirst + kBeat * k) * kRate));
    const double frequency = k % 4 == 0 ? 2000.0 : 1500.0;
    for (int64_t i = 0; i < kRate / 20; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const float v = static_cast<float>(0.8 * std::cos(2 * M_PI * frequency * t) * std::exp(-t * 90.0));
      buffer.Add(first + i, 0, v);
      buffer.Add(first + i, 1, v);
    }
  }
  return buffer;
}

// Speech, collected from espeak-ng's synchronous callback.
std::vector<short> g_Speech;

int CollectSpeech(short* samples, int count, espeak_EVENT* events) {
  (void)events;
  if (samples != nullptr) g_Speech.insert(g_Speech.end(), samples, samples + count);
  return 0;
}

class Announcer {
 public:
  Announcer() {
    m_iRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (m_iRate <= 0) {
      fprintf(stderr, "assetgen: espeak-ng could not start\n");
      exit(1);
    }
    espeak_SetSynthCallback(&CollectSpeech);
  }
  ~Announcer() { espeak_Terminate(); }

  // Speaks the line in the given voice variant; pitch and range 0..100, rate in words a minute.
  AudioBuffer Speak(const std::string& text, const char* voice, int pitch, int range, int rate) {
    espeak_SetVoiceByName(voice);
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakPITCH, pitch, 0);
    espeak_SetParameter(espeakRANGE, range, 0);
    g_Speech.clear();
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    // A little slap-back echo gives the voice a stage around it.
    const int delay = m_iRate * 9 / 100;
    AudioBuffer buffer(m_iRate, 1, static_cast<double>(g_Speech.size() + 2 * delay) / m_iRate);
    for (size_t i = 0; i < g_Speech.size(); ++i) {
      const float v = g_Speech[i] / 32768.0f;
      buffer.Add(static_cast<int64_t>(i), 0, v);
      buffer.Add(static_cast<int64_t>(i) + delay, 0, v * 0.25f);
      buffer.Add(static_cast<int64_t>(i) + 2 * delay, 0, v * 0.08f);
    }
    buffer.Normalise(0.85f);
    return buffer;
  }

 private:
  int m_iRate = 22050;
};

struct VoiceLine {
  const char* text;
  const char* voice;
  int pitch;
  int range;
  int rate;
};

struct VoiceSet {
  const char* name;  // the set file and the stem of its sound files
  std::vector<VoiceLine> lines;
};

// "ready" plays with the Ready word in gameplay and again on the results screen.
const std::vector<VoiceSet> kVoiceSets = {
    {"result",
     {{"Get ready!", "en-us+m3", 62, 95, 170},
      {"Are you ready?", "en-us+m3", 58, 99, 165},
      {"Ready? Here it comes!", "en-us+m3", 66, 90, 180}}},
    {"encouragement",
     {{"Here we go!", "en-us+m3", 64, 99, 175},
      {"Let's dance!", "en-us+m3", 68, 95, 170},
      {"Go for it!", "en-us+m3", 60, 99, 180},
      {"Show me your moves!", "en-us+m3", 64, 90, 180}}},
    {"good",
     {{"Yeah!", "en-us+m3", 70, 99, 160},
      {"You're on fire!", "en-us+m3", 66, 99, 180},
      {"Keep it up!", "en-us+m3", 62, 95, 175},
      {"Awesome!", "en-us+m3", 68, 99, 165},
      {"Great moves!", "en-us+m3", 64, 95, 170}}},
    {"bad",
     {{"Oh no!", "en-us+m3", 56, 99, 160},
      {"Come on, you can do it!", "en-us+m3", 60, 90, 180},
      {"Watch your step!", "en-us+m3", 58, 95, 175}}},
    {"cleared",
     {{"Stage cleared! Well done!", "en-us+m3", 64, 99, 170},
      {"You did it!", "en-us+m3", 68, 99, 165},
      {"Cleared! What a dancer!", "en-us+m3", 66, 95, 175}}},
    {"failed",
     {{"Failed! Try again!", "en-us+m3", 54, 90, 165},
      {"Oh no, game over!", "en-us+m3", 56, 95, 160},
      {"Don't give up!", "en-us+m3", 60, 95, 170}}},
    {"song comment",
     {{"Great choice!", "en-us+m3", 66, 99, 170},
      {"I love this one!", "en-us+m3", 68, 99, 170},
      {"Good pick!", "en-us+m3", 62, 95, 175},
      {"Let's rock!", "en-us+m3", 64, 99, 170}}},
};

// A mine going off: a short crack of noise over a low thump falling in pitch.
AudioBuffer MineBlast() {
  AudioBuffer buffer(kRate, 2, 0.6);
  Noise noise(11);
  LowPass filter(6000, kRate);
  for (int64_t i = 0; i < buffer.Frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    filter.SetCutoff(6000.0 * std::exp(-t * 9.0) + 200.0, kRate);
    const float crack = filter.Process(noise.Next()) * static_cast<float>(std::min(1.0, t / 0.002) * std::exp(-t * 10.0));
    const float thump = static_cast<float>(std::sin(2 * M_PI * 90.0 * t * (1.0 - 0.6 * t)) * std::exp(-t * 7.0));
    buffer.Add(i, 0, crack + thump);
    buffer.Add(i, 1, crack * 0.9f + thump);
  }
  buffer.Normalise(0.8f);
  return buffer;
}

void WriteSoundSetFile(const std::filesystem::path& gameDir, const std::string& name,
                       const std::vector<std::string>& soundPaths) {
  std::ofstream out(PrepareOutput(gameDir, "SoundSets/" + name + ".sound"), std::ios::binary);
  for (const std::string& path : soundPaths) out << path << "\r\n";
}

std::filesystem::path SoundFile(const std::filesystem::path& gameDir, const std::string& relative) {
  return PrepareOutput(gameDir, "Sounds/" + relative);
}

void GenerateSounds(const std::filesystem::path& gameDir) {
  WriteAudioFile(SoundFile(gameDir, "next.mp3"), Chime({84, 91}, 0.07, 0.35), AUDIO_FILE_MP3);
  WriteAudioFile(SoundFile(gameDir, "back.mp3"), Chime({79, 72}, 0.07, 0.35), AUDIO_FILE_MP3);
  WriteAudioFile(SoundFile(gameDir, "change.mp3"), Blip(88), AUDIO_FILE_MP3);
  WriteAudioFile(SoundFile(gameDir, "change 2.mp3"), Blip(91), AUDIO_FILE_MP3);
  WriteAudioFile(SoundFile(gameDir, "change 3.mp3"), Blip(86), AUDIO_FILE_MP3);
  WriteSoundSetFile(gameDir, "change", {"Sounds\\change.mp3", "Sounds\\change 2.mp3", "Sounds\\change 3.mp3"});
  WriteAudioFile(SoundFile(gameDir, "select 1.mp3"), Chime({72, 76, 79, 84}, 0.05, 0.6), AUDIO_FILE_MP3);
  WriteAudioFile(SoundFile(gameDir, "select 2.mp3"), Chime({74, 78, 81, 86}, 0.05, 0.6), AUDIO_FILE_MP3);
  WriteSoundSetFile(gameDir, "select", {"Sounds\\select 1.mp3", "Sounds\\select 2.mp3"});
  WriteAudioFile(SoundFile(gameDir, "Failed Close.mp3"), FailedSting(), AUDIO_FILE_MP3);
  WriteAudioFile(SoundFile(gameDir, "Mine.ogg"), MineBlast(), AUDIO_FILE_OGG);  // OGG: no decoder delay
  // OGG, not MP3: an MP3 decoder's start delay would move every click.
  WriteAudioFile(SoundFile(gameDir, "Calibration clicks.ogg"), ClickTrack(), AUDIO_FILE_OGG);

  Announcer announcer;
  WriteAudioFile(SoundFile(gameDir, "Title Call.mp3"), announcer.Speak("Kobaltrix!", "en-us+m3", 60, 99, 140),
                 AUDIO_FILE_MP3);
  for (const VoiceSet& set : kVoiceSets) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < set.lines.size(); ++i) {
      const VoiceLine& line = set.lines[i];
      const std::string name = std::string(set.name) + " " + std::to_string(i + 1) + ".mp3";
      WriteAudioFile(SoundFile(gameDir, "Announcer/" + name),
                     announcer.Speak(line.text, line.voice, line.pitch, line.range, line.rate), AUDIO_FILE_MP3);
      paths.push_back("Sounds\\Announcer\\" + name);
    }
    WriteSoundSetFile(gameDir, set.name, paths);
  }
}

}  // namespace

REGISTER_GENERATOR("sounds", GenerateSounds);

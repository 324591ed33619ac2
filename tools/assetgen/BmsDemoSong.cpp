// The BMS demo song "Neon Circuit Panels" in "BMSs/Kobaltrix Demo/Neon Circuit Panels/": three
// BMS files (a basic and a maniac four-panel pattern, a six-panel pattern) on the "Neon Circuit"
// demo music, with a banner and a background picture that the library scan tells apart by size.
//
// Timing: the music (128 BPM, its beat 0 at 0.250 s, 52 bars) lies on the chart from beat 4 on.
// The chart opens at "#BPM 120"; channel 01 starts the music at beat 3.5 (1.75 s into the chart)
// and channel 03 switches to 128 BPM at beat 4, half a beat at 120 BPM (0.25 s) later, which is
// exactly the music's lead-in. So music bar b is chart measure b + 1.
//
// The music is made by the "music" generator for the DWI demo songs; this generator runs after it
// (generators run in name order) and copies it in, since a BMS song plays only files of its own
// folder.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Drawing.h"
#include "Generator.h"
#include "GlyphArt.h"
#include "Picture.h"

namespace {

using namespace drawing;
using glyphart::Face;
using glyphart::TextLine;

const char* const kSongFolder = "BMSs/Kobaltrix Demo/Neon Circuit Panels";
const char* const kMusicSource = "DWIs/Kobaltrix Demo/Neon Circuit/Neon Circuit.ogg";
const char* const kMusicName = "Neon Circuit.ogg";

constexpr int kRowsPerMeasure = 32;
constexpr int kMusicBars = 52;

// Pad 1 channels by column.
enum Channel { LEFT = 11, UPLEFT = 12, DOWN = 13, UP = 14, UPRIGHT = 15, RIGHT = 16 };

// The notes of one pattern: per channel, the chart rows that hold a note.
class Chart {
 public:
  // A tap at a chart beat (whole rows only).
  void Tap(Channel channel, double beat) { m_Rows[channel][Row(beat)] = true; }
  // A hold: the column filled on every row from the first beat to the last.
  void Hold(Channel channel, double firstBeat, double lastBeat) {
    for (int row = Row(firstBeat); row <= Row(lastBeat); ++row) m_Rows[channel][row] = true;
  }
  // The channel lines, measure by measure, each with the fewest pairs that place its notes.
  std::string Lines() const {
    std::string text;
    const int lastMeasure = kMusicBars + 1;
    for (int measure = 1; measure <= lastMeasure; ++measure) {
      for (const auto& [channel, rows] : m_Rows) {
        int step = kRowsPerMeasure;  // rows per pair
        bool bAny = false;
        for (int r = 0; r < kRowsPerMeasure; ++r) {
          if (!rows.count(measure * kRowsPerMeasure + r)) continue;
          bAny = true;
          while (r % step != 0) step /= 2;
        }
        if (!bAny) continue;
        char key[16];
        snprintf(key, sizeof key, "#%03d%02d:", measure, channel);
        text += key;
        for (int r = 0; r < kRowsPerMeasure; r += step) text += rows.count(measure * kRowsPerMeasure + r) ? "01" : "00";
        text += "\r\n";
      }
    }
    return text;
  }

 private:
  static int Row(double beat) { return static_cast<int>(std::lround(beat * 8)); }
  std::map<int, std::map<int, bool>> m_Rows;
};

// The chart beat of a music bar's beat.
double Beat(int bar, double beatInBar) { return 4.0 + bar * 4.0 + beatInBar; }

// The music's sections (bars): a build of kicks, grooves, two lead parts, a break of pads.
bool IsBuild(int bar) { return bar < 4; }
bool IsBreak(int bar) { return bar >= 24 && bar < 28; }
bool IsLead(int bar) { return (bar >= 12 && bar < 24) || (bar >= 32 && bar < 48); }
bool IsLast(int bar) { return bar == kMusicBars - 1; }

// Quarter notes on the kicks, holds over the break's pads, a jump at the end.
Chart Basic() {
  const Channel walk[] = {LEFT, DOWN, UP, RIGHT, UP, DOWN};
  Chart chart;
  int step = 0;
  for (int bar = 0; bar < kMusicBars; ++bar) {
    if (IsLast(bar)) {
      chart.Tap(LEFT, Beat(bar, 0));
      chart.Tap(RIGHT, Beat(bar, 0));
    } else if (IsBreak(bar)) {
      chart.Hold(bar % 2 ? RIGHT : LEFT, Beat(bar, 0), Beat(bar, 3));
    } else if (IsBuild(bar)) {
      chart.Tap(walk[step++ % 6], Beat(bar, 0));
      chart.Tap(walk[step++ % 6], Beat(bar, 2));
    } else {
      for (int q = 0; q < 4; ++q) chart.Tap(walk[step++ % 6], Beat(bar, q));
    }
  }
  return chart;
}

// Eighth notes in the grooves, sixteenth runs in the lead, jumps on the crashes, holds with taps
// over them in the break and a sixteenth roll into the drop.
Chart Maniac() {
  const Channel walk[] = {LEFT, DOWN, RIGHT, UP, LEFT, UP, RIGHT, DOWN};
  const Channel run[] = {LEFT, DOWN, UP, RIGHT, UP, DOWN};
  Chart chart;
  int step = 0;
  for (int bar = 0; bar < kMusicBars; ++bar) {
    if (IsLast(bar)) {
      chart.Tap(UP, Beat(bar, 0));
      chart.Tap(DOWN, Beat(bar, 0));
      continue;
    }
    if (IsBreak(bar)) {
      const Channel held = bar % 2 ? RIGHT : LEFT;
      chart.Hold(held, Beat(bar, 0), Beat(bar, 3.5));
      for (int e = 1; e < 8; e += 2) chart.Tap(e % 4 == 1 ? DOWN : UP, Beat(bar, e * 0.5));
      if (bar == 27)
        for (int s = 0; s < 8; ++s) chart.Tap(s % 2 ? UP : DOWN, Beat(bar, 2 + s * 0.25));
      continue;
    }
    if (bar % 8 == 0 && !IsBuild(bar)) {
      chart.Tap(LEFT, Beat(bar, 0));
      chart.Tap(RIGHT, Beat(bar, 0));
    } else {
      chart.Tap(walk[step++ % 8], Beat(bar, 0));
    }
    if (IsBuild(bar)) {
      for (int q = 1; q < 4; ++q) chart.Tap(walk[step++ % 8], Beat(bar, q));
    } else if (IsLead(bar) && bar % 2 == 1) {
      for (int s = 2; s < 16; ++s) chart.Tap(run[(step + s) % 6], Beat(bar, s * 0.25));
      step += 2;
    } else {
      for (int e = 1; e < 8; ++e) chart.Tap(walk[step++ % 8], Beat(bar, e * 0.5));
    }
  }
  return chart;
}

// Six panels: the diagonals on the claps, eighth-note swings between them in the lead, holds on
// the diagonals through the break.
Chart SixPanels() {
  const Channel walk[] = {LEFT, UPLEFT, DOWN, UPRIGHT, RIGHT, UP, DOWN, UP};
  Chart chart;
  int step = 0;
  for (int bar = 0; bar < kMusicBars; ++bar) {
    if (IsLast(bar)) {
      chart.Tap(UPLEFT, Beat(bar, 0));
      chart.Tap(UPRIGHT, Beat(bar, 0));
    } else if (IsBreak(bar)) {
      chart.Hold(bar % 2 ? UPRIGHT : UPLEFT, Beat(bar, 0), Beat(bar, 3));
      chart.Tap(DOWN, Beat(bar, 2));
    } else if (IsBuild(bar)) {
      chart.Tap(bar % 2 ? RIGHT : LEFT, Beat(bar, 0));
      chart.Tap(DOWN, Beat(bar, 2));
    } else {
      for (int q = 0; q < 4; ++q) {
        chart.Tap(q % 2 ? (q == 1 ? UPLEFT : UPRIGHT) : walk[step++ % 8], Beat(bar, q));
        if (IsLead(bar)) chart.Tap(walk[step++ % 8], Beat(bar, q + 0.5));
      }
    }
  }
  return chart;
}

// The header every file of the song shares, with the pattern's title part and level.
std::string Header(const char* description, int level) {
  char text[512];
  snprintf(text, sizeof text,
           "#PLAYER 1\r\n#GENRE Kobaltrix Demo\r\n#TITLE Neon Circuit Panels <%s>\r\n"
           "#ARTIST Kobaltrix\r\n#BPM 120\r\n#PLAYLEVEL %d\r\n#WAV99 %s\r\n\r\n"
           "#00001:0000000000000001\r\n#00103:80\r\n\r\n",
           description, level, kMusicName);
  return text;
}

// Circuit traces with glowing nodes across the picture, in the shared palette.
void DrawCircuit(cairo_t* cr, int width, int height, int traces, double lineWidth) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < traces; ++i) {
    const double y = height * (i + 0.5) / traces;
    const double bend = width * (0.2 + 0.6 * std::fmod(i * 0.618034, 1.0));
    const double rise = (i % 2 ? -1 : 1) * height * 0.6 / traces;
    cairo_move_to(cr, -10, y);
    cairo_line_to(cr, bend, y);
    cairo_line_to(cr, bend + std::fabs(rise), y + rise);
    cairo_line_to(cr, width + 10, y + rise);
    SetColor(cr, i % 3 ? kCobaltLight : kIce, 0.55);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
    cairo_arc(cr, bend, y, lineWidth * 2.2, 0, 2 * M_PI);
    SetColor(cr, kIce, 0.9);
    cairo_fill(cr);
  }
}

// Text centred on x at the baseline y, with a soft glow behind it.
void DrawTitle(cairo_t* cr, const Face& face, const char* text, double size, double x, double y) {
  TextLine line(face, size, text);
  line.CentreOn(x, y);
  SoftLayer(cr, static_cast<int>(size * 0.18), 0.9, [&](cairo_t* glow) {
    line.AppendPath(glow);
    SetColor(glow, kCobaltLight);
    cairo_set_line_width(glow, size * 0.12);
    cairo_stroke_preserve(glow);
    cairo_fill(glow);
  });
  line.AppendPath(cr);
  SetColor(cr, kIce);
  cairo_fill(cr);
}

void DrawPicture(const std::filesystem::path& gameDir, const std::string& relative, int width, int height, int traces,
                 double titleSize) {
  Picture picture(width, height);
  cairo_t* cr = picture.Context();
  SetLinearGradient(cr, 0, 0, width, height, {{0.0, kNavy}, {1.0, Mix(kNavy, kCobalt, 0.6)}});
  cairo_paint(cr);
  DrawCircuit(cr, width, height, traces, height / 160.0 + 1.0);
  const Face face("DejaVuSans-Bold.ttf");
  DrawTitle(cr, face, "NEON CIRCUIT", titleSize, width / 2.0, height * 0.52);
  DrawTitle(cr, face, "PANELS", titleSize * 0.55, width / 2.0, height * 0.52 + titleSize);
  picture.Save(gameDir, relative);
}

void GenerateBmsDemoSong(const std::filesystem::path& gameDir) {
  auto output = [&gameDir](const std::string& name) {
    return PrepareOutput(gameDir, std::string(kSongFolder) + "/" + name);
  };
  WriteBytes(output("neon circuit basic.bms"), Header("basic", 3) + Basic().Lines());
  WriteBytes(output("neon circuit maniac.bms"), Header("maniac", 8) + Maniac().Lines());
  WriteBytes(output("neon circuit 6panels.bms"), Header("6panels another", 5) + SixPanels().Lines());

  DrawPicture(gameDir, std::string(kSongFolder) + "/banner.png", 256, 80, 5, 26);
  DrawPicture(gameDir, std::string(kSongFolder) + "/background.png", 640, 480, 14, 64);

  std::error_code error;
  if (std::filesystem::exists(gameDir / kMusicSource))
    std::filesystem::copy_file(gameDir / kMusicSource, output(kMusicName),
                               std::filesystem::copy_options::overwrite_existing, error);
  else
    printf("assetgen: %s not generated yet; the BMS demo song has no music\n", kMusicSource);
}

}  // namespace

REGISTER_GENERATOR("songs bms", GenerateBmsDemoSong);

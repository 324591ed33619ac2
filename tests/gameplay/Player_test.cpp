// The note field as drawn: the player is built on the generated pictures of the program folder
// (read only) and drawn on the recording device; arrows are found by their picture.
#include "gameplay/Player.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/TarnTexture.h"
#include "song/TimingData.h"
#include "graphics/TarnTextureManager.h"
#include "support/RecordingScreen.h"
#include "support/ScreenHarness.h"
#include "support/TestSupport.h"

namespace {

constexpr float W = 0.5f;
constexpr float DT = 0.02f;

// One recorded quad reduced to its centre, colour and texture row, which is enough to tell where
// an arrow stands and which frame it shows.
struct Drawn {
  float x, y;
  uint32_t color;  // top-left vertex, 0xAARRGGBB
  float v;         // top-left texture coordinate
};

class PlayerTest : public testing::Test {
 protected:
  // The main passes drawn with a picture (not its shadow or glow), in drawing order.
  std::vector<Drawn> Find(const char* sTexture) {
    // The texture is loaded only to learn its handle and unloaded at once. The handle is then
    // compared with the recorded strips, not drawn with.
    TarnTexture* pTexture = TEXTURES->LoadTexture(sTexture);
    const TextureHandle handle = pTexture->GetD3DTexture();
    TEXTURES->UnloadTexture(sTexture);
    std::vector<Drawn> found;
    for (const RecordedStrip& strip : m_Screen.Device().GetStrips()) {
      if (strip.texture != handle || strip.stageMode != STAGE_MODULATE) continue;
      // Averaging the four corners gives the centre however the arrow is rotated. A 64 pixel quad
      // with corners at 191.5 and 255.5 averages 223.5, and the starting 0.5 makes it 224.
      float x = 0.5f, y = 0.5f;  // undo the half-pixel texel shift
      for (const Vertex& vertex : strip.vertices) {
        x += vertex.x / 4;
        y += vertex.y / 4;
      }
      found.push_back({x, y, strip.vertices[1].color, strip.vertices[1].v});
    }
    return found;
  }
  std::vector<Drawn> Bodies() { return Find("Textures\\Color Arrow - color part.png"); }
  std::vector<Drawn> Targets() { return Find("Textures\\Gray Arrow 1x2.png"); }

  // A player on a pattern, updated once at the beat and drawn; it lives until the next one.
  Player* Play(const Steps& steps, float fBeat, PlayerOptions options = {}, float fFieldX = 320) {
    // The old player is destroyed before the new one is built. Assigning alone would construct the
    // second while the first still existed.
    m_pPlayer.reset();
    m_pPlayer = std::make_unique<Player>(options, 0);
    m_pPlayer->Load(steps, true, false);
    m_pPlayer->SetX(fFieldX);
    m_pPlayer->Update(DT, fBeat, W);
    Redraw(*m_pPlayer);
    return m_pPlayer.get();
  }
  void Redraw(Player& player) {
    // The device accumulates strips, so without the clearing Find would also return arrows from
    // earlier draws.
    m_Screen.Device().ClearStrips();
    player.Draw();
  }

  // Order matters: the texture paths are relative, so the directory is set before the screen
  // exists. Destruction runs in reverse, so the player goes while the screen and directory are
  // still in place.
  ScopedCurrentDirectory m_InGame{KOBALTRIX_GAME_DIR};
  ScopedRecordingScreen m_Screen;
  std::unique_ptr<Player> m_pPlayer;
};

// Taps at beats.
std::unique_ptr<Steps> Taps(std::initializer_list<std::pair<float, uint32_t>> taps) {
  auto steps = std::make_unique<Steps>();
  // Bits name columns: with the field at 320 and no turn, 1 lies at x 224, 4 at 288, 8 at 352 and
  // 32 at 416. Several bits in one entry make a jump.
  for (auto [fBeat, bits] : taps) steps->m_TapRows.Add(BeatToRow(fBeat), bits);
  return steps;
}

uint32_t Alpha(uint32_t color) { return color >> 24; }

// An empty pattern still draws the four targets. The columns are 64 pixels apart around the field
// centre, 160 - 96 = 64 up to 160 + 96 = 256, and reverse scroll turns y 96 into 480 - 96 = 384.
TEST_F(PlayerTest, TargetsSitOnTheTargetLineOrItsMirror) {
  auto steps = Taps({});
  for (bool bReverse : {false, true}) {
    PlayerOptions options;
    options.m_bReverseScroll = bReverse;
    Play(*steps, 0.5f, options, 160);
    const std::vector<Drawn> targets = Targets();
    ASSERT_EQ(targets.size(), 4u);
    const float xs[] = {64, 128, 192, 256};
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(targets[i].x, xs[i]);
      EXPECT_FLOAT_EQ(targets[i].y, bReverse ? 384 : 96);
    }
  }
}

// The offset is beats ahead x 70 x speed, added to 96 or, in reverse, subtracted from 384: speed 2
// gives 96 + 140 = 236 or 384 - 140 = 244. At speed 8 the arrow is still drawn at 656, since the
// range is counted in beats.
TEST_F(PlayerTest, AnArrowOneBeatAheadIsSeventyPixelsPerSpeedBelowTheLine) {
  auto steps = Taps({{1, 1}});
  const struct {
    float fSpeed;
    bool bReverse;
    float fY;
  } cases[] = {{1, false, 166}, {2, false, 236}, {8, false, 656}, {1, true, 314}, {2, true, 244}};
  for (auto [fSpeed, bReverse, fY] : cases) {
    PlayerOptions options;
    options.m_fSpeed = fSpeed;
    options.m_bReverseScroll = bReverse;
    Play(*steps, 0.0f, options);
    ASSERT_EQ(Bodies().size(), 1u) << fSpeed;
    EXPECT_FLOAT_EQ(Bodies()[0].y, fY) << fSpeed;
    EXPECT_FLOAT_EQ(Bodies()[0].x, 224) << fSpeed;
  }
}

// Both ends are inclusive: the rows exactly at beats 2 and 11 appear, while those one row further
// out do not.
TEST_F(PlayerTest, DrawingRangeRunsFromTwoBeatsBehindToSevenAhead) {
  auto steps = std::make_unique<Steps>();  // at beat 4: the rows of beats 2 to 11
  steps->m_TapRows.Add(BeatToRow(2) - 1, 1);
  steps->m_TapRows.Add(BeatToRow(2), 4);
  steps->m_TapRows.Add(BeatToRow(11), 8);
  steps->m_TapRows.Add(BeatToRow(11) + 1, 32);
  Play(*steps, 4.0f);
  std::vector<float> ys;
  for (const Drawn& drawn : Bodies()) ys.push_back(drawn.y);
  EXPECT_EQ(ys, (std::vector<float>{96 - 140, 96 + 490}));
}

TEST_F(PlayerTest, StepsLeaveGoodBadAndMissedRowsScrollingAndPerfectOnesGone) {
  auto steps = Taps({{4, 1}, {5, 1}, {6, 1 | 32}});
  // The song beat stays at 3.5 during the steps below, so all three rows remain in the drawing
  // range and only the judgement decides what disappears.
  auto player = Play(*steps, 3.5f);
  player->Step(4.0f, 1, W);  // perfect: gone
  player->Step(5.3f, 1, W);  // good: stays
  player->Step(6.0f, 1, W);  // half a jump: both arrows stay
  Redraw(*player);
  std::vector<float> xs;
  for (const Drawn& drawn : Bodies()) xs.push_back(drawn.x);
  // In row order: the good arrow of beat 5 at 224, then both arrows of the unfinished jump at 224
  // and 416.
  EXPECT_EQ(xs, (std::vector<float>{224, 224, 416}));
}

TEST_F(PlayerTest, APressBumpsItsTargetAndFlashesEveryArrowOfTheJudgedRow) {
  auto steps = Taps({{4, 1 | 32}});
  Player* player = Play(*steps, 4.0f);
  // The first press completes only half of the jump. The second completes the row, and then both
  // of its arrows flash, not just the one last pressed.
  player->Step(4.0f, 1, W);
  player->Step(4.0f, 32, W);
  player->Step(4.0f, 4, W);  // nothing there: only the target bumps
  Redraw(*player);
  const std::vector<Drawn> ghosts = Find("Textures\\Ghost Arrow 4x1.png");
  std::vector<float> xs;
  for (const Drawn& ghost : ghosts) xs.push_back(ghost.x);
  EXPECT_EQ(xs, (std::vector<float>{224, 416}));
  for (const Drawn& ghost : ghosts) EXPECT_EQ(ghost.color, 0xFFFFFF4Du);  // perfect: (1, 1, 0.3)
  int iBumped = 0;
  for (const RecordedStrip& strip : m_Screen.Device().GetStrips())
    if (strip.stageMode == STAGE_MODULATE &&
        std::fabs(std::hypot(strip.vertices[2].x - strip.vertices[0].x, strip.vertices[2].y - strip.vertices[0].y) -
                  32) < 0.01f)
      ++iBumped;
  EXPECT_EQ(iBumped, 3);  // the targets of Left, Down and Right at half size
}

struct FadeCase {
  AppearType appear;
  float fDistance;  // pixels below the target line at speed 1
  uint32_t alpha;
};

// The fade depends on the distance from the line, and an arrow past it (negative distance) is
// fully opaque even under stealth. The expected alphas are fractions of 255, such as 0.2 x 255 =
// 51.
TEST_F(PlayerTest, AppearanceFadesByDistanceAndEveryPassedArrowIsVisible) {
  const FadeCase cases[] = {
      {APPEAR_VISIBLE, 140, 255}, {APPEAR_HIDDEN, 70, 0},     {APPEAR_HIDDEN, 140, 51}, {APPEAR_HIDDEN, 315, 255},
      {APPEAR_HIDDEN, -35, 255},  {APPEAR_SUDDEN, 70, 166},   {APPEAR_SUDDEN, 280, 0},  {APPEAR_SUDDEN, 0, 255},
      {APPEAR_STEALTH, 70, 0},    {APPEAR_STEALTH, -35, 255},
  };
  auto steps = Taps({{8, 1}});
  for (const FadeCase& c : cases) {
    PlayerOptions options;
    options.m_Appear = c.appear;
    // The single arrow stays at beat 8 and the song beat moves instead: 140 pixels gives beat 6,
    // and -35 gives beat 8.5.
    Play(*steps, 8.0f - c.fDistance / 70, options);
    const std::vector<Drawn> bodies = Bodies();
    // An invisible arrow may be left out or drawn with zero alpha; both count as 0.
    const uint32_t alpha = bodies.empty() ? 0 : Alpha(bodies[0].color);
    EXPECT_EQ(alpha, c.alpha) << c.appear << " at " << c.fDistance;
  }
}

TEST_F(PlayerTest, WaveMovesArrowsAtMostFifteenPixels) {
  auto steps = std::make_unique<Steps>();
  // Arrows at every eighth of a beat from 0 to 7 fill the whole range ahead, 57 in all, and sample
  // the wave every 70 / 8 = 8.75 pixels.
  for (int iEighth = 0; iEighth <= 56; ++iEighth) steps->m_TapRows.Add(iEighth * ROWS_PER_EIGHTH, 1);
  PlayerOptions options;
  options.m_Effect = EFFECT_WAVE;
  Play(*steps, 0.0f, options);
  const std::vector<Drawn> bodies = Bodies();
  ASSERT_EQ(bodies.size(), 57u);
  float fLargest = 0;
  for (int iEighth = 0; iEighth <= 56; ++iEighth)
    fLargest = std::max(fLargest, std::fabs(bodies[iEighth].y - (96 + static_cast<float>(iEighth) * 8.75f)));
  EXPECT_LE(fLargest, 15.0f);
  // The lower bound proves that the wave is applied and nearly reaches its peak; unmoved arrows
  // would pass the upper bound alone.
  EXPECT_GT(fLargest, 14.0f);
}

TEST_F(PlayerTest, BoostKeeps372PixelsPullsNearArrowsOutAndFarArrowsIn) {
  // The pairs fit d x 672 / (d + 300): 100 gives 67200 / 400 = 168, 420 gives 282240 / 720 = 392,
  // and 372 stays as it is. The divisor is zero at d = -300, the case tested next.
  const std::pair<float, float> cases[] = {{372, 372}, {100, 168}, {420, 392}};
  auto steps = Taps({{8, 1}});
  for (auto [fDistance, fBoosted] : cases) {
    PlayerOptions options;
    options.m_Effect = EFFECT_BOOST;
    Play(*steps, 8.0f - fDistance / 70, options);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_NEAR(Bodies()[0].y, 96 + fBoosted, 0.01) << fDistance;
  }
}

// The arrow at beat 0 exactly 300 pixels past the line: the song beat is searched among the
// floats near 300 / (70 x speed) for one whose distance comes out at -300 exactly.
TEST_F(PlayerTest, BoostKeepsAnArrowWhereItsFormulaDividesByZeroOffTheScreen) {
  auto steps = Taps({{0, 1}});
  int iFound = 0;
  // These speeds put the arrow 300 pixels past the line within two beats, about 1.43, 0.86 and
  // 0.54, so it is still in the drawing range. At speed 1 it would be over four beats behind.
  for (float fSpeed : {3.0f, 5.0f, 8.0f}) {
    float fBeat = std::nextafter(300.0f / (70 * fSpeed), 0.0f);
    // The search starts one float below the quotient and steps upward through neighbouring floats,
    // because rounding decides which of them gives exactly -300.
    for (int i = 0; i < 8; ++i, fBeat = std::nextafter(fBeat, 2.0f)) {
      if ((RowToBeat(0) - fBeat) * 70 * fSpeed != -300.0f) continue;
      ++iFound;
      PlayerOptions options;
      options.m_Effect = EFFECT_BOOST;
      options.m_fSpeed = fSpeed;
      Play(*steps, fBeat, options);
      for (const Drawn& drawn : Bodies()) EXPECT_TRUE(std::isfinite(drawn.y) && drawn.y < -1000) << drawn.y;
    }
  }
  // Without a beat that hits -300 exactly, the checks above would never run and the test would
  // pass empty.
  EXPECT_GT(iFound, 0);
}

// Mirror reverses the column order, so 224 becomes 416. Left turns the Left arrow into Down (288)
// and Up into Left, while Right turns Left into Up (352).
TEST_F(PlayerTest, TurnedArrowsAreDrawnInTheirNewColumn) {
  struct Case {
    TurnType turn;
    uint32_t bit;
    float x;
  } cases[] = {{TURN_OFF, 1, 224},  {TURN_MIRROR, 1, 416}, {TURN_MIRROR, 4, 352},
               {TURN_LEFT, 1, 288}, {TURN_LEFT, 8, 224},   {TURN_RIGHT, 1, 352}};
  for (const Case& c : cases) {
    auto steps = Taps({{1, c.bit}});
    PlayerOptions options;
    options.m_Turn = c.turn;
    Play(*steps, 0.0f, options);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_FLOAT_EQ(Bodies()[0].x, c.x) << c.turn << " bit " << c.bit;
  }
}

TEST_F(PlayerTest, ColoursFollowTheRowsPlaceInTheBeatAndTheBeatInFour) {
  // Index 0 (0.5, 1, 0), 4 (0, 1, 1), 8 (0.5, 0, 1), 12 (1, 0, 0.5).
  auto steps = Taps({{1, 1}, {1.25f, 4}, {1.5f, 8}, {1.75f, 32}});
  // A quarter of a beat later in the row adds 4 to the index, and so does each song beat, wrapping
  // at 16. At beat 1 the row at 1.75 has 12 + 4 = 16, which is index 0 again.
  const std::pair<float, std::vector<uint32_t>> cases[] = {
      {0.0f, {0xFF80FF00, 0xFF00FFFF, 0xFF8000FF, 0xFFFF0080}},
      {1.0f, {0xFF00FFFF, 0xFF8000FF, 0xFFFF0080, 0xFF80FF00}},
  };
  for (const auto& [fBeat, colors] : cases) {
    Play(*steps, fBeat);
    std::vector<uint32_t> drawn;
    for (const Drawn& body : Bodies()) drawn.push_back(body.color);
    EXPECT_EQ(drawn, colors) << fBeat;
  }
}

// Before beat 0 the arrows wait as if the song stood at 0, so the arrow of beat 1 is at 96 + 70 =
// 166. Scrolling from -1.5 would put it at 271.
TEST_F(PlayerTest, LeadInLightsTheTargetsAndDrawsArrowsAsAtBeatZero) {
  auto steps = Taps({{1, 1}});
  Play(*steps, -1.5f);
  ASSERT_EQ(Bodies().size(), 1u);
  EXPECT_FLOAT_EQ(Bodies()[0].y, 166);
  for (const Drawn& target : Targets()) EXPECT_FLOAT_EQ(target.v, 0.5f);  // the lit frame
  Play(*steps, 0.5f);
  for (const Drawn& target : Targets()) EXPECT_FLOAT_EQ(target.v, 0.0f);
}

struct HoldDrawCase {
  const char* name;
  HoldNote hold;
  bool bStepHead;
  size_t numBodies;  // colour parts: body rows and the head
  float fHeadY;
};

// A Left hold stepped at beat 2, drawn at beat 2.125 (the head an eighth past the line); its body
// a piece every eighth of a beat.
TEST_F(PlayerTest, HeldHoldKeepsItsHeadOnTheLineAndLosesItsPassedBody) {
  // Four beats have 32 eighths, so 33 body rows counting both ends, plus the head; holding removes
  // the one row already passed. A third of a beat has rows at 0, 1/8 and 2/8, then its tail and
  // the head. A tail row of -1 leaves a head without a body.
  const HoldDrawCase cases[] = {
      {"not stepped", {1, BeatToRow(2), BeatToRow(6)}, false, 33 + 1, 96 - 8.75f},
      {"held", {1, BeatToRow(2), BeatToRow(6)}, true, 32 + 1, 96},
      {"a triplet long: its eighths and its tail",
       {1, BeatToRow(2), BeatToRow(2 + 1.0f / 3)},
       false,
       3 + 1 + 1,
       96 - 8.75f},
      {"tail never found, not stepped", {1, BeatToRow(2), -1}, false, 1, 96 - 8.75f},
      {"tail never found, completed", {1, BeatToRow(2), -1}, true, 0, 0},
  };
  for (const HoldDrawCase& c : cases) {
    auto steps = std::make_unique<Steps>();
    steps->m_HoldNotes = {c.hold};
    auto player = Play(*steps, 2.0f);
    // The step is made at beat 2, before the update to 2.125, so the head is already held when the
    // line moves on. Otherwise it scrolls to 96 - 8.75 = 87.25.
    if (c.bStepHead) player->Step(2.0f, 1, W);
    player->Update(DT, 2.125f, W);
    Redraw(*player);
    const std::vector<Drawn> bodies = Bodies();
    ASSERT_EQ(bodies.size(), c.numBodies) << c.name;
    // A completed hold draws nothing, and front and back must not be called on an empty vector.
    if (bodies.empty()) continue;
    // The head is drawn after its body, so it is the last entry and lies on top.
    EXPECT_FLOAT_EQ(bodies.back().y, c.fHeadY) << c.name;
    EXPECT_EQ(bodies.back().color, 0xFF00FF00u) << c.name;  // the head is green
    for (const Drawn& body : bodies) EXPECT_GE(body.y, c.fHeadY) << c.name;
    // With a single entry the front is the head itself, which is green, so the tail colour is
    // checked only when a body exists.
    if (c.numBodies > 1) {
      EXPECT_EQ(bodies.front().color, 0xFFFFFF00u) << c.name;  // the yellow tail first
    }
  }
}

// Each kind where its notes scroll: a mine (not yet exploded) and a lift in their columns at
// their rows' heights, a fake as the tap it shows; an exploded mine is gone and its burst sits
// on its target; a roll's body in stripes of two colours.
TEST_F(PlayerTest, MinesLiftsFakesAndRollsAreDrawnAsTheirOwn) {
  auto steps = std::make_unique<Steps>();
  steps->m_MineRows.Add(BeatToRow(3), 1);   // Left, a beat ahead
  steps->m_MineRows.Add(BeatToRow(2), 32);  // Right, on the line: exploded below
  steps->m_LiftRows.Add(BeatToRow(4), 4);   // Down, two beats ahead
  steps->m_FakeRows.Add(BeatToRow(5), 8);   // Up, three beats ahead
  HoldNote roll{1, BeatToRow(6), BeatToRow(8)};
  roll.bRoll = true;
  steps->m_HoldNotes = {roll};
  Player* player = Play(*steps, 2.0f);
  const float fAhead = 70.0f;  // pixels a beat
  const std::vector<Drawn> mines = Find("Textures\\Mine 4x1.png");
  ASSERT_EQ(mines.size(), 2u);
  EXPECT_FLOAT_EQ(mines[0].x, 320 + 96);  // in row order: Right's on the line first
  EXPECT_FLOAT_EQ(mines[0].y, 96);
  EXPECT_FLOAT_EQ(mines[1].x, 320 - 96);
  EXPECT_FLOAT_EQ(mines[1].y, 96 + fAhead);
  const std::vector<Drawn> lifts = Find("Textures\\Lift Arrow.png");
  ASSERT_EQ(lifts.size(), 1u);
  EXPECT_FLOAT_EQ(lifts[0].x, 320 - 32);
  EXPECT_FLOAT_EQ(lifts[0].y, 96 + 2 * fAhead);
  bool bFakeDrawn = false;
  for (const Drawn& body : Bodies()) bFakeDrawn = bFakeDrawn || (body.x == 320 + 32 && body.y == 96 + 3 * fAhead);
  EXPECT_TRUE(bFakeDrawn);
  std::set<uint32_t> rollColours;
  for (const Drawn& body : Bodies())
    if (body.x == 320 - 96 && body.y > 96 + 4 * fAhead && body.y < 96 + 6 * fAhead) rollColours.insert(body.color);
  EXPECT_EQ(rollColours.size(), 2u) << "two stripes";

  player->Step(2.0f, 32, W);  // the Right mine explodes
  player->Update(DT, 2.03125f, W);
  Redraw(*player);
  EXPECT_EQ(Find("Textures\\Mine 4x1.png").size(), 1u);
  const std::vector<Drawn> bursts = Find("Textures\\Mine Explosion.png");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_FLOAT_EQ(bursts[0].x, 320 + 96);
  EXPECT_FLOAT_EQ(bursts[0].y, 96);
}

TEST_F(PlayerTest, HoldsAreNotShownWithFreezesOff) {
  auto steps = std::make_unique<Steps>();
  steps->m_HoldNotes = {{1, BeatToRow(2), BeatToRow(6)}};
  PlayerOptions options;
  options.m_bFreezes = false;
  Play(*steps, 2.0f, options);
  EXPECT_TRUE(Bodies().empty());
}

}  // namespace

namespace {

class TargetEffectsTest : public testing::Test {
 protected:
  ScopedCurrentDirectory m_InGame{KOBALTRIX_GAME_DIR};
  ScopedRecordingScreen m_Screen;
};

// A ghost is transparent until its first flash, then grows from zoom 1.2 to 2.5 and has faded out
// after 0.25 + 0.125 seconds. Reusing one ghost also shows that a new flash restarts both zoom and
// alpha.
TEST_F(TargetEffectsTest, GhostFlashGrowsAndFadesInTheGradesColour) {
  const std::pair<StepGrade, ColorRGBA> cases[] = {
      {GRADE_PERFECT, {1, 1, 0.3f, 1}},
      {GRADE_GREAT, {0, 1, 0.4f, 1}},
      {GRADE_GOOD, {0.3f, 0.8f, 1, 1}},
      {GRADE_BAD, {0.8f, 0, 0.6f, 1}},
  };
  GhostArrow ghost;
  EXPECT_EQ(ghost.GetColor().a, 0.0f);
  for (auto [grade, color] : cases) {
    ghost.Flash(grade);
    EXPECT_EQ(ghost.GetColor(), color) << grade;
    EXPECT_FLOAT_EQ(ghost.GetZoom(), 1.2f);
    ghost.Update(0.25f);
    ghost.Update(0.125f);
    EXPECT_FLOAT_EQ(ghost.GetZoom(), 2.5f);
    EXPECT_EQ(ghost.GetColor(), (ColorRGBA{color.r, color.g, color.b, 0})) << grade;
  }
}

// Each step: held or not, then one update of an eighth of a second.
TEST_F(TargetEffectsTest, HoldGlowRisesWhileHeldAndFallsOnceLetGo) {
  const struct {
    bool bHeld;
    float fLevel;
    unsigned uState;
  } steps[] = {{true, 0.5f, 2}, {true, 1.0f, 3}, {true, 1.0f, 3}, {false, 0.5f, 2}, {false, 0.0f, 0}, {false, 0.0f, 0}};
  HoldGhostArrow glow;
  ASSERT_EQ(glow.GetNumStates(), 4u);
  for (const auto& step : steps) {
    if (step.bHeld) glow.SetHeld();
    glow.Update(0.125f);
    EXPECT_EQ(glow.GetLevel(), step.fLevel);
    EXPECT_EQ(glow.GetState(), step.uState);
    // Alpha is three times the level, so it exceeds 1 at half level already.
    EXPECT_EQ(glow.GetColor().a, 3 * step.fLevel);
  }
}

}  // namespace

namespace {

// The hold's button is the keyboard's Left arrow, read through the real input services.
TEST(PlayerWithInput, AHoldHeldOnItsKeyGlowsAndEndsOkOneLetGoEndsNg) {
  for (bool bHeld : {true, false}) {
    ScreenHarness harness(false);
    if (bHeld) harness.KeyDown(SDL_SCANCODE_LEFT);
    harness.RunFrames(1);
    auto steps = std::make_unique<Steps>();
    steps->m_HoldNotes = {{1, BeatToRow(2), BeatToRow(6)}};
    Player player({}, 0, GAME_MODE_SINGLE, &TestState().settings.m_InputMapping);
    player.Load(*steps, true, false);
    uint32_t glowAlpha = 0;
    for (float b = 0.0f; b <= 7.0f; b += 0.125f) {
      player.Update(0.125f, b, W);
      if (b == 2.0f) player.Step(b, 1, W);
      if (b == 4.0f) {
        harness.Device().ClearStrips();
        player.Draw();
        TarnTexture* pGlow = TEXTURES->LoadTexture("Textures\\Hold Ghost Arrow 4x1.png");
        for (const RecordedStrip& strip : harness.Device().GetStrips())
          if (strip.texture == pGlow->GetD3DTexture() && strip.stageMode == STAGE_MODULATE)
            glowAlpha = Alpha(strip.vertices[1].color);
        TEXTURES->UnloadTexture("Textures\\Hold Ghost Arrow 4x1.png");
      }
    }
    EXPECT_EQ(player.GetRules().GetHoldStates()[0], bHeld ? HOLD_OK : HOLD_NG);
    EXPECT_EQ(glowAlpha, bHeld ? 255u : 0u);
  }
}

}  // namespace

namespace {

// A song of tempo changes and a stop: 120 BPM, 240 BPM from beat 4, a 1 s stop at beat 8, 60
// BPM from beat 10.
TimingData ChangingTempo() {
  TimingData timing;
  timing.AddBPMSegment({0, 120});
  timing.AddBPMSegment({4, 240});
  timing.AddFreezeSegment({8, 1});
  timing.AddBPMSegment({10, 60});
  return timing;
}

// C400 on that song: every arrow on the screen moves up at 400 BPM's speed (70 pixels a beat,
// 6.67 beats a second: 466.7 pixels a second) at every moment, through the tempo changes and the
// stop, so the arrows of one frame lie as far apart as their times, not their beats.
TEST_F(PlayerTest, AC400PlayMovesEveryArrowAtOneSpeedThroughTempoChangesAndStops) {
  const TimingData timing = ChangingTempo();
  auto steps = Taps({{3, 1}, {5, 1}, {6, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}});
  PlayerOptions options;
  options.m_SpeedKind = SPEED_C;
  options.m_fSpeed = 400;
  constexpr float PIXELS_PER_SECOND = 400.0f / 60 * 70;
  // Song times: in the 120 part, in the 240 part, in the stop, across its end, in the 60 part.
  for (float fTime : {1.0f, 2.25f, 3.2f, 3.98f, 4.6f}) {
    float fBeat = 0, fBPS = 0;
    std::vector<Drawn> frames[2];
    for (int i = 0; i < 2; ++i) {
      const float fAt = fTime + 0.05f * static_cast<float>(i);
      timing.GetBeatAndBPSAtTime(fAt, fBeat, fBPS);
      m_pPlayer = std::make_unique<Player>(options, 0);
      m_pPlayer->Load(*steps, true, false);
      m_pPlayer->SetX(320);
      m_pPlayer->SetTiming(&timing);
      m_pPlayer->SetTimingSeconds(fAt);
      m_pPlayer->Update(DT, fBeat, W);
      Redraw(*m_pPlayer);
      frames[i] = Bodies();
    }
    ASSERT_FALSE(frames[0].empty()) << fTime;
    ASSERT_EQ(frames[0].size(), frames[1].size()) << fTime;
    for (size_t k = 0; k < frames[0].size(); ++k)
      EXPECT_NEAR(frames[0][k].y - frames[1][k].y, 0.05f * PIXELS_PER_SECOND, 0.05f) << fTime << " arrow " << k;
  }
  // Beat 4 comes at 2 s, 8 at 3 s (the stop starts on its beat and holds to 4 s), 9 at 4.25 s
  // and 10 at 4.5 s (240 BPM).
  ScrollSpeed scroll(70);
  scroll.Set(options, &timing);
  const std::pair<float, float> times[] = {{4, 2.0f}, {8, 3.0f}, {9, 4.25f}, {10, 4.5f}, {11, 5.5f}};
  for (auto [fBeat, fTime] : times) EXPECT_NEAR(scroll.TimeOfBeat(fBeat), fTime, 1e-4f) << fBeat;
  EXPECT_NEAR(scroll.PixelsBelow(BeatToRow(10), 8, 3.2f), 1.3f * PIXELS_PER_SECOND, 0.01f);
}

// M600 makes the song's highest tempo (240) scroll as 600 would at x1: x2.5; x stays as chosen.
TEST(ScrollSpeed, MTurnsTheHighestTempoIntoItsSpeedAndXIsTheMultiplier) {
  const TimingData timing = ChangingTempo();
  const struct {
    SpeedKind kind;
    float fSpeed, fMultiplier;
  } cases[] = {{SPEED_M, 600, 2.5f}, {SPEED_M, 240, 1}, {SPEED_X, 2, 2}, {SPEED_X, 0.25f, 0.25f}};
  for (const auto& c : cases) {
    PlayerOptions options;
    options.m_SpeedKind = c.kind;
    options.m_fSpeed = c.fSpeed;
    ScrollSpeed scroll(70);
    scroll.Set(options, &timing);
    EXPECT_FLOAT_EQ(scroll.GetMultiplier(), c.fMultiplier) << c.fSpeed;
    EXPECT_FLOAT_EQ(scroll.PixelsBelow(BeatToRow(6), 5, 0), 70 * c.fMultiplier) << c.fSpeed;
  }
}

}  // namespace

// The displays around the note field: the judgement word and the combo under it, the OK and NG
// labels, the life meter and the score, driven by real judged rows and read back from the
// actors and from what is drawn on the recording device.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/Player.h"
#include "graphics/TarnTexture.h"
#include "graphics/TarnTextureManager.h"
#include "support/RecordingScreen.h"
#include "support/ScreenHarness.h"
#include "support/TestSupport.h"

namespace {

constexpr float W = 0.5f;
constexpr float DT = 0.125f;

struct Drawn {
  float x, y;
  uint32_t color;  // first vertex, 0xAARRGGBB
  float fLeftU;    // the left edge's texture coordinate
};

// The main passes drawn with a picture (not its shadow), in drawing order.
std::vector<Drawn> FindDrawn(RecordingDevice& device, const char* sTexture) {
  TarnTexture* pTexture = TEXTURES->LoadTexture(sTexture);
  const TextureHandle handle = pTexture->GetD3DTexture();
  TEXTURES->UnloadTexture(sTexture);
  std::vector<Drawn> found;
  for (const RecordedStrip& strip : device.GetStrips()) {
    if (strip.texture != handle || strip.stageMode != STAGE_MODULATE) continue;
    float x = 0.5f, y = 0.5f;  // undo the half-pixel texel shift
    float u = 1;
    for (const Vertex& vertex : strip.vertices) {
      x += vertex.x / 4;
      y += vertex.y / 4;
      u = std::min(u, vertex.u);
    }
    found.push_back({x, y, strip.vertices[0].color, u});
  }
  return found;
}

// Offsets from a row's beat that give each grade with a window of half a beat.
float OffsetOf(char grade) {
  switch (grade) {
    case 'G': return 0.15f;  // great
    case 'O': return 0.3f;   // good
    case 'B': return 0.45f;  // bad
    default: return 0.0f;    // perfect
  }
}

class PlayerDisplaysTest : public testing::Test {
 protected:
  // One Left arrow every two beats, one per letter (P perfect, G great, O good, B bad, M never
  // stepped), played frame by frame; the last frame is an eighth of a beat past the moment the
  // last row is judged or missed.
  Player& Play(const std::string& grades, PlayerOptions options = {}) {
    m_pSteps = std::make_unique<Steps>();
    for (size_t i = 0; i < grades.size(); ++i) m_pSteps->m_TapRows.Add(2 * ROWS_PER_BEAT * static_cast<int>(i + 1), 1);
    m_pPlayer = std::make_unique<Player>(options, 0);
    m_pPlayer->Load(*m_pSteps, true, false);
    m_pPlayer->SetX(160);
    m_fBeat = 0;
    for (size_t i = 0; i < grades.size(); ++i) {
      const float fRowBeat = 2.0f * static_cast<float>(i + 1);
      UpdateTo(fRowBeat - 0.5f);
      if (grades[i] != 'M') m_pPlayer->Step(fRowBeat + OffsetOf(grades[i]), 1, W);
    }
    UpdateTo(2.0f * static_cast<float>(grades.size()) + 0.625f);
    return *m_pPlayer;
  }
  void UpdateTo(float fBeat) {
    while (m_fBeat < fBeat) {
      m_fBeat += DT;
      m_pPlayer->Update(DT, m_fBeat, W);
    }
  }
  std::vector<Drawn> Draw(const char* sTexture) {
    m_Screen.Device().ClearStrips();
    m_pPlayer->Draw();
    return FindDrawn(m_Screen.Device(), sTexture);
  }

  ScopedCurrentDirectory m_InGame{KOBALTRIX_GAME_DIR};
  ScopedRecordingScreen m_Screen;
  std::unique_ptr<Steps> m_pSteps;
  std::unique_ptr<Player> m_pPlayer;
  float m_fBeat = 0;
};

enum Pulse { PULSE_NONE, PULSE_GRAY_WHITE, PULSE_RED };

Pulse PulseOf(const Actor& frame, uint32_t drawnColor) {
  if (frame.GetEffect() == EFFECT_NONE) return PULSE_NONE;
  const uint32_t r = drawnColor >> 16 & 0xFF, g = drawnColor >> 8 & 0xFF, b = drawnColor & 0xFF;
  if (frame.GetEffect() == EFFECT_COLOR_CYCLE && r == 255 && g == b && g <= 204) return PULSE_RED;
  if (frame.GetEffect() == EFFECT_COLOR_CYCLE && r == g && g == b) return PULSE_GRAY_WHITE;
  return PULSE_NONE;
}

TEST_F(PlayerDisplaysTest, LifeMeterShowsOnePillPerSeventeenthAndPulsesWhenFullOrLow) {
  const struct {
    const char* name;
    std::string grades;
    float fLife;
    int iPills;
    Pulse pulse;
  } cases[] = {
      {"start", "", 0.5f, 8, PULSE_NONE},
      {"34 perfect rows", std::string(34, 'P'), 1.0f, 17, PULSE_GRAY_WHITE},
      {"five misses", "MMMMM", 0.2f, 3, PULSE_RED},
      // Lands on 0.25 exactly in single precision: the red pulse needs less.
      {"exactly a quarter", "GGGGBBMGGGGGGMMMM", 0.25f, 4, PULSE_NONE},
      {"a miss at 0.02", "MMMMMMMMM", -0.04f, 0, PULSE_RED},
  };
  for (const auto& c : cases) {
    Player& player = Play(c.grades);
    if (c.fLife == 1.0f || c.fLife == 0.25f)
      EXPECT_EQ(player.GetLife(), c.fLife) << c.name;
    else
      EXPECT_NEAR(player.GetLife(), c.fLife, 1e-5) << c.name;
    EXPECT_EQ(Draw("Textures\\Life Meter Pills 17x1.png").size(), static_cast<size_t>(c.iPills)) << c.name;
    const std::vector<Drawn> frames = Draw("Textures\\Life Meter Frame.png");
    ASSERT_EQ(frames.size(), 1u) << c.name;
    EXPECT_EQ(PulseOf(player.GetLifeMeterFrame(), frames[0].color), c.pulse) << c.name;
  }
}

// At a full meter an eighth of a beat in (phase 2) the bump's top is on pill 0, the rest of it
// wraps round to the right end.
TEST_F(PlayerDisplaysTest, LifeMeterBumpRunsThroughThePillsWithTheBeat) {
  Play(std::string(34, 'P'));
  m_pPlayer->Update(DT, 69.125f, W);
  const std::vector<Drawn> pills = Draw("Textures\\Life Meter Pills 17x1.png");
  ASSERT_EQ(pills.size(), 17u);
  const float fLeft = 160 - m_pPlayer->GetLifeMeterFrame().GetScaledWidth() / 2 + 27;
  const float fLifts[17] = {8, 6, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 6};
  for (int i = 0; i < 17; ++i) {
    EXPECT_FLOAT_EQ(pills[i].x, fLeft + 14.0f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(pills[i].y, 30 - fLifts[i]) << i;
  }
}

TEST_F(PlayerDisplaysTest, ScoreTextShowsTheScoreRightAlignedInNineCharacters) {
  const struct {
    std::string grades;
    float fLastRow;  // the points of the last row
  } cases[] = {
      {"P", 500}, {"PPPPP", 800}, {"PPPPG", 400}, {"PPPPO", 200}, {"PPPPB", 0},
  };
  for (const auto& c : cases) {
    Player& player = Play(c.grades);
    const float fBefore = c.grades.size() == 1 ? 0 : 500 + 518.75f + 575 + 668.75f;
    EXPECT_EQ(player.GetRules().GetScore(), fBefore + c.fLastRow) << c.grades;
  }
  // The sequence's frames: blank, then 0 to 9. Six blanks, then 5, 0, 0.
  Play("P");
  const std::vector<Drawn> glyphs = Draw("Textures\\Bold Numbers 11x1.png");
  ASSERT_EQ(glyphs.size(), 9u);
  const int iFrames[9] = {0, 0, 0, 0, 0, 0, 6, 1, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(std::lround(glyphs[i].fLeftU * 11), iFrames[i]) << i;
}

TEST_F(PlayerDisplaysTest, ComboShowsFromTheFifthRowGrowingAndGoesAtTheFirstGood) {
  const struct {
    std::string grades;
    bool bShown;
    float fZoom;
  } cases[] = {
      {"PPPP", false, 0},   {"PPPPP", true, 0.50625f}, {"PGPGPGP", true, 0.50875f},
      {"PPPPPO", false, 0}, {"PPPPPB", false, 0},      {"PPPPPM", false, 0},
  };
  for (const auto& c : cases) {
    Player& player = Play(c.grades);
    EXPECT_EQ(player.GetComboLabel().GetColor().a, c.bShown ? 1.0f : 0.0f) << c.grades;
    EXPECT_EQ(player.GetComboNumber().GetColor().a, c.bShown ? 1.0f : 0.0f) << c.grades;
    if (!c.bShown) continue;
    EXPECT_FLOAT_EQ(player.GetComboNumber().GetZoom(), c.fZoom) << c.grades;
    EXPECT_FLOAT_EQ(player.GetComboNumber().GetX(), -40 - (c.fZoom - 1) * 30) << c.grades;
  }
}

TEST_F(PlayerDisplaysTest, JudgementPopsInShowsForSixTenthsOfASecondThenTurnsTransparent) {
  m_pSteps = std::make_unique<Steps>();
  m_pSteps->m_TapRows.Add(BeatToRow(2), 1);
  m_pPlayer = std::make_unique<Player>(PlayerOptions{}, 0);
  m_pPlayer->Load(*m_pSteps, true, false);
  m_pPlayer->Update(DT, 1.75f, W);
  m_pPlayer->Step(2.15f, 1, W);
  EXPECT_EQ(m_pPlayer->GetJudgement().GetState(), 1u);
  EXPECT_EQ(m_pPlayer->GetJudgement().GetColor().a, 1.0f);
  EXPECT_EQ(m_pPlayer->GetJudgement().GetY(), -20.0f);
  EXPECT_FLOAT_EQ(m_pPlayer->GetJudgementFrame().GetZoomX(), 1.35f);
  m_pPlayer->Update(DT, 1.875f, W);  // the pop takes 0.12 s
  EXPECT_EQ(m_pPlayer->GetJudgementFrame().GetZoomX(), 1.0f);
  for (int i = 0; i < 4; ++i) m_pPlayer->Update(DT, 2.0f, W);  // 0.625 s in all
  EXPECT_EQ(m_pPlayer->GetJudgement().GetColor().a, 0.0f);
}

TEST_F(PlayerDisplaysTest, MissDropsSixtyPixelsAndAnotherGradeSnapsItBack) {
  m_pSteps = std::make_unique<Steps>();
  m_pSteps->m_TapRows.Add(BeatToRow(2), 1);
  m_pSteps->m_TapRows.Add(BeatToRow(3), 1);
  m_pPlayer = std::make_unique<Player>(PlayerOptions{}, 0);
  m_pPlayer->Load(*m_pSteps, true, false);
  // The row at beat 2 is missed, and the drop starts at -50, in the same update.
  m_pPlayer->Update(0.15f, 2.625f, W);
  const Sprite& judgement = m_pPlayer->GetJudgement();
  EXPECT_EQ(judgement.GetState(), 4u);
  EXPECT_FLOAT_EQ(judgement.GetY(), -50.0f + 60 * 0.15f / 0.6f);
  m_pPlayer->Update(0.45f, 2.625f, W);
  EXPECT_FLOAT_EQ(judgement.GetY(), 10.0f);
  m_pPlayer->Step(3.0f, 1, W);  // perfect: the drop stops, the word is back in place
  EXPECT_EQ(judgement.GetState(), 0u);
  m_pPlayer->Update(0.25f, 3.0f, W);
  EXPECT_EQ(judgement.GetY(), -20.0f);
}

TEST_F(PlayerDisplaysTest, ReverseScrollPutsTheJudgementBelowTheCentreAndTheComboAbove) {
  for (bool bReverse : {false, true}) {
    PlayerOptions options;
    options.m_bReverseScroll = bReverse;
    Player& player = Play("PPPPP", options);
    EXPECT_EQ(player.GetJudgementFrame().GetX(), 160.0f);
    EXPECT_EQ(player.GetJudgementFrame().GetY(), 240.0f);
    EXPECT_EQ(player.GetJudgement().GetY(), bReverse ? 20.0f : -20.0f);
    EXPECT_EQ(player.GetComboLabel().GetX(), 40.0f);
    EXPECT_EQ(player.GetComboLabel().GetY(), bReverse ? -20.0f : 22.0f);
    EXPECT_EQ(player.GetComboNumber().GetY(), bReverse ? -20.0f : 20.0f);
    EXPECT_EQ(player.GetHoldJudgement(0).GetY(), bReverse ? 304.0f : 176.0f);
    EXPECT_EQ(player.GetLifeMeterFrame().GetY(), 30.0f);
    EXPECT_EQ(player.GetScoreText().GetY(), 440.0f);
  }
}

TEST_F(PlayerDisplaysTest, PlacementTruncatesTheMeterAndScoreButNotTheJudgement) {
  Player& player = Play("");
  player.SetX(160.75f);
  EXPECT_EQ(player.GetLifeMeterFrame().GetX(), 160.0f);
  EXPECT_EQ(player.GetScoreText().GetX(), 160.0f);
  EXPECT_EQ(player.GetJudgementFrame().GetX(), 160.75f);
  EXPECT_EQ(player.GetHoldJudgement(7).GetX(), 160.75f + 5.5f * 64);
}

// The hold's button is the keyboard's Left arrow, read through the real input services.
TEST(PlayerHoldJudgement, OkShrinksOverItsColumnAndNgSinksBothShownForSixTenths) {
  for (bool bHeld : {true, false}) {
    ScreenHarness harness(false);
    if (bHeld) harness.KeyDown(SDL_SCANCODE_LEFT);
    harness.RunFrames(1);
    Steps steps;
    steps.m_HoldNotes = {{1, BeatToRow(2), BeatToRow(6)}};
    Player player({}, 0, GAME_MODE_SINGLE, &TestState().settings.m_InputMapping);
    player.Load(steps, true, false);
    player.SetX(160);
    float b = 0;
    for (; player.GetRules().GetHoldStates()[0] == HOLD_IDLE || player.GetRules().GetHoldStates()[0] == HOLD_ACTIVE;
         b += 0.125f) {
      player.Update(0.125f, b, W);
      if (b == 2.0f) player.Step(b, 1, W);
    }
    // The update that ended the hold has already run an eighth of a second of the label's tween.
    const Sprite& label = player.GetHoldJudgement(0);
    EXPECT_EQ(label.GetState(), bHeld ? 7u : 8u);
    EXPECT_EQ(label.GetX(), 64.0f);
    EXPECT_FLOAT_EQ(label.GetY(), bHeld ? 176.0f : 166.0f + 20 * 0.125f / 0.6f);
    EXPECT_FLOAT_EQ(label.GetZoom(), bHeld ? 1.5f - 0.5f * 0.125f / 0.2f : 1.0f);
    player.Update(0.25f, b, W);
    EXPECT_EQ(label.GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(label.GetY(), bHeld ? 176.0f : 166.0f + 20 * 0.375f / 0.6f);
    harness.Device().ClearStrips();
    player.Draw();
    // Only the label: the judgement and the combo are transparent, which draws nothing.
    EXPECT_EQ(FindDrawn(harness.Device(), "Textures\\judgement 1x9.png").size(), 1u);
    player.Update(0.375f, b, W);
    harness.Device().ClearStrips();
    player.Draw();
    EXPECT_EQ(FindDrawn(harness.Device(), "Textures\\judgement 1x9.png").size(), 0u);
  }
}

}  // namespace

namespace {

// Under GREAT, GOOD and BAD a FAST or SLOW; never under a PERFECT; the offset in ms under every
// judged press with the Offsets option only; a miss takes the words away. W is a quarter second.
TEST_F(PlayerDisplaysTest, PressTimingShowsFastOrSlowAndTheOffsetWhenAskedFor) {
  const struct {
    float fBeatOffset;
    bool bShowOffsets;
    const char* sWord;
    const char* sOffset;
  } cases[] = {
      {-0.2f, false, "FAST", ""},      {0.2f, false, "SLOW", ""},       {0.3f, true, "SLOW", "+150 ms"},
      {-0.4f, true, "FAST", "-200 ms"}, {0.04f, false, "", ""},          {-0.04f, true, "", "-20 ms"},
  };
  for (const auto& c : cases) {
    m_pSteps = std::make_unique<Steps>();
    m_pSteps->m_TapRows.Add(BeatToRow(2), 1);
    m_pSteps->m_TapRows.Add(BeatToRow(4), 1);
    PlayerOptions options;
    options.m_bShowOffsets = c.bShowOffsets;
    m_pPlayer = std::make_unique<Player>(options, 0);
    m_pPlayer->Load(*m_pSteps, true, false);
    m_pPlayer->Update(DT, 1.5f, W);
    m_pPlayer->Step(2.0f + c.fBeatOffset, 1, W);
    const PressTiming& timing = m_pPlayer->GetPressTiming();
    EXPECT_TRUE(timing.IsShown()) << c.fBeatOffset;
    EXPECT_EQ(timing.GetWord(), c.sWord) << c.fBeatOffset;
    EXPECT_EQ(timing.GetOffsetText(), c.sOffset) << c.fBeatOffset;
    m_pPlayer->Update(DT, 4.75f, W);  // the row at beat 4 is missed
    EXPECT_FALSE(timing.IsShown()) << c.fBeatOffset;
  }
}

}  // namespace

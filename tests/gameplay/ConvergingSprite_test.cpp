// The big words of the gameplay screen: three copies converging and parting, by the amount.
#include "gameplay/ConvergingSprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/RecordingScreen.h"
#include "support/TestSupport.h"

namespace {

struct Copy {
  float x, y;
  uint32_t alpha;
};

class ConvergingSpriteTest : public testing::Test {
 protected:
  ConvergingSpriteTest() {
    m_Word.LoadFromTexture("Textures\\Ready.png");
    m_Word.SetXY(320, 240);
  }
  // The copies drawn with the picture (not their shadows), in drawing order.
  std::vector<Copy> Draw() {
    // Drops what earlier calls recorded, so the result holds this one draw and a hidden word reads
    // as an empty list.
    m_Screen.Device().ClearStrips();
    m_Word.Draw();
    std::vector<Copy> copies;
    for (const RecordedStrip& strip : m_Screen.Device().GetStrips()) {
      if (strip.stageMode != STAGE_MODULATE) continue;
      float x = 0.5f, y = 0.5f;  // undo the half-pixel texel shift
      for (const Vertex& vertex : strip.vertices) {
        // A quarter of each of the strip's four corners adds up to its centre.
        x += vertex.x / 4;
        y += vertex.y / 4;
      }
      copies.push_back({x, y, strip.vertices[0].color >> 24});
    }
    return copies;
  }

  // Members are built in this order and the constructor body runs after them, so the relative
  // texture path is looked up inside the game folder with a device ready.
  ScopedCurrentDirectory m_InGame{KOBALTRIX_GAME_DIR};
  ScopedRecordingScreen m_Screen;
  ConvergingSprite m_Word;
};

TEST_F(ConvergingSpriteTest, HiddenDrawsNothingEnteringConvergesLeavingParts) {
  EXPECT_EQ(m_Word.GetState(), ConvergingSprite::STATE_HIDDEN);
  EXPECT_TRUE(Draw().empty());

  m_Word.StartEntering();
  m_Word.Update(0.25f);  // halfway: amount 0.5, alpha 0.25
  const std::vector<Copy> half = Draw();
  ASSERT_EQ(half.size(), 3u);
  // Halfway in, one copy is 30 left and 15 down, one mirrors it, and the last drawn sits on the
  // word's own place.
  const float xs[] = {290, 350, 320}, ys[] = {255, 225, 240};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(half[i].x, xs[i]) << i;
    EXPECT_FLOAT_EQ(half[i].y, ys[i]) << i;
    EXPECT_EQ(half[i].alpha, 64u) << i;  // 0.25 x 255 + 0.5, truncated
  }
  // The spread belongs to the copies; the word's own position stays put.
  EXPECT_EQ(m_Word.GetX(), 320.0f);
  m_Word.Update(0.25f);
  EXPECT_EQ(m_Word.GetState(), ConvergingSprite::STATE_SHOWN);
  for (const Copy& copy : Draw()) EXPECT_EQ(copy.alpha, 128u);

  m_Word.StartLeaving();
  m_Word.Update(0.375f);
  // 0.375 s of a 0.5 s phase: while leaving, the amount counts up with the time passed.
  EXPECT_EQ(m_Word.GetAmount(), 0.75f);
  m_Word.Update(0.125f);
  EXPECT_EQ(m_Word.GetState(), ConvergingSprite::STATE_HIDDEN);
  EXPECT_TRUE(Draw().empty());
}

}  // namespace

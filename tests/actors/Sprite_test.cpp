#include "actors/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "actors/SolidRect.h"
#include "graphics/TarnTexture.h"
#include "support/PictureFiles.h"
#include "support/RecordingScreen.h"
#include "support/TestSupport.h"

namespace {

const ColorRGBA kWhite = {1, 1, 1, 1};

// The message of a fatal error, without the source position after it.
std::string MessageOf(const std::string& fatal) { return fatal.substr(0, fatal.find("\n\n")); }

// A program folder of its own with the drawing device recorded.
class SpriteTest : public testing::Test {
 protected:
  void Picture(const std::string& path, int width, int height) {
    m_Folder.Write(path, MakeSolidPng(width, height, 255, 255, 255, 255));
  }
  const std::vector<RecordedStrip>& Strips() { return m_Screen.Device().GetStrips(); }

  TempFolder m_Folder;
  ScopedCurrentDirectory m_InFolder{m_Folder.Path()};
  ScopedRecordingScreen m_Screen;
};

// The u of the left edge of each state's frame, by showing each state in turn.
std::vector<float> StateFrameLefts(Sprite& sprite, RecordingDevice& device) {
  std::vector<float> lefts;
  sprite.SetShadow(false);
  for (unsigned state = 0; state < sprite.GetNumStates(); ++state) {
    device.ClearStrips();
    sprite.SetState(state);
    sprite.Draw();
    lefts.push_back(device.GetStrips().at(0).vertices[1].u);
  }
  return lefts;
}

TEST_F(SpriteTest, SpriteFileStatesEndAtFrameZeroWithoutDelay) {
  Picture("Textures/strip 4x1.png", 80, 20);
  const struct {
    const char* name;
    const char* states;
    std::vector<float> frameLefts;  // frame n of the 4 x 1 grid starts at n / 4
  } cases[] = {
      {"two states", "Frame0000=2\nDelay0000=0.5\nFrame0001=0\nDelay0001=0.5\n", {0.5f, 0.0f}},
      {"frame 0 without delay ends the list", "Frame0000=2\nDelay0000=0.5\nFrame0001=0\n", {0.5f}},
      {"a gap ends the list", "Frame0000=3\nDelay0000=1\nFrame0002=1\nDelay0002=1\n", {0.75f}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    m_Folder.Write("Sprites/test.sprite", std::string("[Sprite]\nTexture=Textures\\strip 4x1.png\n") + test.states);
    Sprite sprite;
    sprite.LoadFromSpriteFile("Sprites\\test.sprite");
    EXPECT_EQ(sprite.GetNumStates(), test.frameLefts.size());
    EXPECT_EQ(StateFrameLefts(sprite, m_Screen.Device()), test.frameLefts);
  }
}

TEST_F(SpriteTest, SpriteFileDelaysTimeTheStates) {
  Picture("Textures/strip 4x1.png", 80, 20);
  m_Folder.Write("Sprites/test.sprite",
                 "[Sprite]\nTexture=Textures\\strip 4x1.png\nFrame0000=1\nDelay0000=0.5\n"
                 "Frame0001=3\nDelay0001=0.25\n");
  Sprite sprite;
  sprite.LoadFromSpriteFile("Sprites\\test.sprite");
  // Before the first update and after each 0.25 s: 0.5 s is not more than state 0's delay,
  // 0.75 s is; then state 1 needs more than 0.25 s of its own.
  const unsigned expected[] = {0, 0, 0, 1, 0};
  for (unsigned state : expected) {
    EXPECT_EQ(sprite.GetState(), state);
    sprite.Update(0.25f);
  }
}

TEST_F(SpriteTest, SpriteFileFaultsAreFatal) {
  Picture("Textures/strip 4x1.png", 80, 20);
  const struct {
    const char* name;
    const char* content;  // nullptr: no file
    std::string message;
  } cases[] = {
      {"no file", nullptr, "Error opening Sprite file 'Sprites\\test.sprite'."},
      {"no texture", "[Sprite]\nFrame0000=1\nDelay0000=1\n",
       "Error reading  value 'Texture' from Sprites\\test.sprite."},
      {"frame beyond the picture", "[Sprite]\nTexture=Textures\\strip 4x1.png\nFrame0000=1\nDelay0000=1\nFrame0001=4\n",
       "In 'Sprites\\test.sprite', Frame0001 is 4, but the texture Textures\\strip 4x1.png only has 4 frames."},
      {"negative frame", "[Sprite]\nTexture=Textures\\strip 4x1.png\nFrame0000=-1\nDelay0000=1\n",
       "In 'Sprites\\test.sprite', Frame0000 is -1, but the texture Textures\\strip 4x1.png only has 4 frames."},
      {"no state", "[Sprite]\nTexture=Textures\\strip 4x1.png\n",
       "Failed to find at least one state in Sprites\\test.sprite."},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    std::filesystem::remove(m_Folder.Path() / "Sprites/test.sprite");
    if (test.content != nullptr) m_Folder.Write("Sprites/test.sprite", test.content);
    Sprite sprite;
    const std::string fatal = CaptureFatal([&] { sprite.LoadFromSpriteFile("Sprites\\test.sprite"); });
    EXPECT_EQ(MessageOf(fatal), test.message);
    EXPECT_NE(fatal.find("\n\nSprite.cpp("), std::string::npos);
  }
}

TEST_F(SpriteTest, PictureFramesAnimateATenthOfASecondEachAndLoop) {
  Picture("Textures/walk 1x4.png", 10, 40);
  Sprite sprite;
  sprite.LoadFromTexture("Textures\\walk 1x4.png");
  EXPECT_EQ(sprite.GetNumStates(), 4u);
  EXPECT_EQ(sprite.GetScaledWidth(), 10.0f);
  EXPECT_EQ(sprite.GetScaledHeight(), 10.0f);
  // Time in state after each 0.0625 s step: 0.0625 stays, 0.125 moves on (0.025 left) ...
  const unsigned expected[] = {0, 1, 1, 2, 3, 3, 0};
  for (unsigned state : expected) {
    sprite.Update(0.0625f);
    EXPECT_EQ(sprite.GetState(), state);
  }
}

TEST_F(SpriteTest, AStallAdvancesOneStateOnly) {
  Picture("Textures/walk 1x4.png", 10, 40);
  Sprite sprite;
  sprite.LoadFromTexture("Textures\\walk 1x4.png");
  sprite.Update(2.0f);
  EXPECT_EQ(sprite.GetState(), 1u);
  sprite.StopAnimating();
  sprite.Update(2.0f);
  EXPECT_EQ(sprite.GetState(), 1u);
}

TEST_F(SpriteTest, UpdateThroughTheActorDoesNotAnimate) {
  Picture("Textures/walk 1x4.png", 10, 40);
  Sprite sprite;
  sprite.LoadFromTexture("Textures\\walk 1x4.png");
  Actor& actor = sprite;
  actor.Update(0.25f);
  EXPECT_EQ(sprite.GetState(), 0u);
  sprite.Update(0.25f);
  EXPECT_EQ(sprite.GetState(), 1u);
}

TEST_F(SpriteTest, LoadingResetsTheActorAndReleasesTheOldPicture) {
  Picture("Textures/a.png", 10, 10);
  Picture("Textures/b.png", 30, 20);
  Sprite sprite;
  sprite.LoadFromTexture("Textures\\a.png");
  sprite.SetXY(100, 200);
  sprite.SetZoom(3);
  sprite.SetColor({1, 0, 0, 0.5f});
  sprite.SetGlowColor({1, 1, 1, 1});
  sprite.LoadFromTexture("Textures\\b.png");
  EXPECT_EQ(sprite.GetX(), 0.0f);
  EXPECT_EQ(sprite.GetY(), 0.0f);
  EXPECT_EQ(sprite.GetZoomX(), 1.0f);
  EXPECT_EQ(sprite.GetZoomY(), 1.0f);
  EXPECT_EQ(sprite.GetColor(), kWhite);
  EXPECT_EQ(sprite.GetGlowColor().a, 0.0f);
  EXPECT_EQ(sprite.GetScaledWidth(), 30.0f);
  EXPECT_EQ(m_Screen.Device().GetNumTextures(), 1);
}

// A picture that fails to load is not the sprite's: going away afterwards releases nothing.
TEST_F(SpriteTest, AMissingPictureLeavesNothingToRelease) {
  Picture("Textures/a.png", 10, 10);
  auto sprite = std::make_unique<Sprite>();
  sprite->LoadFromTexture("Textures\\a.png");
  EXPECT_NE(CaptureFatal([&] { sprite->LoadFromTexture("Textures\\missing.png"); }), "");
  EXPECT_EQ(CaptureFatal([&] { sprite.reset(); }), "");
  EXPECT_EQ(m_Screen.Device().GetNumTextures(), 0);
}

TEST_F(SpriteTest, ShadowIsBlackAtHalfAlphaFiveUnitsDownRightInTheSpritesOwnScale) {
  Picture("Textures/a.png", 20, 10);
  Sprite sprite;
  sprite.LoadFromTexture("Textures\\a.png");
  sprite.SetXY(100, 50);
  sprite.SetZoom(2);
  sprite.SetColor({1, 1, 1, 0.8f});
  sprite.Draw();
  ASSERT_EQ(Strips().size(), 2u);
  const RecordedStrip& shadow = Strips()[0];
  const RecordedStrip& main = Strips()[1];
  EXPECT_EQ(shadow.stageMode, STAGE_DIFFUSE_TEXALPHA);
  EXPECT_EQ(main.stageMode, STAGE_MODULATE);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(shadow.vertices[i].color, 0x66000000u);  // 0.4 x 255 + 0.5
    EXPECT_FLOAT_EQ(shadow.vertices[i].x - main.vertices[i].x, 10.0f);
    EXPECT_FLOAT_EQ(shadow.vertices[i].y - main.vertices[i].y, 10.0f);
    EXPECT_EQ(shadow.texture, main.texture);
  }
  // The picture itself: 20 x 10 at zoom 2 around (100, 50), shifted half a pixel.
  EXPECT_FLOAT_EQ(main.vertices[1].x, 79.5f);
  EXPECT_FLOAT_EQ(main.vertices[1].y, 39.5f);
  EXPECT_FLOAT_EQ(main.vertices[2].x, 119.5f);
  EXPECT_FLOAT_EQ(main.vertices[2].y, 59.5f);
}

TEST_F(SpriteTest, PassesDependOnTopLeftAlphaAndGlowAlpha) {
  Picture("Textures/a.png", 20, 10);
  const struct {
    const char* name;
    float topLeftAlpha;
    ColorRGBA glow;
    std::vector<StageMode> passes;  // shadow first
  } cases[] = {
      {"opaque, no glow", 1, {0, 0, 0, 0}, {STAGE_DIFFUSE_TEXALPHA, STAGE_MODULATE}},
      {"top-left transparent", 0, {0, 0, 0, 0}, {STAGE_DIFFUSE_TEXALPHA}},
      {"top-left transparent with glow", 0, {1, 0, 0, 0.5f}, {STAGE_DIFFUSE_TEXALPHA, STAGE_DIFFUSE_TEXALPHA}},
      {"opaque with glow", 1, {1, 0, 0, 0.5f}, {STAGE_DIFFUSE_TEXALPHA, STAGE_MODULATE, STAGE_DIFFUSE_TEXALPHA}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    m_Screen.Device().ClearStrips();
    Sprite sprite;
    sprite.LoadFromTexture("Textures\\a.png");
    sprite.SetColor(kWhite);
    sprite.SetColorTopLeft({1, 1, 1, test.topLeftAlpha});
    sprite.SetGlowColor(test.glow);
    sprite.Draw();
    std::vector<StageMode> passes;
    for (const RecordedStrip& strip : Strips()) passes.push_back(strip.stageMode);
    EXPECT_EQ(passes, test.passes);
    if (test.glow.a != 0) {
      for (const Vertex& vertex : Strips().back().vertices) EXPECT_EQ(vertex.color, 0x80FF0000u);
    }
  }
}

TEST_F(SpriteTest, MainPassTakesCornerColoursAndTheStatesFrame) {
  Picture("Textures/strip 4x1.png", 80, 20);
  Sprite sprite;
  sprite.LoadFromTexture("Textures\\strip 4x1.png");
  sprite.SetShadow(false);
  sprite.SetColorTopLeft({1, 0, 0, 1});
  sprite.SetColorTopRight({0, 1, 0, 1});
  sprite.SetColorBottomLeft({0, 0, 1, 1});
  sprite.SetColorBottomRight({1, 1, 1, 0.5f});
  sprite.SetState(2);
  sprite.Draw();
  ASSERT_EQ(Strips().size(), 1u);
  const Vertex* v = Strips()[0].vertices;
  // Bottom-left, top-left, bottom-right, top-right.
  EXPECT_EQ(v[0].color, 0xFF0000FFu);
  EXPECT_EQ(v[1].color, 0xFFFF0000u);
  EXPECT_EQ(v[2].color, 0x80FFFFFFu);
  EXPECT_EQ(v[3].color, 0xFF00FF00u);
  const float u[4] = {0.5f, 0.5f, 0.75f, 0.75f};
  const float vv[4] = {1, 0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].u, u[i]);
    EXPECT_FLOAT_EQ(v[i].v, vv[i]);
  }
  EXPECT_EQ(Strips()[0].texture, sprite.GetTexture()->GetD3DTexture());

  m_Screen.Device().ClearStrips();
  sprite.SetCustomTextureRect(0.125f, 0.25f, 0.375f, 0.5f);
  sprite.Draw();
  const float customU[4] = {0.125f, 0.125f, 0.375f, 0.375f};
  const float customV[4] = {0.5f, 0.25f, 0.5f, 0.25f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(Strips()[0].vertices[i].u, customU[i]);
    EXPECT_FLOAT_EQ(Strips()[0].vertices[i].v, customV[i]);
  }
}

// A sprite that leaves any state number in its state, as a derived class may.
class StateForcingSprite : public Sprite {
 public:
  void ForceState(unsigned uState) { m_uCurState = uState; }
};

// The u and v of the top-left corner of the frame the sprite draws now.
std::pair<float, float> DrawnFrameTopLeft(Sprite& sprite, RecordingDevice& device) {
  device.ClearStrips();
  sprite.Draw();
  const Vertex& topLeft = device.GetStrips().at(0).vertices[1];
  return {topLeft.u, topLeft.v};
}

// A font picture too small for its 16 x 16 grid has fewer frames than a byte has values, and
// a sprite loaded before with more states keeps their frame numbers in its arrays: no state
// beyond the list, however far, reads past the states or the picture's frames.
TEST_F(SpriteTest, StatesBeyondTheListShowTheLastOne) {
  Picture("Fonts/Big 16x16.png", 160, 160);  // 256 frames
  Picture("Fonts/Small 16x16.png", 4, 4);    // one pixel a frame: 4 x 4 = 16 frames
  StateForcingSprite sprite;
  sprite.LoadFromTexture("Fonts\\Big 16x16.png");
  sprite.LoadFromTexture("Fonts\\Small 16x16.png");
  ASSERT_EQ(sprite.GetNumStates(), 16u);
  sprite.SetShadow(false);
  const struct {
    unsigned requested;
    unsigned shown;
    std::pair<float, float> topLeft;  // frame n of the 4 x 4 grid: column n % 4, row n / 4
  } cases[] = {
      {0, 0, {0.0f, 0.0f}},      {6, 6, {0.5f, 0.25f}},        {15, 15, {0.75f, 0.75f}},
      {16, 15, {0.75f, 0.75f}},  {200, 15, {0.75f, 0.75f}},    {255, 15, {0.75f, 0.75f}},
      {256, 15, {0.75f, 0.75f}}, {100000, 15, {0.75f, 0.75f}}, {0xFFFFFFFFu, 15, {0.75f, 0.75f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requested);
    sprite.SetState(c.requested);
    EXPECT_EQ(sprite.GetState(), c.shown);
    EXPECT_EQ(DrawnFrameTopLeft(sprite, m_Screen.Device()), c.topLeft);
    sprite.ForceState(c.requested);  // drawing keeps to the list by itself
    EXPECT_EQ(DrawnFrameTopLeft(sprite, m_Screen.Device()), c.topLeft);
  }
  sprite.SetState(200);
  sprite.Update(0.25f);  // animating on from the last state wraps to the first
  EXPECT_EQ(sprite.GetState(), 0u);

  Sprite empty;
  empty.SetState(7);
  EXPECT_EQ(empty.GetState(), 0u);  // no states at all: state 0
}

TEST_F(SpriteTest, NothingIsDrawnWithoutAPicture) {
  Sprite sprite;
  sprite.Draw();
  EXPECT_TRUE(Strips().empty());
}

TEST_F(SpriteTest, SolidRectIsItsZoomInPixelsWithoutTextureOrShadow) {
  SolidRect rect;
  rect.SetXY(320, 240);
  rect.SetZoomX(200);
  rect.SetZoomY(20);
  rect.SetColor({0, 0, 0, 0.5f});
  rect.Draw();
  ASSERT_EQ(Strips().size(), 1u);
  const RecordedStrip& strip = Strips()[0];
  EXPECT_EQ(strip.texture, 0u);
  EXPECT_EQ(strip.stageMode, STAGE_MODULATE);
  EXPECT_FLOAT_EQ(strip.vertices[1].x, 219.5f);
  EXPECT_FLOAT_EQ(strip.vertices[1].y, 229.5f);
  EXPECT_FLOAT_EQ(strip.vertices[2].x, 419.5f);
  EXPECT_FLOAT_EQ(strip.vertices[2].y, 249.5f);
  EXPECT_EQ(strip.vertices[0].color, 0x80000000u);

  m_Screen.Device().ClearStrips();
  rect.SetColor({0, 0, 0, 0});
  rect.SetGlowColor({1, 1, 1, 1});
  rect.Draw();
  ASSERT_EQ(Strips().size(), 2u);  // the main pass is drawn whatever its alpha
  EXPECT_EQ(Strips()[1].stageMode, STAGE_DIFFUSE_TEXALPHA);
  EXPECT_EQ(Strips()[1].vertices[0].color, 0xFFFFFFFFu);
}

}  // namespace

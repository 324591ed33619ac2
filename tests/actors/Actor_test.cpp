/*
 * Checks actors by two routes: getters for the stored state, and the vertices kept by a recording
 * device for what a draw really produces. A minimal quad actor does the drawing, and small helpers
 * reduce its strip to a centre or an angle. The tests go from tweens through effects and the world
 * transform to rectangle fitting and groups. The time steps are multiples of 0.125, which floats
 * hold exactly, so a test can stand right on a boundary.
 */
#include "actors/Actor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actors/ActorGroup.h"
#include "base/Utils.h"
#include "graphics/TarnScreen.h"
#include "support/RecordingScreen.h"

namespace {

const float kPi = 3.14159265358979f;
const ColorRGBA kRed = {1, 0, 0, 1};
const ColorRGBA kBlue = {0, 0, 1, 1};
const ColorRGBA kWhite = {1, 1, 1, 1};

// The smallest drawing actor: a unit square with the corner colours, drawn like every drawing
// class draws (world transform and effect colours from the Actor helpers).
class QuadActor : public Actor {
 public:
  void Draw() override {
    const Matrix enclosing = BeginDraw();
    ColorRGBA colors[4], glow;
    GetDrawColors(colors, glow);
    // The strip runs bottom-left, top-left, bottom-right, top-right, with y growing downwards,
    // while the corner colours are numbered top-left, top-right, bottom-left, bottom-right; hence
    // the indices 2, 0, 3, 1. TopEdgeAngle relies on vertices 1 and 3 being the top ones.
    const Vertex strip[4] = {
        {-0.5f, 0.5f, 0, ColorToARGB(colors[2]), 0, 1},
        {-0.5f, -0.5f, 0, ColorToARGB(colors[0]), 0, 0},
        {0.5f, 0.5f, 0, ColorToARGB(colors[3]), 1, 1},
        {0.5f, -0.5f, 0, ColorToARGB(colors[1]), 1, 0},
    };
    SCREEN->GetDevice().DrawStrip(strip);
    EndDraw(enclosing);
  }
  using Actor::GetDrawColors;
};

struct Point {
  float x, y;
};

Point Centre(const RecordedStrip& strip) {
  Point centre = {0, 0};
  for (const Vertex& v : strip.vertices) centre.x += v.x / 4, centre.y += v.y / 4;
  return centre;
}

// The angle of the strip's top edge (top-left to top-right), which is the roll of a zoom-1 actor.
float TopEdgeAngle(const RecordedStrip& strip) {
  return std::atan2(strip.vertices[3].y - strip.vertices[1].y, strip.vertices[3].x - strip.vertices[1].x);
}

// Compares without tolerance: a draw has to put back the very matrix it found, not one recomputed
// with rounding.
bool SameMatrix(const Matrix& a, const Matrix& b) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (a.m[i][j] != b.m[i][j]) return false;
  return true;
}

class ActorTest : public ::testing::Test {
 protected:
  // Draws the actor and returns what it drew.
  RecordedStrip DrawOnce(Actor& drawn) {
    screen.Device().ClearStrips();
    drawn.Draw();
    EXPECT_EQ(screen.Device().GetStrips().size(), 1u);
    // Returned as a copy, because the next call clears the recorded list.
    return screen.Device().GetStrips().back();
  }

  ScopedRecordingScreen screen;
  QuadActor actor;
};

struct TweenCase {
  TweenType type;
  // X after 0.25 s of a 0.5 s tween to 100, so half way in time: 100 x 0.5 linear, 100 x 0.7071
  // decelerating, 100 x 0.25 accelerating.
  float fXAtQuarter;
};

TEST_F(ActorTest, TweenTypesShapeTheWayToTheTargetAndEndOnlyPastTheDuration) {
  const TweenCase cases[] = {{TweenLinear, 50.0f}, {TweenDecelerate, 70.7107f}, {TweenAccelerate, 25.0f}};
  for (const TweenCase& c : cases) {
    SCOPED_TRACE(c.type);
    QuadActor a;
    a.StartTween(0.5f, c.type);
    a.SetTargetX(100);
    a.Update(0.125f);
    a.Update(0.125f);
    EXPECT_NEAR(a.GetX(), c.fXAtQuarter, 0.001f);
    a.Update(0.25f);  // the updates now sum exactly to the duration: not over yet
    EXPECT_FLOAT_EQ(a.GetX(), 100.0f);
    EXPECT_EQ(a.GetTweenType(), c.type);
    // The elapsed time is now 0.625 s, past 0.5, so the tween ends and x is the target itself,
    // which allows the exact comparison.
    a.Update(0.125f);
    EXPECT_EQ(a.GetX(), 100.0f);
    EXPECT_EQ(a.GetTweenType(), TweenNone);
  }
}

TEST_F(ActorTest, StartTweenChangesNothingUntilATargetIsSet) {
  actor.SetXY(10, 20);
  actor.SetColor(kRed);
  actor.StartTween(1.0f, TweenLinear);
  // Half way through, an unset target must pull nothing: with targets starting at zero, x would
  // have dropped from 10 to 5.
  actor.Update(0.5f);
  EXPECT_EQ(actor.GetX(), 10.0f);
  EXPECT_EQ(actor.GetY(), 20.0f);
  EXPECT_EQ(actor.GetColor(), kRed);
}

TEST_F(ActorTest, AZeroLengthTweenEndsOnTheFirstUpdateWithTime) {
  actor.StartTween(0.0f, TweenLinear);
  actor.SetTargetX(100);
  // Elapsed 0 is not past duration 0, so the tween is still pending and x has not moved.
  actor.Update(0.0f);
  EXPECT_EQ(actor.GetX(), 0.0f);
  EXPECT_EQ(actor.GetTweenType(), TweenLinear);
  actor.Update(0.125f);
  EXPECT_EQ(actor.GetX(), 100.0f);
  EXPECT_EQ(actor.GetTweenType(), TweenNone);
}

TEST_F(ActorTest, StopTweenKeepsThePartlyInterpolatedStateAndANewTweenStartsFromThere) {
  actor.StartTween(1.0f, TweenLinear);
  actor.SetTargetX(100);
  actor.SetTargetColor(kBlue);
  actor.Update(0.25f);
  actor.StopTween();
  actor.Update(0.25f);
  // A quarter of the way from 0 to 100. Red goes from 1 in white to 0 in blue, so it stands at
  // 0.75; the update after StopTween adds nothing.
  EXPECT_FLOAT_EQ(actor.GetX(), 25.0f);
  EXPECT_FLOAT_EQ(actor.GetColor().r, 0.75f);

  actor.StartTween(1.0f, TweenLinear);
  actor.SetTargetX(50);
  actor.Update(0.5f);
  EXPECT_FLOAT_EQ(actor.GetX(), 37.5f);
  // The blue target of the stopped tween must not survive into this one, or red would have fallen
  // half way to 0, to 0.375.
  EXPECT_FLOAT_EQ(actor.GetColor().r, 0.75f);  // no colour target this time
}

TEST_F(ActorTest, TweenToLeavesTheGlowEndpointsAndTheXAndYRotationTargetsAlone) {
  const ColorRGBA glowTarget = {1, 0, 0, 1};
  actor.StartTween(1.0f, TweenLinear);
  actor.SetTargetRotationX(1.0f);
  actor.SetTargetGlowColor(glowTarget);
  actor.Update(0.5f);
  ASSERT_FLOAT_EQ(actor.GetRotationX(), 0.5f);

  actor.TweenTo(1.0f, 100, 200, 3, 1.0f, kBlue, TweenLinear);
  actor.Update(0.5f);
  EXPECT_FLOAT_EQ(actor.GetX(), 50.0f);
  EXPECT_FLOAT_EQ(actor.GetY(), 100.0f);
  EXPECT_FLOAT_EQ(actor.GetZoomY(), 2.0f);
  EXPECT_FLOAT_EQ(actor.GetRotation(), 0.5f);
  EXPECT_FLOAT_EQ(actor.GetCornerColor(3).r, 0.5f);
  EXPECT_FLOAT_EQ(actor.GetRotationX(), 0.75f);   // from 0.5 towards the old target 1
  // Had the glow start been taken afresh from the current 0.5, this would be 0.75, as it is for
  // the X rotation above.
  EXPECT_FLOAT_EQ(actor.GetGlowColor().a, 0.5f);  // from the old glow start 0 towards 1
  actor.Update(1.0f);
  EXPECT_EQ(actor.GetRotationX(), 1.0f);
  EXPECT_EQ(actor.GetGlowColor(), glowTarget);
}

TEST_F(ActorTest, FlashAtRateTwoAlternatesTheColourSetsEveryHalfSecondStartingWithTheFirst) {
  actor.SetEffectFlash(2.0f, kRed, kBlue);
  // The position turns at the first update past 1 (or below 0), so each set shows for 0.5 s.
  const uint32_t expected[] = {0xffff0000, 0xffff0000, 0xffff0000, 0xff0000ff,
                               0xff0000ff, 0xff0000ff, 0xffff0000, 0xffff0000};
  // Each step moves the position by 2 x 0.25 = 0.5. It reads 0, 0.5, 1 rising, is held at 1 and
  // turned, reads 1, 0.5, 0 falling, then turns again at 0. The direction picks the colour set,
  // not the position: at 1 both sets appear.
  for (int step = 0; step < 8; ++step) {
    SCOPED_TRACE(step * 0.25f);
    const RecordedStrip strip = DrawOnce(actor);
    for (const Vertex& v : strip.vertices) EXPECT_EQ(v.color, expected[step]);
    actor.Update(0.25f);
  }
  EXPECT_EQ(actor.GetColor(), kWhite);  // the stored colours are untouched
}

TEST_F(ActorTest, ColourCycleAndGlowPulseBlendTowardsTheFirstColourAsThePositionRises) {
  actor.SetEffectColorCycle(1.0f, kRed, kBlue);
  actor.Update(0.25f);
  ColorRGBA colors[4], glow;
  actor.GetDrawColors(colors, glow);
  // The position is the first colour's share: at 0.25 a quarter red and three quarters blue, and
  // at 0 the second colour alone.
  EXPECT_FLOAT_EQ(colors[2].r, 0.25f);
  EXPECT_FLOAT_EQ(colors[2].b, 0.75f);

  actor.SetEffectGlowPulse(1.0f, kRed, kBlue);
  actor.Update(0.5f);  // the position carries on from 0.25
  actor.GetDrawColors(colors, glow);
  EXPECT_FLOAT_EQ(glow.r, 0.75f);
  EXPECT_FLOAT_EQ(glow.b, 0.25f);
  EXPECT_EQ(colors[0], kWhite);  // glow pulse leaves the corner colours alone
}

TEST_F(ActorTest, EffectSettersKeepThePositionDirectionAndRockClock) {
  actor.SetEffectFlash(2.0f, kRed, kBlue);
  actor.Update(0.75f);  // up to 1, now falling
  actor.SetEffectColorCycle(1.0f, kRed, kBlue);
  actor.Update(0.25f);
  ColorRGBA colors[4], glow;
  actor.GetDrawColors(colors, glow);
  // The position was left at 1 and falling, so a quarter second at rate 1 brings it to 0.75. A
  // setter that reset it would give 0.25.
  EXPECT_FLOAT_EQ(colors[0].r, 0.75f);

  actor.SetEffectRock(0.2f, 2.0f);
  actor.Update(0.5f);
  actor.ClearEffect();
  actor.Update(1.0f);  // the rock clock only runs while rocking
  actor.SetEffectRock(0.2f, 2.0f);
  // The clock still stands at 0.5 s, a quarter of the period, where the swing is at its full 0.2.
  // Had it run on during the second without the effect, it would be at 1.5 s and the angle -0.2.
  EXPECT_NEAR(TopEdgeAngle(DrawOnce(actor)), 0.2f, 1e-5f);
}

TEST_F(ActorTest, RockReplacesRotationZAndItsClockWrapsOncePastThePeriod) {
  actor.SetRotation(1.0f);
  actor.SetEffectRock(0.2f, 2.0f);
  // The angle is 0.2 x sin(2 pi x clock / 2) at clocks 0.5, 1, 1.5, 2 and 2.25 s. The last wraps
  // to 0.25 s, giving 0.2 x sin(pi / 4) = 0.1414; restarting from zero there would lose the
  // remainder and give 0.
  const struct {
    float fStep, fAngle;
  } steps[] = {{0.5f, 0.2f}, {0.5f, 0.0f}, {0.5f, -0.2f}, {0.5f, 0.0f}, {0.25f, 0.141421f}};
  for (const auto& step : steps) {
    actor.Update(step.fStep);
    EXPECT_NEAR(TopEdgeAngle(DrawOnce(actor)), step.fAngle, 1e-5f);
  }
  EXPECT_EQ(actor.GetRotation(), 1.0f);
  actor.ClearEffect();
  EXPECT_NEAR(TopEdgeAngle(DrawOnce(actor)), 1.0f, 1e-5f);
}

TEST_F(ActorTest, ShakeMovesByZoomXTimesMagnitudeWithANewRandomValuePerAxisPerDraw) {
  actor.SetXY(100, 200);
  // The unequal zooms show that the vertical shake is scaled by zoom X as well: it reaches at most
  // 2 x 5 = 10 pixels, where zoom Y would allow 50.
  actor.SetZoomX(2);
  actor.SetZoomY(10);
  actor.SetEffectShake(5.0f);
  for (int draw = 0; draw < 2; ++draw) {
    SeedRandom(77 + draw);
    const float dx = 2 * 5 * RandomInRange(-1, 1);
    const float dy = 2 * 5 * RandomInRange(-1, 1);
    // The same seed again, so the draw takes the two values predicted above, x before y. An extra
    // random call ahead of them in the drawing code would break the match.
    SeedRandom(77 + draw);
    const Point centre = Centre(DrawOnce(actor));
    EXPECT_NEAR(centre.x, 100 - 0.5f + dx, 1e-3f);
    EXPECT_NEAR(centre.y, 200 - 0.5f + dy, 1e-3f);
  }
  EXPECT_EQ(actor.GetX(), 100.0f);
}

TEST_F(ActorTest, WorldTransformRotatesThenZoomsThenShiftsHalfAPixelThenMovesThenAppliesTheEnclosing) {
  actor.SetXY(100, 50);
  // The unequal zooms make the order visible: zooming before the turn would take the corner to
  // (1.5, 1) instead of (1, 1.5).
  actor.SetZoomX(2);
  actor.SetZoomY(3);
  actor.SetRotation(kPi / 2);
  const Matrix enclosing = MatrixTranslation(10, 20, 0);
  screen.Device().SetTransform(TRANSFORM_WORLD, enclosing);
  const RecordedStrip strip = DrawOnce(actor);
  // Top-right (0.5, -0.5) turned a quarter to (0.5, 0.5), zoomed to (1, 1.5), shifted to
  // (0.5, 1), moved to (100.5, 51), then the enclosing (10, 20).
  EXPECT_NEAR(strip.vertices[3].x, 110.5f, 1e-4f);
  EXPECT_NEAR(strip.vertices[3].y, 71.0f, 1e-4f);
  // The draw must leave the enclosing transform as it was, or later siblings in a group would
  // inherit this actor's.
  EXPECT_TRUE(SameMatrix(screen.Device().GetTransform(TRANSFORM_WORLD), enclosing));
}

struct RectCase {
  IntRect rect;
  float fX, fY, fZoomX, fZoomY, fRotationX, fRotationY;
};

TEST_F(ActorTest, StretchToRectFillsTheRectangleWithIntegerHalvingAndMirrors) {
  // Expected centres follow left + (right - left) / 2 in integers, which truncate towards zero: 0
  // to 101 gives 50, but 101 to 0 gives 101 - 50 = 51. The zooms use the full size, 101 / 50 =
  // 2.02. Reversed edges keep the zoom positive and add a half turn, about Y for left and right,
  // about X for top and bottom.
  const RectCase cases[] = {
      {{0, 0, 100, 50}, 50, 25, 2, 2, 0, 0},       {{0, 0, 101, 51}, 50, 25, 2.02f, 2.04f, 0, 0},
      {{100, 0, 0, 50}, 50, 25, 2, 2, 0, kPi},     {{0, 50, 100, 0}, 50, 25, 2, 2, kPi, 0},
      {{101, 0, 0, 50}, 51, 25, 2.02f, 2, 0, kPi},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom);
    QuadActor a;
    a.SetWidth(50);
    a.SetHeight(25);
    a.StretchToRect(c.rect);
    EXPECT_EQ(a.GetX(), c.fX);
    EXPECT_EQ(a.GetY(), c.fY);
    EXPECT_FLOAT_EQ(a.GetZoomX(), c.fZoomX);
    EXPECT_FLOAT_EQ(a.GetZoomY(), c.fZoomY);
    EXPECT_FLOAT_EQ(a.GetRotationX(), c.fRotationX);
    EXPECT_FLOAT_EQ(a.GetRotationY(), c.fRotationY);
  }
}

TEST_F(ActorTest, ScaleToRectCentresWithOneZoomByMode) {
  // With ratios 2 across and 4 down, mode 0 takes the smaller and mode 1 the larger. Mode 7 takes
  // the height's ratio: 400 x 200 gives 2, though the width's is 4. Unlike StretchToRect, the
  // centre keeps its fraction: 101 x 51 gives 50.5, 25.5.
  const struct {
    float fWidth, fHeight;
    IntRect rect;
    int iMode;
    float fX, fY, fZoom;
  } cases[] = {
      {320, 240, {0, 0, 640, 480}, 1, 320, 240, 2}, {100, 100, {0, 0, 200, 400}, 0, 100, 200, 2},
      {100, 100, {0, 0, 200, 400}, 1, 100, 200, 4}, {100, 100, {0, 0, 400, 200}, 7, 200, 100, 2},
      {100, 100, {0, 0, 200, 400}, 7, 100, 200, 4}, {100, 100, {0, 0, 101, 51}, 0, 50.5f, 25.5f, 0.51f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iMode);
    QuadActor a;
    a.SetWidth(c.fWidth);
    a.SetHeight(c.fHeight);
    a.ScaleToRect(c.rect, c.iMode);
    EXPECT_EQ(a.GetX(), c.fX);
    EXPECT_EQ(a.GetY(), c.fY);
    EXPECT_FLOAT_EQ(a.GetZoomX(), c.fZoom);
    EXPECT_FLOAT_EQ(a.GetZoomY(), c.fZoom);
  }
  QuadActor mirrored;
  mirrored.SetWidth(10);
  mirrored.SetHeight(10);
  mirrored.ScaleToRect({100, 100, 0, 0}, 0);
  EXPECT_FLOAT_EQ(mirrored.GetRotationX(), kPi);
  EXPECT_FLOAT_EQ(mirrored.GetRotationY(), kPi);
  EXPECT_FLOAT_EQ(mirrored.GetZoomX(), 10.0f);
}

TEST_F(ActorTest, GroupTweenMovesItsChildrenWithoutChangingTheirOwnPositions) {
  QuadActor first, second;
  first.SetXY(10, 0);
  second.SetXY(0, 20);
  second.StartTween(1.0f, TweenLinear);
  second.SetTargetY(40);
  ActorGroup group;
  group.AddActor(&first);
  group.AddActor(&second);
  group.StartTween(1.0f, TweenLinear);
  group.SetTargetXY(100, 200);
  group.SetTargetZoom(3);
  // One call moves both levels: the group reaches half of its own tween, and the second child goes
  // from y 20 to 30, drawn at 29.5. The group adds no half-pixel shift of its own.
  group.Update(0.5f);
  EXPECT_FLOAT_EQ(group.GetX(), 50.0f);
  EXPECT_FLOAT_EQ(group.GetZoomX(), 2.0f);

  screen.Device().ClearStrips();
  group.Draw();
  const std::vector<RecordedStrip>& strips = screen.Device().GetStrips();
  ASSERT_EQ(strips.size(), 2u);
  // Each child's own centre (its position less the half-pixel shift), zoomed by 2, then moved.
  EXPECT_NEAR(Centre(strips[0]).x, 50 + 2 * 9.5f, 1e-4f);
  EXPECT_NEAR(Centre(strips[0]).y, 100 + 2 * -0.5f, 1e-4f);
  EXPECT_NEAR(Centre(strips[1]).x, 50 + 2 * -0.5f, 1e-4f);
  EXPECT_NEAR(Centre(strips[1]).y, 100 + 2 * 29.5f, 1e-4f);  // the child's own tween ran too
  EXPECT_EQ(first.GetX(), 10.0f);
  EXPECT_EQ(first.GetY(), 0.0f);
  EXPECT_TRUE(SameMatrix(screen.Device().GetTransform(TRANSFORM_WORLD), MatrixIdentity()));
}

TEST_F(ActorTest, GroupTurnsItsChildrenAboutItsOwnOriginBeforeMovingThem) {
  QuadActor child;
  child.SetXY(10.5f, 0.5f);  // drawn centre (10, 0) in the group's frame
  ActorGroup group;
  group.AddActor(&child);
  group.SetZoom(2);
  group.SetRotation(kPi / 2);
  // The move has to come last: applied first, the child's (10, 0) would become (110, 100) and then
  // be turned and zoomed to (-200, 220).
  group.SetXY(100, 100);
  group.Draw();
  const Point centre = Centre(screen.Device().GetStrips().back());
  // (10, 0) rotated a quarter turn is (0, 10), zoomed (0, 20), moved (100, 120).
  EXPECT_NEAR(centre.x, 100.0f, 1e-4f);
  EXPECT_NEAR(centre.y, 120.0f, 1e-4f);
}

}  // namespace

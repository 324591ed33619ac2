// The OpenGL device draws real frames: strips land on the pixels the game means under the
// 640 x 480 screen projection (y down, with the game's half-pixel shift), pictures drawn at their
// own size map texel to pixel, and the three stage modes and blending give the right colours.
#include "graphics/GLDevice.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "platform/PlatformWindow.h"

namespace {

struct Rgba {
  int r, g, b, a;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class GLDeviceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_pWindow = new PlatformWindow;
    ASSERT_TRUE(s_pWindow->Create("Kobaltrix GL test", 640, 480)) << s_pWindow->GetError();
    s_pDevice = new GLDevice(*s_pWindow);
    ASSERT_TRUE(s_pDevice->Init()) << s_pDevice->GetLastErrorName();
  }
  static void TearDownTestSuite() {
    delete s_pDevice;
    delete s_pWindow;
    s_pDevice = nullptr;
    s_pWindow = nullptr;
  }

  // A frame as the render step starts it: black, fixed state, identity world and view, the
  // screen projection.
  void SetUp() override {
    ASSERT_NE(s_pDevice, nullptr);
    GLDevice& device = *s_pDevice;
    ASSERT_TRUE(device.BeginFrame());
    device.Clear(0xff000000);
    device.SetFixedRenderState();
    device.SetStageMode(STAGE_MODULATE);
    device.BindTexture(0);
    device.SetTransform(TRANSFORM_WORLD, MatrixIdentity());
    device.SetTransform(TRANSFORM_VIEW, MatrixIdentity());
    device.SetTransform(TRANSFORM_PROJECTION, MatrixOrthoOffCenterLH(0, 640, 480, 0, -100, 100));
  }

  void TearDown() override {
    for (TextureHandle texture : m_Textures) s_pDevice->DestroyTexture(texture);
    if (s_pDevice != nullptr) s_pDevice->Present();
  }

  // Covers the pixels x..x+width-1, y..y+height-1 as the actors do: corners shifted by -0.5,
  // in strip order bottom-left, top-left, bottom-right, top-right.
  static void DrawRect(float x, float y, float width, float height, uint32_t color, float u0 = 0, float v0 = 0,
                       float u1 = 1, float v1 = 1) {
    const float left = x - 0.5f, top = y - 0.5f, right = x + width - 0.5f, bottom = y + height - 0.5f;
    const Vertex strip[4] = {{left, bottom, 0, color, u0, v1},
                             {left, top, 0, color, u0, v0},
                             {right, bottom, 0, color, u1, v1},
                             {right, top, 0, color, u1, v0}};
    s_pDevice->DrawStrip(strip);
  }

  TextureHandle MakeTexture(int width, int height, const std::vector<uint8_t>& rgba) {
    const TextureHandle texture = s_pDevice->CreateTexture(width, height, rgba.empty() ? nullptr : rgba.data());
    EXPECT_NE(texture, 0u) << s_pDevice->GetLastErrorName();
    m_Textures.push_back(texture);
    return texture;
  }

  void ReadBack() {
    int width = 0, height = 0;
    m_Frame = s_pDevice->ReadFrame(width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
  }

  Rgba At(int x, int y) const {
    const uint8_t* p = &m_Frame[(static_cast<size_t>(y) * 640 + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  void ExpectColor(int x, int y, Rgba expected, int tolerance = 0) const {
    const Rgba actual = At(x, y);
    EXPECT_NEAR(actual.r, expected.r, tolerance) << "at " << x << ", " << y << ": " << actual;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << "at " << x << ", " << y << ": " << actual;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << "at " << x << ", " << y << ": " << actual;
  }

  static PlatformWindow* s_pWindow;
  static GLDevice* s_pDevice;
  std::vector<TextureHandle> m_Textures;
  std::vector<uint8_t> m_Frame;
};

PlatformWindow* GLDeviceTest::s_pWindow = nullptr;
GLDevice* GLDeviceTest::s_pDevice = nullptr;

const Rgba kBlack = {0, 0, 0, 255};

// The frame is read back after each clear: first to a colour, so that a clear that changes
// nothing cannot pass for one that leaves black, then back to black.
TEST_F(GLDeviceTest, ClearsTheWholeFrameToBlack) {
  const std::pair<uint32_t, Rgba> clears[] = {{0xff336699, {0x33, 0x66, 0x99, 255}}, {0xff000000, kBlack}};
  for (const auto& [color, expected] : clears) {
    s_pDevice->Clear(color);
    ReadBack();
    for (int y = 0; y < 480; y += 7)
      for (int x = 0; x < 640; x += 7) {
        const Rgba c = At(x, y);
        ASSERT_TRUE(c.r == expected.r && c.g == expected.g && c.b == expected.b)
            << "at " << x << ", " << y << ": " << c << " after clearing to " << expected;
      }
  }
}

TEST_F(GLDeviceTest, ColouredStripCoversExactlyItsPixelsWithYDown) {
  DrawRect(100, 50, 100, 10, 0xffff0000);  // red: no texture bound shows the vertex colour
  DrawRect(0, 470, 640, 10, 0xff00ff00);   // green along the bottom edge
  ReadBack();
  const Rgba red = {255, 0, 0, 255}, green = {0, 255, 0, 255};
  ExpectColor(100, 50, red);
  ExpectColor(199, 59, red);
  ExpectColor(150, 55, red);
  ExpectColor(99, 50, kBlack);
  ExpectColor(200, 50, kBlack);
  ExpectColor(100, 49, kBlack);
  ExpectColor(100, 60, kBlack);
  ExpectColor(0, 479, green);
  ExpectColor(639, 470, green);
  ExpectColor(320, 469, kBlack);
}

TEST_F(GLDeviceTest, WorldTransformMovesTheStrip) {
  s_pDevice->SetTransform(TRANSFORM_WORLD, MatrixTranslation(300, 200, 0));
  EXPECT_EQ(s_pDevice->GetTransform(TRANSFORM_WORLD).m[3][0], 300.0f);
  DrawRect(10, 10, 4, 4, 0xff0000ff);
  ReadBack();
  ExpectColor(310, 210, {0, 0, 255, 255});
  ExpectColor(313, 213, {0, 0, 255, 255});
  ExpectColor(314, 210, kBlack);
  ExpectColor(10, 10, kBlack);
}

// Every texel of a 4 x 4 picture a colour of its own; drawn at its own size, each lands on one pixel.
std::vector<uint8_t> DistinctTexels() {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      rgba.insert(rgba.end(), {uint8_t(40 + 60 * x), uint8_t(30 + 70 * y), uint8_t(200 - 40 * x), 255});
  return rgba;
}

TEST_F(GLDeviceTest, PictureAtItsOwnSizeMapsTexelToPixel) {
  s_pDevice->BindTexture(MakeTexture(4, 4, DistinctTexels()));
  DrawRect(300, 200, 4, 4, 0xffffffff);
  // A checker drawn at an odd position, with the white texel squares exact.
  std::vector<uint8_t> checker;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint8_t v = (x + y) % 2 == 0 ? 255 : 0;
      checker.insert(checker.end(), {v, v, v, 255});
    }
  s_pDevice->BindTexture(MakeTexture(4, 4, checker));
  DrawRect(421, 37, 4, 4, 0xffffffff);
  ReadBack();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      ExpectColor(300 + x, 200 + y, {40 + 60 * x, 30 + 70 * y, 200 - 40 * x, 255});
      const int v = (x + y) % 2 == 0 ? 255 : 0;
      ExpectColor(421 + x, 37 + y, {v, v, v, 255});
    }
  ExpectColor(299, 200, kBlack);
  ExpectColor(304, 203, kBlack);
  ExpectColor(302, 199, kBlack);
  ExpectColor(302, 204, kBlack);
}

TEST_F(GLDeviceTest, PictureTopRowIsDrawnAtTheTop) {
  // Red on top, blue below: a picture must not come out upside down.
  s_pDevice->BindTexture(MakeTexture(1, 2, {255, 0, 0, 255, 0, 0, 255, 255}));
  DrawRect(10, 10, 8, 8, 0xffffffff);
  ReadBack();
  ExpectColor(14, 10, {255, 0, 0, 255});
  ExpectColor(14, 17, {0, 0, 255, 255});
}

TEST_F(GLDeviceTest, StageModesCombineTextureAndVertexColour) {
  // Left texel: orange, opaque; right texel: red, fully transparent.
  const TextureHandle texture = MakeTexture(2, 1, {255, 128, 0, 255, 255, 0, 0, 0});
  s_pDevice->BindTexture(texture);
  s_pDevice->SetStageMode(STAGE_MODULATE);
  DrawRect(10, 100, 2, 1, 0xff80ff80);  // texture x diffuse
  s_pDevice->SetStageMode(STAGE_DIFFUSE_TEXALPHA);
  DrawRect(10, 110, 2, 1, 0xff00ff00);  // diffuse colour, texture alpha
  s_pDevice->SetStageMode(STAGE_DIFFUSE);
  DrawRect(10, 120, 2, 1, 0xffff00ff);  // diffuse only: the transparent texel does not matter
  ReadBack();
  ExpectColor(10, 100, {128, 128, 0, 255}, 1);
  ExpectColor(11, 100, kBlack);
  ExpectColor(10, 110, {0, 255, 0, 255});
  ExpectColor(11, 110, kBlack);
  ExpectColor(10, 120, {255, 0, 255, 255});
  ExpectColor(11, 120, {255, 0, 255, 255});
}

TEST_F(GLDeviceTest, BlendsBySourceAlpha) {
  DrawRect(50, 300, 20, 20, 0xffffffff);
  DrawRect(50, 300, 10, 20, 0x80ff0000);  // half-transparent red over white
  DrawRect(60, 300, 10, 20, 0x00000000);  // fully transparent: leaves the white
  s_pDevice->BindTexture(MakeTexture(1, 1, {0, 0, 255, 64}));
  DrawRect(80, 300, 10, 10, 0xffffffff);  // a quarter-opaque texel over black
  ReadBack();
  ExpectColor(55, 310, {255, 127, 127, 255}, 1);
  ExpectColor(65, 310, {255, 255, 255, 255});
  ExpectColor(85, 305, {0, 0, 64, 255}, 1);
}

TEST_F(GLDeviceTest, EmptyTextureIsTransparentAndTakesSubImageUploads) {
  const TextureHandle texture = MakeTexture(4, 4, {});
  // A 2 x 2 BGR block from a source three pixels wide, into texels 1..2 of rows 1..2.
  const uint8_t bgr[] = {255, 0, 0,   0,   255, 0,   9, 9, 9,   // blue, green, (padding pixel)
                         0,   0, 255, 255, 255, 255, 9, 9, 9};  // red, white, (padding pixel)
  s_pDevice->UpdateTexture(texture, 1, 1, 2, 2, bgr, 3, PIXELS_BGR8);
  EXPECT_EQ(s_pDevice->GetLastErrorName(), "");
  DrawRect(200, 400, 4, 4, 0xffffffff);  // over white, so the untouched texels show white
  s_pDevice->BindTexture(texture);
  DrawRect(200, 400, 4, 4, 0xffffffff);
  ReadBack();
  ExpectColor(200, 400, {255, 255, 255, 255});
  ExpectColor(203, 403, {255, 255, 255, 255});
  ExpectColor(201, 401, {0, 0, 255, 255});
  ExpectColor(202, 401, {0, 255, 0, 255});
  ExpectColor(201, 402, {255, 0, 0, 255});
  ExpectColor(202, 402, {255, 255, 255, 255});
}

// While alive, the process may map only iMegabytes more than it has now.
class ScopedAddressSpaceLimit {
 public:
  explicit ScopedAddressSpaceLimit(size_t iMegabytes) {
    getrlimit(RLIMIT_AS, &m_Saved);
    std::ifstream status("/proc/self/status");
    size_t iKilobytes = 0;
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmSize:", 0) == 0) iKilobytes = std::stoul(line.substr(7));
    rlimit limit = m_Saved;
    limit.rlim_cur = (iKilobytes + iMegabytes * 1024) * 1024;
    setrlimit(RLIMIT_AS, &limit);
  }
  ~ScopedAddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_Saved); }

 private:
  rlimit m_Saved{};
};

TEST_F(GLDeviceTest, AnEmptyTextureWithNoMemoryForItsBlankPixelsIsRefusedAsOutOfMemory) {
  TextureHandle texture = 0;
  {
    ScopedAddressSpaceLimit limit(40);  // 5000 x 4000 blank pixels need 80 MB
    texture = s_pDevice->CreateTexture(5000, 4000, nullptr);
  }
  if (texture != 0) m_Textures.push_back(texture);
  EXPECT_EQ(texture, 0u);
  EXPECT_EQ(s_pDevice->GetLastErrorName(), "GL_OUT_OF_MEMORY");
}

}  // namespace

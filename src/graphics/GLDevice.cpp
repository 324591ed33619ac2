/*
 * Draws textured, coloured quads with OpenGL 3.3 core by collecting them in one vertex batch on
 * the CPU. DrawStrip transforms each quad and appends it; Flush sends the whole batch with the
 * stage mode and texture remembered at that moment. Methods that change what queued quads depend
 * on therefore flush before making the change, while transforms need no flush because they are
 * already applied. Init must succeed, with a GL context current, before anything is drawn. A frame
 * then runs from BeginFrame through the draws to EndFrame, and to Present or SubmitFrame, whose
 * fence IsFrameDrawn polls.
 */
#include "graphics/GLDevice.h"

#include <epoxy/gl.h>

#include <cstring>
#include <new>
#include <vector>

#include "base/Letterbox.h"
#include "platform/PlatformWindow.h"

namespace {

// The size of the picture in the game's own pixels; UpdateViewport fits this 4:3 shape into the
// window's drawable area.
const int kLogicalWidth = 640;
const int kLogicalHeight = 480;

// One batched vertex: clip-space position, colour as B G R A bytes, texture coordinate.
struct BatchVertex {
  // Already transformed by DrawStrip, so the vertex shader passes it on unchanged. Init describes
  // this layout to OpenGL field by field; a change here needs one there.
  float x, y;
  uint32_t color;
  float u, v;
};

// The locations 0, 1 and 2 are the attribute indices Init enables, so the two must agree.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 texCoord;
out vec4 vColor;
out vec2 vTexCoord;
void main() {
  gl_Position = vec4(position, 0.0, 1.0);
  vColor = color;
  vTexCoord = texCoord;
}
)";

// Stage 0 in its three modes: texture x diffuse; diffuse colour with texture alpha; diffuse.
const char* const kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
out vec4 fragColor;
uniform sampler2D sampler;
uniform int mode;
void main() {
  vec4 texel = texture(sampler, vTexCoord);
  if (mode == 0) fragColor = texel * vColor;
  else if (mode == 1) fragColor = vec4(vColor.rgb, texel.a * vColor.a);
  else fragColor = vColor;
}
)";

const char* GLErrorName(GLenum error) {
  switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "GL_UNKNOWN_ERROR";
  }
}

}  // namespace

// Holds the GL objects and the state to be used at the next Flush. The window is kept by reference
// and must outlive the device.
struct GLDevice::Impl {
  explicit Impl(PlatformWindow& target) : window(target) {}

  PlatformWindow& window;
  GLuint program = 0, vertexArray = 0, vertexBuffer = 0, whiteTexture = 0;
  GLint modeLocation = -1;
  Matrix transforms[3] = {MatrixIdentity(), MatrixIdentity(), MatrixIdentity()};
  Matrix combined = MatrixIdentity();  // world x view x projection
  // May start false, since the product of three identity matrices is the identity already in
  // combined.
  bool bCombinedDirty = false;
  StageMode stageMode = STAGE_MODULATE;
  // 0 stands for no texture; Flush then binds the white one.
  TextureHandle boundTexture = 0;
  std::vector<BatchVertex> batch;
  GLsync frameDrawn = nullptr;  // signalled once the submitted frame is drawn
  std::string lastError;
  int viewportX = 0, viewportY = 0, viewportWidth = kLogicalWidth, viewportHeight = kLogicalHeight;
  int drawableWidth = kLogicalWidth, drawableHeight = kLogicalHeight;

  // Clearing the pointer matters as much as the delete: IsFrameDrawn takes null to mean that
  // nothing is left to wait for.
  void DeleteFrameFence() {
    if (frameDrawn != nullptr) glDeleteSync(frameDrawn);
    frameDrawn = nullptr;
  }

  // Binds everything it needs itself, so CreateTexture and UpdateTexture may leave another texture
  // bound without disturbing the next batch. An empty batch makes no GL call, which makes needless
  // flushes cheap.
  void Flush() {
    if (batch.empty()) return;
    glUseProgram(program);
    // The enum's numeric values are the mode numbers the fragment shader compares with, so the two
    // must change together.
    glUniform1i(modeLocation, static_cast<int>(stageMode));
    glActiveTexture(GL_TEXTURE0);
    // White is 1 in every channel, so multiplying by it leaves the vertex colour as it is.
    glBindTexture(GL_TEXTURE_2D, boundTexture != 0 ? boundTexture : whiteTexture);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Gives the buffer a new store each time, so the driver need not wait for draws that still
    // read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(BatchVertex)), batch.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
    // Empties the vector but keeps its capacity, so later batches of the same size need no
    // allocation.
    batch.clear();
  }

  // Records a failure from glGetError; true when there was one.
  bool CheckError() {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return false;
    lastError = GLErrorName(error);
    return true;
  }

  void UpdateViewport() {
    window.GetDrawableSize(drawableWidth, drawableHeight);
    // With no drawable area, the last viewport is kept instead of fitting the picture into
    // nothing.
    if (drawableWidth <= 0 || drawableHeight <= 0) return;
    // In a 1920x1080 drawable, a 4:3 picture of full height is 1440 wide, which leaves 480 pixels
    // of width for the bars.
    const LetterboxArea area = FitLetterbox(drawableWidth, drawableHeight, kLogicalWidth, kLogicalHeight);
    viewportX = area.iX;
    viewportY = area.iY;
    viewportWidth = area.iWidth;
    viewportHeight = area.iHeight;
  }
};

// Makes no GL call; the GL objects are created in Init.
GLDevice::GLDevice(PlatformWindow& window) : m_pImpl(std::make_unique<Impl>(window)) {}

GLDevice::~GLDevice() {
  // Without a program Init created no other GL object, so no GL call is made. After a failed link
  // the program exists but the other names are still 0, which the glDelete calls ignore. Otherwise
  // the context must still be current here.
  if (m_pImpl->program == 0) return;
  m_pImpl->DeleteFrameFence();
  glDeleteTextures(1, &m_pImpl->whiteTexture);
  glDeleteBuffers(1, &m_pImpl->vertexBuffer);
  glDeleteVertexArrays(1, &m_pImpl->vertexArray);
  glDeleteProgram(m_pImpl->program);
}

namespace {

// Returns 0 with the compiler's log in error, cut to 511 characters; on success error is left as
// it was.
GLuint CompileShader(GLenum type, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    error = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool GLDevice::Init() {
  Impl& d = *m_pImpl;
  // epoxy gives the version as major times 10 plus minor, so 33 is 3.3. The second test turns away
  // OpenGL ES, whose shaders need another #version line.
  if (epoxy_gl_version() < 33 || !epoxy_is_desktop_gl()) {
    d.lastError = "OpenGL 3.3 core is not available";
    return false;
  }
  const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader, d.lastError);
  const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader, d.lastError);
  if (vertex == 0 || fragment == 0) return false;
  d.program = glCreateProgram();
  glAttachShader(d.program, vertex);
  glAttachShader(d.program, fragment);
  glLinkProgram(d.program);
  // Attached shaders are only marked for deletion here and go when the program is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(d.program, GL_LINK_STATUS, &linked);
  if (linked == 0) {
    d.lastError = "shader program does not link";
    return false;
  }
  glUseProgram(d.program);
  // Texture unit 0, the one Flush makes active before it binds.
  glUniform1i(glGetUniformLocation(d.program, "sampler"), 0);
  d.modeLocation = glGetUniformLocation(d.program, "mode");

  glGenVertexArrays(1, &d.vertexArray);
  glGenBuffers(1, &d.vertexBuffer);
  glBindVertexArray(d.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, d.vertexBuffer);
  // Five fields of 4 bytes make 20, with position at offset 0, colour at 8 and texture coordinate
  // at 12. The vertex array remembers these settings and the buffer they read from.
  const GLsizei stride = sizeof(BatchVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, x)));
  glEnableVertexAttribArray(1);
  // 0xAARRGGBB in little-endian memory is B G R A: GL_BGRA reads it as it is.
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(BatchVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, u)));

  const uint8_t white[4] = {255, 255, 255, 255};
  d.whiteTexture = CreateTexture(1, 1, white);
  SetFixedRenderState();
  return !d.CheckError() && d.whiteTexture != 0;
}

bool GLDevice::BeginFrame() {
  Impl& d = *m_pImpl;
  d.UpdateViewport();
  // glClear is limited by the scissor box, so the test is off while the whole drawable is cleared.
  // It is then turned on for the picture's area, which keeps later draws and Clear off the bars.
  glViewport(0, 0, d.drawableWidth, d.drawableHeight);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);  // the letterbox bars stay black
  glViewport(d.viewportX, d.viewportY, d.viewportWidth, d.viewportHeight);
  glScissor(d.viewportX, d.viewportY, d.viewportWidth, d.viewportHeight);
  glEnable(GL_SCISSOR_TEST);
  return true;
}

void GLDevice::EndFrame() { m_pImpl->Flush(); }

void GLDevice::Present() {
  m_pImpl->Flush();
  // Any fence left belongs to a frame submitted earlier and says nothing about this one.
  m_pImpl->DeleteFrameFence();
  m_pImpl->window.SwapBuffers();
}

void GLDevice::SubmitFrame() {
  m_pImpl->Flush();
  m_pImpl->DeleteFrameFence();
  // Placed after the batch is sent, so it is signalled only when those draws are complete too.
  m_pImpl->frameDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // IsFrameDrawn polls without asking for a flush; without this one the fence could stay in the
  // command queue and never be signalled.
  glFlush();
}

bool GLDevice::IsFrameDrawn() {
  if (m_pImpl->frameDrawn == nullptr) return true;
  // A timeout of 0 only asks for the state and returns at once, so this can be called repeatedly
  // without blocking.
  const GLenum result = glClientWaitSync(m_pImpl->frameDrawn, 0, 0);
  if (result == GL_TIMEOUT_EXPIRED) return false;
  m_pImpl->DeleteFrameFence();  // drawn, or the wait failed: either way no more waiting
  return true;
}

// The colour is 0xAARRGGBB: 0xFF336699 gives red 0.2, green 0.4, blue 0.6 and alpha 1. Flushing
// first keeps the order, so quads queued earlier are cleared away instead of appearing on top.
void GLDevice::Clear(uint32_t color) {
  m_pImpl->Flush();
  glClearColor(((color >> 16) & 0xff) / 255.0f, ((color >> 8) & 0xff) / 255.0f, (color & 0xff) / 255.0f,
               ((color >> 24) & 0xff) / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GLDevice::SetFixedRenderState() {
  m_pImpl->Flush();
  glEnable(GL_BLEND);
  // The new colour is weighted by its alpha and the old by the rest. With the depth test off, what
  // is drawn later covers what came before, so the order of the draws decides.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
}

void GLDevice::SetStageMode(StageMode mode) {
  // Setting the same mode again must not end the batch, or quads that could share a draw call
  // would be split up.
  if (mode == m_pImpl->stageMode) return;
  m_pImpl->Flush();
  m_pImpl->stageMode = mode;
}

// Only remembers the handle; Flush does the actual binding. The flush has to come before the
// assignment, or the queued quads would be drawn with the new texture.
void GLDevice::BindTexture(TextureHandle texture) {
  if (texture == m_pImpl->boundTexture) return;
  m_pImpl->Flush();
  m_pImpl->boundTexture = texture;
}

// The product is worked out at the next DrawStrip, so setting several matrices in a row costs one
// calculation.
void GLDevice::SetTransform(TransformType type, const Matrix& matrix) {
  m_pImpl->transforms[type] = matrix;
  m_pImpl->bCombinedDirty = true;
}

Matrix GLDevice::GetTransform(TransformType type) const { return m_pImpl->transforms[type]; }

void GLDevice::DrawStrip(const Vertex vertices[4]) {
  Impl& d = *m_pImpl;
  if (d.bCombinedDirty) {
    d.combined = MatrixMultiply(MatrixMultiply(d.transforms[TRANSFORM_WORLD], d.transforms[TRANSFORM_VIEW]),
                                d.transforms[TRANSFORM_PROJECTION]);
    d.bCombinedDirty = false;
  }
  // The game shifts every vertex by -0.5 px for the old rasteriser's texel centres; OpenGL's
  // pixel centres lie at +0.5, so half a logical pixel is added back after projection.
  const float shiftX = 1.0f / kLogicalWidth, shiftY = -1.0f / kLogicalHeight;
  BatchVertex strip[4];
  for (int i = 0; i < 4; ++i) {
    float x = vertices[i].x, y = vertices[i].y, z = vertices[i].z;
    // Changes x, y and z in place. The z that results is dropped, as the vertex shader writes 0.
    TransformPoint(d.combined, x, y, z);
    strip[i] = {x + shiftX, y + shiftY, vertices[i].color, vertices[i].u, vertices[i].v};
  }
  // The strip 0 1 2 3 as the triangles 0 1 2 and 2 1 3.
  const int order[6] = {0, 1, 2, 2, 1, 3};
  // Separate triangles let unconnected quads share one draw call, at the price of six vertices a
  // quad.
  for (int index : order) d.batch.push_back(strip[index]);
}

TextureHandle GLDevice::CreateTexture(int width, int height, const uint8_t* rgbaPixels) {
  m_pImpl->Flush();
  // Declared outside the block below because rgbaPixels points into it until glTexImage2D has read
  // it.
  std::vector<uint8_t> blank;
  if (rgbaPixels == nullptr) {
    // A huge empty texture may find no memory for its blank pixels: refused like one the
    // driver has no memory for.
    try {
      // Zeros make the texture transparent black. Casting the width first makes the whole product
      // a size_t, so large sizes do not overflow int.
      blank.assign(static_cast<size_t>(width) * height * 4, 0);
    } catch (const std::bad_alloc&) {
      m_pImpl->lastError = "GL_OUT_OF_MEMORY";
      return 0;
    }
    rgbaPixels = blank.data();
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPixels);
  // On failure the name is given back and 0 returned, the same value that stands for no texture;
  // the reason is kept for GetLastErrorName.
  if (m_pImpl->CheckError()) {
    glDeleteTextures(1, &texture);
    return 0;
  }
  return texture;
}

void GLDevice::UpdateTexture(TextureHandle texture, int x, int y, int width, int height, const uint8_t* pixels,
                             int rowPixels, PixelFormat format) {
  // Quads already queued with this texture must be drawn with its old content.
  m_pImpl->Flush();
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows of 3-byte pixels need not end on a multiple of 4: 5 pixels take 15 bytes, and the default
  // alignment of 4 would look for the next row at byte 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The distance between source rows in pixels, which allows a part of a wider image to be copied;
  // 0 means rows of exactly width pixels.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
  const GLenum layout = format == PIXELS_BGR8 ? GL_BGR : GL_RGBA;
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layout, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  m_pImpl->CheckError();
}

void GLDevice::DestroyTexture(TextureHandle texture) {
  m_pImpl->Flush();
  // OpenGL may give a deleted name to a new texture, so the handle must not be remembered as
  // bound. Later quads use white until another BindTexture.
  if (m_pImpl->boundTexture == texture) m_pImpl->boundTexture = 0;
  glDeleteTextures(1, &texture);
}

// The last failure recorded; a later success does not clear it.
std::string GLDevice::GetLastErrorName() const { return m_pImpl->lastError; }

// Reads the whole drawable, bars included, at the size the last BeginFrame found. It has to come
// before Present, since the back buffer's content is undefined after a swap.
std::vector<uint8_t> GLDevice::ReadFrame(int& width, int& height) {
  m_pImpl->Flush();
  glFinish();
  width = m_pImpl->drawableWidth;
  height = m_pImpl->drawableHeight;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL reads bottom row first; callers want the top row first.
  std::vector<uint8_t> flipped(pixels.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // Row r is taken from row height - 1 - r: with a height of 480, row 0 comes from 479 and row 479
  // from 0.
  for (int r = 0; r < height; ++r) memcpy(flipped.data() + r * row, pixels.data() + (height - 1 - r) * row, row);
  return flipped;
}

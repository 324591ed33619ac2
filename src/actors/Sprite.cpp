/*
 * Shows one frame at a time of a texture as a rectangle centred on the actor's position, and steps
 * through a list of states that pair a frame with a delay. The load methods clear the sprite,
 * release the old texture and end in ShowTexture, which takes size and states from the new one.
 * Whether the sprite holds a texture it must give back is recorded only in m_sTexturePath: a path
 * means a reference from TEXTURES, an empty one means a borrowed picture or none. Update then
 * picks the state, and Draw turns it into up to three strips: shadow, body and glow.
 */
#include "actors/Sprite.h"

#include <algorithm>

#include "base/Utils.h"
#include "graphics/PictureCache.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTexture.h"
#include "graphics/TarnTextureManager.h"
#include "platform/IniFile.h"
#include "platform/SettingRegistry.h"
#include "song/SongFaults.h"


const SettingDecl kShadowsSetting{{.key = "Shadows",
                                   .section = "GameOptions",
                                   .iDefault = 1,
                                   .iMin = 0,
                                   .iMax = 1,
                                   .bSwitch = true,
                                   .title = "Shadows",
                                   .iLine = 1,
                                   .choices = {{"ON (drop shadows)", 1}, {"OFF", 0}},
                                   .help = "draw the shadows under words and pictures",
                                   .apply = [](int iValue) { Sprite::SetShadowsOn(iValue != 0); }}};

namespace {

constexpr float kDefaultDelay = 0.1f;
constexpr float kShadowOffset = 5.0f;

// The four corners in strip order: bottom-left, top-left, bottom-right, top-right.
void SetCorners(Vertex vertices[4], float fHalfWidth, float fHalfHeight) {
  // The corners lie around the origin so that rotation and zoom work about the centre. Y grows
  // downwards, so a 64 x 32 picture has its bottom edge at +16 and its top at -16.
  const float x[4] = {-fHalfWidth, -fHalfWidth, fHalfWidth, fHalfWidth};
  const float y[4] = {fHalfHeight, -fHalfHeight, fHalfHeight, -fHalfHeight};
  for (int i = 0; i < 4; ++i) {
    vertices[i].x = x[i];
    vertices[i].y = y[i];
    vertices[i].z = 0.0f;
  }
}

void SetAllColors(Vertex vertices[4], uint32_t color) {
  for (int i = 0; i < 4; ++i) vertices[i].color = color;
}

}  // namespace

Sprite::Sprite() { InitSprite(); }

Sprite::~Sprite() {
  if (!m_sTexturePath.empty()) TEXTURES->UnloadTexture(m_sTexturePath);
}

// Leaves m_sTexturePath alone, because ResetAndRelease and the destructor still need it to unload
// the texture. Position, zoom, colours, tween and effect are reset too, so callers set these after
// loading, not before.
void Sprite::InitSprite() {
  Init();
  m_pTexture = nullptr;
  m_uNumStates = 0;
  m_uCurState = 0;
  m_bIsAnimating = true;
  m_fSecsIntoState = 0.0f;
  m_bUsingCustomTexCoords = false;
  // The switch is copied here, so changing it later reaches an existing sprite only at its next
  // reset.
  m_bHasShadow = s_bShadowsOn;
}

bool Sprite::LoadFromTexture(const std::string& sTexturePath) {
  Log("Sprite::LoadFromTexture(%s)", sTexturePath.c_str());
  ResetAndRelease();
  ShowTexture(TEXTURES->LoadTexture(sTexturePath), sTexturePath);
  return true;
}

bool Sprite::LoadFromSongPicture(const Song& song, const std::string& sPath, const std::string& sDefault,
                                 const char* szWhat) {
  Log("Sprite::LoadFromSongPicture(%s)", sPath.c_str());
  ResetAndRelease();
  std::string sError;
  if (TarnTexture* pTexture = TEXTURES->TryLoadTexture(sPath, sError)) {
    ShowTexture(pTexture, sPath);
    return true;
  }
  ReportSongFault(song, FormatString("%s cannot be shown (%s); the default one is shown", szWhat, sError.c_str()));
  // The fallback is held under its own path, so the later unload names the texture that was really
  // loaded.
  ShowTexture(TEXTURES->LoadTexture(sDefault), sDefault);
  return false;
}

bool Sprite::IsCachedPicture(const std::string& sPath, const std::string& sDefault) {
  return PICTURES != nullptr && LowerCase(sPath) != LowerCase(sDefault) && !IsMovieFileName(sPath);
}

// Starts a wait: FollowCachedPicture is then called repeatedly until the picture is there.
// Clearing the failure flag is what lets a new path be tried after an earlier one failed.
void Sprite::WaitForCachedPicture() {
  ResetAndRelease();
  m_pCachedShown = nullptr;
  m_bCachedFailed = false;
}

// Returns true only when the displayed picture has changed, so the caller knows to set size or
// crop again. A failure is reported once and remembered; later calls return false at once and
// leave the default picture up.
bool Sprite::FollowCachedPicture(const Song& song, const std::string& sPath, const std::string& sDefault,
                                 const char* szWhat) {
  if (m_bCachedFailed) return false;
  bool bFailed = false;
  std::string sError;
  TarnTexture* pTexture = PICTURES->Get(sPath, &bFailed, &sError);
  if (bFailed) {
    m_bCachedFailed = true;
    m_pCachedShown = nullptr;
    ReportSongFault(song, FormatString("%s cannot be shown (%s); the default one is shown", szWhat, sError.c_str()));
    // Drops the old picture, its state and its custom coordinates but, unlike ResetAndRelease,
    // keeps position, colours and tween.
    ShowBorrowedTexture(nullptr);
    ShowTexture(TEXTURES->LoadTexture(sDefault), sDefault);
    return true;
  }
  // Nothing to do when the cache gives the same picture as last time. A null answer counts as
  // unchanged only if the sprite shows nothing; otherwise the picture still on display is removed
  // below.
  if (pTexture == m_pCachedShown && (pTexture != nullptr || m_pTexture == nullptr)) return false;
  m_pCachedShown = pTexture;
  ShowBorrowedTexture(pTexture);
  return true;
}

void Sprite::ResetAndRelease() {
  InitSprite();
  if (!m_sTexturePath.empty()) TEXTURES->UnloadTexture(m_sTexturePath);
  // Named only once held, so a picture that fails to load is never released.
  m_sTexturePath.clear();
}

// The lender keeps ownership and must keep the texture alive while the sprite shows it. Null
// leaves the sprite empty, and Draw then draws nothing.
void Sprite::ShowBorrowedTexture(TarnTexture* pTexture) {
  if (!m_sTexturePath.empty()) TEXTURES->UnloadTexture(m_sTexturePath);
  m_sTexturePath.clear();
  m_pTexture = nullptr;
  m_uNumStates = 0;
  m_uCurState = 0;
  m_bUsingCustomTexCoords = false;
  if (pTexture == nullptr) return;
  ShowTexture(pTexture, "");
}

void Sprite::ShowTexture(TarnTexture* pTexture, const std::string& sTexturePath) {
  m_pTexture = pTexture;
  m_sTexturePath = sTexturePath;
  m_fWidth = static_cast<float>(m_pTexture->GetFrameWidth());
  m_fHeight = static_cast<float>(m_pTexture->GetFrameHeight());
  m_uNumStates = std::min(static_cast<unsigned>(m_pTexture->GetNumFrames()), kMaxStates);
  m_uFrame.resize(m_uNumStates);
  m_fDelay.assign(m_uNumStates, kDefaultDelay);
  for (unsigned i = 0; i < m_uNumStates; ++i) m_uFrame[i] = i;
}

IniFile Sprite::ReadPictureFile(const std::string& sPath, const char* sSection, const char* sOpenError,
                                const char* sTextureError, std::string& sTexturePath) {
  IniFile ini;
  ini.SetFilePath(sPath);
  if (!ini.ReadIniFile()) FATAL_ERROR(FormatString(sOpenError, sPath.c_str()));
  sTexturePath = ini.GetValueString(sSection, "Texture");
  if (sTexturePath.empty()) FATAL_ERROR(FormatString(sTextureError, sPath.c_str()));
  LoadFromTexture(sTexturePath);
  return ini;
}

bool Sprite::LoadFromSpriteFile(const std::string& sSpritePath) {
  Log("Sprite::LoadFromSpriteFile(%s)", sSpritePath.c_str());
  InitSprite();
  m_sSpritePath = sSpritePath;

  std::string sTexturePath;
  IniFile ini = ReadPictureFile(sSpritePath, "Sprite", "Error opening Sprite file '%s'.",
                                "Error reading  value 'Texture' from %s.", sTexturePath);

  const unsigned uNumFrames = static_cast<unsigned>(m_pTexture->GetNumFrames());
  unsigned uStatesRead = 0;
  // Replaces the one state per frame that ShowTexture set up with the states listed in the file.
  m_uFrame.clear();
  m_fDelay.clear();
  for (unsigned i = 0; i < kMaxStates; ++i) {
    const std::string sDigits = FormatString("%u%u%u%u", i / 1000, i / 100 % 10, i / 10 % 10, i % 10);
    const std::string sFrameKey = "Frame" + sDigits;
    const std::string sDelayKey = "Delay" + sDigits;
    // The cast turns a negative frame into a huge number, so the single range check below rejects
    // it as well.
    const uint32_t uFrame = static_cast<uint32_t>(ini.GetValueInt("Sprite", sFrameKey));
    if (uFrame >= uNumFrames)
      FATAL_ERROR(FormatString("In '%s', %s is %d, but the texture %s only has %d frames.", sSpritePath.c_str(),
                               sFrameKey.c_str(), static_cast<int>(uFrame), sTexturePath.c_str(),
                               static_cast<int>(uNumFrames)));
    const float fDelay = ini.GetValueFloat("Sprite", sDelayKey);
    // Frame 0 with a delay of about zero ends the list, so a state that shows frame 0 needs a
    // delay of its own.
    if (uFrame == 0 && fDelay > -0.00001f && fDelay < 0.00001f) break;
    m_uFrame.push_back(uFrame);
    m_fDelay.push_back(fDelay);
    uStatesRead = i + 1;
  }
  if (uStatesRead == 0) FATAL_ERROR(FormatString("Failed to find at least one state in %s.", sSpritePath.c_str()));
  m_uNumStates = uStatesRead;
  return true;
}

void Sprite::Update(float fDeltaTime) {
  Actor::Update(fDeltaTime);
  if (!m_bIsAnimating || m_uNumStates == 0) return;
  if (m_uCurState >= m_fDelay.size()) m_uCurState = 0;  // a state of a picture shown before
  m_fSecsIntoState += fDeltaTime;
  // At most one state is passed per call and the rest of the time is carried over. With a delay of
  // 0.1, 0.08 s plus a step of 0.05 s gives 0.13: the next state starts with 0.03 s already run.
  if (m_fSecsIntoState > m_fDelay[m_uCurState]) {
    m_fSecsIntoState -= m_fDelay[m_uCurState];
    m_uCurState = (m_uCurState + 1) % m_uNumStates;
  }
}

void Sprite::SetState(unsigned uState) {
  // Zero states are handled apart because the unsigned m_uNumStates - 1 would wrap to a huge
  // limit.
  m_uCurState = m_uNumStates == 0 ? 0 : std::min(uState, m_uNumStates - 1);
  m_fSecsIntoState = 0.0f;
}

void Sprite::SetCustomTextureRect(float fLeft, float fTop, float fRight, float fBottom) {
  // Pairs of u and v in the strip order of SetCorners: bottom-left, top-left, bottom-right,
  // top-right.
  const float fCoords[8] = {fLeft, fBottom, fLeft, fTop, fRight, fBottom, fRight, fTop};
  SetCustomTextureCoords(fCoords);
}

void Sprite::SetCustomTextureCoords(const float fTexCoords[8]) {
  for (int i = 0; i < 8; ++i) m_fCustomTexCoords[i] = fTexCoords[i];
  m_bUsingCustomTexCoords = true;
}

void Sprite::CropToSize(int iWidth, int iHeight) {
  const float fWidth = static_cast<float>(iWidth), fHeight = static_cast<float>(iHeight);
  // Mode 1 covers the target, so at most one axis sticks out and needs trimming. It also moves the
  // sprite to the centre of this rectangle, so callers place it after cropping.
  ScaleToRect({0, 0, iWidth, iHeight}, 1);
  const float fScaledWidth = GetScaledWidth(), fScaledHeight = GetScaledHeight();
  if (fScaledWidth > fWidth) {
    // The share to cut from each side. A 200 x 100 picture cropped to 100 x 100 gets zoom 1 and b
    // = (200 - 100) / 200 / 2 = 0.25, so u runs from 0.25 to 0.75.
    const float b = (fScaledWidth - fWidth) / fScaledWidth / 2;
    SetCustomTextureRect(b, 0, 1 - b, 1);
  } else {
    const float b = (fScaledHeight - fHeight) / fScaledHeight / 2;
    SetCustomTextureRect(0, b, 1, 1 - b);
  }
  // The target becomes the unscaled size at zoom 1, so a later SetZoom scales the cropped picture.
  SetWidth(fWidth);
  SetHeight(fHeight);
  SetZoom(1);
}

void Sprite::Draw() {
  const Matrix enclosing = BeginDraw();
  ColorRGBA colors[4], glow;
  GetDrawColors(colors, glow);
  if (m_pTexture == nullptr) {
    // BeginDraw has already replaced the world transform, so this early exit must put it back too.
    EndDraw(enclosing);
    return;
  }

  Vertex vertices[4];
  SetCorners(vertices, m_fWidth / 2.0f, m_fHeight / 2.0f);
  if (m_bUsingCustomTexCoords) {
    for (int i = 0; i < 4; ++i) {
      vertices[i].u = m_fCustomTexCoords[2 * i];
      vertices[i].v = m_fCustomTexCoords[2 * i + 1];
    }
  } else {
    // Both kept inside their lists whatever a derived class left in the state: the state among
    // the states, the frame among the picture's frames.
    const unsigned uState = std::min(m_uCurState, std::max(m_uNumStates, 1u) - 1);
    const int iState = uState < m_uFrame.size() ? static_cast<int>(m_uFrame[uState]) : 0;
    const int iFrame = std::min(iState, std::max(m_pTexture->GetNumFrames(), 1) - 1);
    const FrameRect& frame = m_pTexture->GetFrameRect(iFrame);
    const float u[4] = {frame.left, frame.left, frame.right, frame.right};
    const float v[4] = {frame.bottom, frame.top, frame.bottom, frame.top};
    for (int i = 0; i < 4; ++i) {
      vertices[i].u = u[i];
      vertices[i].v = v[i];
    }
  }

  GraphicsDevice& device = SCREEN->GetDevice();
  device.BindTexture(m_pTexture->GetD3DTexture());
  const Matrix world = device.GetTransform(TRANSFORM_WORLD);

  if (m_bHasShadow) {
    device.SetTransform(TRANSFORM_WORLD, MatrixMultiply(MatrixTranslation(kShadowOffset, kShadowOffset, 0.0f), world));
    // Half the top-left corner's alpha, so the shadow fades along with the picture.
    SetAllColors(vertices, ColorToARGB({0.0f, 0.0f, 0.0f, colors[0].a / 2.0f}));
    device.SetStageMode(STAGE_DIFFUSE_TEXALPHA);
    device.DrawStrip(vertices);
    // Without this the body and glow would be drawn at the shadow's offset.
    device.SetTransform(TRANSFORM_WORLD, world);
  }
  // The top-left corner alone decides: if its alpha is 0 the body is skipped, whatever the other
  // corners hold.
  if (colors[0].a != 0.0f) {
    // Maps strip order to the actor's corner numbering, where 0 is top-left and 2 is bottom-left.
    const int corner[4] = {2, 0, 3, 1};  // bottom-left, top-left, bottom-right, top-right
    for (int i = 0; i < 4; ++i) vertices[i].color = ColorToARGB(colors[corner[i]]);
    device.SetStageMode(STAGE_MODULATE);
    device.DrawStrip(vertices);
  }
  // Independent of the body's alpha, so a fully faded sprite can still show its glow.
  if (glow.a != 0.0f) {
    SetAllColors(vertices, ColorToARGB(glow));
    device.SetStageMode(STAGE_DIFFUSE_TEXALPHA);
    device.DrawStrip(vertices);
  }
  EndDraw(enclosing);
}

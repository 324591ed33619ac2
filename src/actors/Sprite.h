// Sprite: the textured actor. It shows one frame of a shared texture at a time, the size of one
// frame, optionally animated through a list of states (a frame and how long it is shown), with
// an optional drop shadow and a flat glow overlay in the picture's shape. Loaded from a picture
// (each frame a state of 0.1 s) or from a ".sprite" file that names the picture and lists the
// states. Loading resets the actor, so a sprite is loaded first and placed and coloured after.
// Not for: untextured rectangles (SolidRect) or text (BitmapText, SpriteSequence).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "platform/IniFile.h"
#include "platform/SettingRegistry.h"

class Song;
class TarnTexture;

class Sprite : public Actor {
 public:
  static constexpr unsigned kMaxStates = 256;

  // No picture, no states; the shadow from the "Shadows" setting.
  Sprite();
  // Releases the texture.
  virtual ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Resets the sprite and shows the picture (releasing the previous one); one state per frame
  // of its grid, 0.1 s each. A missing picture is fatal. Always true.
  virtual bool LoadFromTexture(const std::string& sTexturePath);
  // The same for a picture or movie of a player's song, which may be damaged: when it cannot be
  // loaded, the game's own sDefault is shown instead and the fault reported for the song
  // (ReportSongFault, "<szWhat> cannot be shown (<reason>); the default one is shown"). False
  // then, true when the song's own picture shows.
  bool LoadFromSongPicture(const Song& song, const std::string& sPath, const std::string& sDefault,
                           const char* szWhat);
  // A song's picture from the picture cache (PICTURES), for a sprite that shows it only once it
  // is ready: whether sPath is taken from there (there is a cache, and the path is neither
  // sDefault nor a movie).
  static bool IsCachedPicture(const std::string& sPath, const std::string& sDefault);
  // Resets the sprite to show nothing until FollowCachedPicture finds the picture ready.
  void WaitForCachedPicture();
  // Called before each draw: shows the cached picture once it is ready, nothing while it is
  // not (or when the cache has dropped it); one that cannot be shown is reported once as
  // LoadFromSongPicture does and sDefault shown from then on. True when what is shown changed
  // (the caller fits the new picture).
  bool FollowCachedPicture(const Song& song, const std::string& sPath, const std::string& sDefault,
                           const char* szWhat);
  // Resets the sprite, loads the picture named by the ".sprite" file and its states
  // ("Frame0000"/"Delay0000" onwards, ending at a frame 0 without delay). An unreadable file,
  // a missing "Texture", a frame beyond the picture or no state at all is fatal. Always true.
  virtual bool LoadFromSpriteFile(const std::string& sSpritePath);
  // The actor update (tween, effects), then, when animating, at most one state further however
  // long the frame. Hides Actor::Update: an ActorGroup updating its children through Actor does
  // not animate them. That hiding is the game's own rule, so the warning about it is silenced
  // here for clang and at Actor::Update for g++.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
  virtual void Update(float fDeltaTime);
#pragma GCC diagnostic pop
  // Update advances the states again from where they stand.
  virtual void StartAnimating() { m_bIsAnimating = true; }
  // Update keeps the current state.
  virtual void StopAnimating() { m_bIsAnimating = false; }
  // Shows state uState from its start. A state beyond the sprite's states shows the last one
  // (state 0 while there are none), so no state reads past the frame list: a font picture with
  // fewer frames than a byte has values draws its last frame for the codes beyond them.
  virtual void SetState(unsigned uState);

  // Draws the current frame: the shadow (when on), the picture unless its top-left alpha is 0,
  // the glow unless the glow alpha is 0. Nothing without a texture.
  void Draw() override;

  // Texture coordinates of a rectangle of the texture instead of the frame's.
  void SetCustomTextureRect(float fLeft, float fTop, float fRight, float fBottom);
  // Texture coordinates (u, v) for bottom-left, top-left, bottom-right, top-right.
  void SetCustomTextureCoords(const float fTexCoords[8]);
  // Fills an iWidth x iHeight box with the picture: scaled to cover it, the overhang trimmed
  // equally from both sides through the texture rectangle; the sprite's size becomes the box's
  // at zoom 1 (its position is left alone).
  void CropToSize(int iWidth, int iHeight);
  // Whether a drop shadow is drawn (until the next load, which takes the setting again).
  void SetShadow(bool bHasShadow) { m_bHasShadow = bHasShadow; }
  bool GetShadow() const { return m_bHasShadow; }
  // The "Shadows" setting every sprite takes when it is made or loaded; on at first. The
  // application hands it over at start-up and when the game options change.
  static void SetShadowsOn(bool bOn) { s_bShadowsOn = bOn; }

  // nullptr until a picture is loaded.
  TarnTexture* GetTexture() const { return m_pTexture; }
  // How many states the animation has (0 before a load).
  unsigned GetNumStates() const { return m_uNumStates; }
  // The state shown now.
  unsigned GetState() const { return m_uCurState; }

 protected:
  // Reads a file that names a picture (".sprite", ".seq"): the ini file at sPath, then the
  // picture its sSection's "Texture" names, loaded. sOpenError and sTextureError, each with one
  // "%s" for the path, are the fatal messages for a file that cannot be read and for one that
  // names no picture. Returns the file's entries and the picture's path.
  IniFile ReadPictureFile(const std::string& sPath, const char* sSection, const char* sOpenError,
                          const char* sTextureError, std::string& sTexturePath);
  // InitSprite, then lets go of the picture shown.
  void ResetAndRelease();
  // Shows the loaded texture, named sTexturePath: one state per frame, 0.1 s each.
  void ShowTexture(TarnTexture* pTexture, const std::string& sTexturePath);
  // Shows a texture kept by someone else (the picture cache), not counted by TEXTURES, keeping
  // the actor's place, colours and effects; a counted texture shown before is let go. nullptr
  // shows nothing.
  void ShowBorrowedTexture(TarnTexture* pTexture);

  // The actor reset plus the sprite's: no texture (the name stays, for releasing it), no
  // states, state 0, animating, custom coordinates off, shadow from the "Shadows" setting
  // (on when there are no settings).
  void InitSprite();

  std::string m_sSpritePath;
  TarnTexture* m_pTexture = nullptr;
  std::string m_sTexturePath;
  // Each state's frame and delay, m_uNumStates of each (kept small: a wheel has thousands of
  // sprites).
  std::vector<uint32_t> m_uFrame;
  std::vector<float> m_fDelay;
  unsigned m_uNumStates = 0;
  unsigned m_uCurState = 0;
  bool m_bIsAnimating = true;
  float m_fSecsIntoState = 0.0f;
  bool m_bUsingCustomTexCoords = false;
  const TarnTexture* m_pCachedShown = nullptr;  // the picture cache's texture shown now
  bool m_bCachedFailed = false;                 // the cached picture failed: sDefault shows
  float m_fCustomTexCoords[8] = {};
  bool m_bHasShadow = true;
  static inline bool s_bShadowsOn = true;
};

// "Shadows": whether new sprites draw their shadows (handed on through SetShadowsOn).
extern const SettingDecl kShadowsSetting;

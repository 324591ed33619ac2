// TextureCache: the textures of the game by file name, each loaded once and counted by its
// users. TarnTextureManager is the real one, on the screen's device.
// Not for: drawing (TarnScreen) or the textures themselves (TarnTexture).
#pragma once

#include <string>

class TarnTexture;

class TextureCache {
 public:
  virtual ~TextureCache() = default;

  // The texture for the file, counting one more user; loaded from the file only when it is not
  // loaded yet (a failure is fatal). Names with a movie extension (IsMovieFileName) play as movies.
  virtual TarnTexture* LoadTexture(const std::string& sFileName) = 0;
  // The same for a picture or movie that may be damaged (a player's): when it cannot be loaded,
  // nullptr with the reason in sError, nothing kept and nothing fatal.
  virtual TarnTexture* TryLoadTexture(const std::string& sFileName, std::string& sError) = 0;
  // Counts one user fewer and destroys the texture when none is left. A blank name is ignored;
  // a name that is not loaded is fatal.
  virtual void UnloadTexture(const std::string& sFileName) = 0;
  // How many different textures are loaded.
  virtual int GetNumTextures() const = 0;
};

// The texture cache, created with the screen at start-up (nullptr before and after).
extern TextureCache* TEXTURES;

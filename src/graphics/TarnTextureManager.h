// TarnTextureManager (global TEXTURES): the texture cache. A picture used by many actors is
// loaded once and shared; each LoadTexture counts one more user and each UnloadTexture one
// fewer, and the texture is destroyed when its last user lets go. Names are keyed lower-cased,
// so letter case never loads a picture twice.
// Not for: decoding pictures (the texture classes do) or textures nobody shares.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

class TarnScreen;
class TarnTexture;

class TarnTextureManager {
 public:
  // Textures are created on pScreen's device.
  explicit TarnTextureManager(TarnScreen* pScreen);
  // Destroys every texture still loaded, whatever its count.
  ~TarnTextureManager();
  TarnTextureManager(const TarnTextureManager&) = delete;
  TarnTextureManager& operator=(const TarnTextureManager&) = delete;

  // The texture for the file, counting one more user; loaded from the file only when it is not
  // loaded yet (a failure is fatal). Names ending in "avi", "mpg" or "mpeg" play as movies.
  TarnTexture* LoadTexture(const std::string& sFileName);
  // The same for a picture or movie that may be damaged (a player's): when it cannot be loaded,
  // nullptr with the reason in sError, nothing kept and nothing fatal.
  TarnTexture* TryLoadTexture(const std::string& sFileName, std::string& sError);
  // Counts one user fewer and destroys the texture when none is left. A blank name is ignored;
  // a name that is not loaded is fatal.
  void UnloadTexture(const std::string& sFileName);
  // How many different textures are loaded.
  int GetNumTextures() const { return static_cast<int>(m_mapPathToTexture.size()); }

 private:
  // LoadTexture and TryLoadTexture: pError null makes every failure fatal.
  TarnTexture* Load(const std::string& sFileName, std::string* pError);

  TarnScreen* m_pScreen;
  std::unordered_map<std::string, std::unique_ptr<TarnTexture>> m_mapPathToTexture;
};

extern TarnTextureManager* TEXTURES;

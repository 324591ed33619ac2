// TarnTextureManager (global TEXTURES): the texture cache. A picture used by many actors is
// loaded once and shared; each LoadTexture counts one more user and each UnloadTexture one
// fewer, and the texture is destroyed when its last user lets go. Names are keyed lower-cased,
// so letter case never loads a picture twice.
// Not for: decoding pictures (the texture classes do) or textures nobody shares.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "graphics/TextureCache.h"

class GameScreen;
class TarnTexture;

class TarnTextureManager : public TextureCache {
 public:
  // Textures are created on pScreen's device.
  explicit TarnTextureManager(GameScreen* pScreen);
  // Destroys every texture still loaded, whatever its count.
  ~TarnTextureManager() override;
  TarnTextureManager(const TarnTextureManager&) = delete;
  TarnTextureManager& operator=(const TarnTextureManager&) = delete;

  // TextureCache:
  TarnTexture* LoadTexture(const std::string& sFileName) override;
  TarnTexture* TryLoadTexture(const std::string& sFileName, std::string& sError) override;
  void UnloadTexture(const std::string& sFileName) override;
  int GetNumTextures() const override { return static_cast<int>(m_mapPathToTexture.size()); }

 private:
  // LoadTexture and TryLoadTexture: pError null makes every failure fatal.
  TarnTexture* Load(const std::string& sFileName, std::string* pError);

  GameScreen* m_pScreen;
  std::unordered_map<std::string, std::unique_ptr<TarnTexture>> m_mapPathToTexture;
};

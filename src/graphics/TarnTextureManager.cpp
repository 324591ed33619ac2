#include "graphics/TarnTextureManager.h"

#include "base/Utils.h"
#include "graphics/TarnBitmapTexture.h"
#include "graphics/TarnMovieTexture.h"
#include "platform/FileSystem.h"

TarnTextureManager* TEXTURES = nullptr;

TarnTextureManager::TarnTextureManager(TarnScreen* pScreen) : m_pScreen(pScreen) {}

TarnTextureManager::~TarnTextureManager() {
  for (auto& [sName, pTexture] : m_mapPathToTexture) delete pTexture;
  m_mapPathToTexture.clear();
}

TarnTexture* TarnTextureManager::LoadTexture(const std::string& sFileName) {
  const std::string sName = LowerCase(sFileName);
  auto found = m_mapPathToTexture.find(sName);
  if (found != m_mapPathToTexture.end()) {
    ++found->second->m_iRefCount;
    return found->second;
  }
  Log("Didn't find '%s' already loaded.  Creating a new texture.", sName.c_str());
  std::string sDrive, sDirectory, sFile, sExtension;
  SplitPath(false, sName, sDrive, sDirectory, sFile, sExtension);
  TarnTexture* pTexture;
  if (sExtension == "avi" || sExtension == "mpg" || sExtension == "mpeg")
    pTexture = new TarnMovieTexture(m_pScreen, sName);
  else
    pTexture = new TarnBitmapTexture(m_pScreen, sName);
  m_mapPathToTexture[sName] = pTexture;
  return pTexture;
}

void TarnTextureManager::UnloadTexture(const std::string& sFileName) {
  if (sFileName.empty()) {
    Log("TarnTextureManager::UnloadTexture() tried to Unload a blank");
    return;
  }
  const std::string sName = LowerCase(sFileName);
  auto found = m_mapPathToTexture.find(sName);
  if (found == m_mapPathToTexture.end())
    FATAL_ERROR(FormatString("Tried to Unload a texture that wasn't loaded. '%s'", sName.c_str()));
  TarnTexture* pTexture = found->second;
  if (--pTexture->m_iRefCount > 0) return;
  Log("The texture '%s' has no more references.  It will be deleted.", sName.c_str());
  delete pTexture;
  m_mapPathToTexture.erase(found);
}

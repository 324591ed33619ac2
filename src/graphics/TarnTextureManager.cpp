/*
 * Shares textures by name and counts their users. Both loading methods go through Load and differ
 * only in what a failure does; UnloadTexture takes back one count and erases the entry at zero,
 * after which pointers handed out for it dangle. Loads and unloads must therefore pair up.
 */
#include "graphics/TarnTextureManager.h"

#include "base/Utils.h"
#include "graphics/TarnBitmapTexture.h"
#include "graphics/TarnMovieTexture.h"
#include "platform/FileSystem.h"

TextureCache* TEXTURES = nullptr;

TarnTextureManager::TarnTextureManager(GameScreen* pScreen) : m_pScreen(pScreen) {}

TarnTextureManager::~TarnTextureManager() = default;

TarnTexture* TarnTextureManager::LoadTexture(const std::string& sFileName) { return Load(sFileName, nullptr); }

TarnTexture* TarnTextureManager::TryLoadTexture(const std::string& sFileName, std::string& sError) {
  // Load takes a non-empty sError as failure, so an old message must go first.
  sError.clear();
  return Load(sFileName, &sError);
}

TarnTexture* TarnTextureManager::Load(const std::string& sFileName, std::string* pError) {
  const std::string sName = LowerCase(sFileName);
  auto found = m_mapPathToTexture.find(sName);
  if (found != m_mapPathToTexture.end()) {
    ++found->second->m_iRefCount;
    return found->second.get();
  }
  Log("Didn't find '%s' already loaded.  Creating a new texture.", sName.c_str());
  std::unique_ptr<TarnTexture> pTexture;
  const bool bMovie = IsMovieFileName(sName);
  if (pError == nullptr)
    pTexture = bMovie ? std::unique_ptr<TarnTexture>(std::make_unique<TarnMovieTexture>(m_pScreen, sName))
                      : std::make_unique<TarnBitmapTexture>(m_pScreen, sName);
  else if (bMovie)
    pTexture = std::make_unique<TarnMovieTexture>(m_pScreen, sName, *pError);
  else
    pTexture = std::make_unique<TarnBitmapTexture>(m_pScreen, sName, pError);
  // The map is not touched yet, so the failed texture dies with pTexture and a later try starts
  // afresh.
  if (pError != nullptr && !pError->empty()) {
    Log("Could not load '%s': %s", sName.c_str(), pError->c_str());
    return nullptr;
  }
  TarnTexture* pLoaded = pTexture.get();
  // No increment here: a new texture starts with a count of 1, its first user.
  m_mapPathToTexture[sName] = std::move(pTexture);
  return pLoaded;
}

void TarnTextureManager::UnloadTexture(const std::string& sFileName) {
  if (sFileName.empty()) {
    Log("TarnTextureManager::UnloadTexture() tried to Unload a blank");
    return;
  }
  // Must fold the name as Load does, or the entry is not found.
  const std::string sName = LowerCase(sFileName);
  auto found = m_mapPathToTexture.find(sName);
  if (found == m_mapPathToTexture.end())
    FATAL_ERROR(FormatString("Tried to Unload a texture that wasn't loaded. '%s'", sName.c_str()));
  if (--found->second->m_iRefCount > 0) return;
  Log("The texture '%s' has no more references.  It will be deleted.", sName.c_str());
  m_mapPathToTexture.erase(found);
}

/*
 * Keeps pictures by path and turns requests into textures over several frames. Get and Prefetch
 * answer from the entries or note the path in a want list; Update uploads what the loader
 * finished, trims to the budget and passes the want lists on. The frame counter ties these
 * together: an entry stamped with the current frame is protected from trimming.
 */
#include "graphics/PictureCache.h"

#include <algorithm>

#include "base/Utils.h"
#include "graphics/TarnBitmapTexture.h"

const SettingDecl kPictureMemorySetting{{.key = "PictureMemoryMB",
                                         .section = "GameOptions",
                                         .iDefault = 256,
                                         .iMin = 16,
                                         .iMax = 8192,
                                         .bSwitch = false,
                                         .help = "megabytes kept for the songs' banners and backgrounds",
                                         .apply = [](int iValue) {
                                           PictureCache::SetBudgetBytes(static_cast<size_t>(iValue) << 20);
                                         }}};

// Applies until the setting hands over its own value; 256 MB is 268435456 bytes, the same as the
// setting's default.
size_t PictureCache::s_uBudgetBytes = size_t{256} << 20;

PictureCache* PICTURES = nullptr;

PictureCache::PictureCache(GameScreen* pScreen) : m_pScreen(pScreen) {}

// Defined here because the header only declares TarnTexture, and deleting the entries needs the
// complete type.
PictureCache::~PictureCache() = default;

PictureCache::Entry* PictureCache::Touch(const std::string& sPath) {
  auto found = m_Entries.find(sPath);
  if (found == m_Entries.end()) return nullptr;
  found->second.uLastSeen = m_uFrame;
  return &found->second;
}

// A failed picture keeps its entry without a texture, so later calls return nullptr with the
// stored reason and do not queue it again.
TarnTexture* PictureCache::Get(const std::string& sPath, bool* pFailed, std::string* pError) {
  if (pFailed != nullptr) *pFailed = false;
  if (Entry* pEntry = Touch(sPath)) {
    if (pEntry->bFailed) {
      if (pFailed != nullptr) *pFailed = true;
      if (pError != nullptr) *pError = pEntry->sError;
    }
    return pEntry->pTexture.get();
  }
  if (std::find(m_WantNow.begin(), m_WantNow.end(), sPath) == m_WantNow.end()) m_WantNow.push_back(sPath);
  return nullptr;
}

void PictureCache::Prefetch(const std::string& sPath) {
  if (Touch(sPath) != nullptr) return;
  if (std::find(m_WantSoon.begin(), m_WantSoon.end(), sPath) == m_WantSoon.end()) m_WantSoon.push_back(sPath);
}

std::unique_ptr<TarnTexture> PictureCache::Take(const std::string& sPath) {
  auto found = m_Entries.find(sPath);
  if (found == m_Entries.end() || found->second.pTexture == nullptr) return nullptr;
  std::unique_ptr<TarnTexture> pTexture = std::move(found->second.pTexture);
  // The totals must fall together with the entry. A later Get finds nothing and queues the picture
  // afresh.
  m_uBytesHeld -= found->second.uBytes;
  --m_iNumTextures;
  m_Entries.erase(found);
  return pTexture;
}

void PictureCache::Upload(LoadedPicture& picture) {
  if (m_Entries.count(picture.sPath) != 0) return;  // taken over meanwhile by an earlier copy
  Entry& entry = m_Entries[picture.sPath];
  // Asked for in this frame: seen now, so not dropped before it is drawn; otherwise ready but
  // not seen yet.
  const auto wantedNow = [&picture](const std::vector<std::string>& wanted) {
    return std::find(wanted.begin(), wanted.end(), picture.sPath) != wanted.end();
  };
  // The counter starts at 1, so the subtraction cannot wrap. A picture not asked for this frame
  // gets the earlier stamp and may be dropped in this same Update when the budget is exceeded.
  entry.uLastSeen = wantedNow(m_WantNow) || wantedNow(m_WantSoon) ? m_uFrame : m_uFrame - 1;
  if (!picture.bOk) {
    entry.bFailed = true;
    entry.sError = picture.sError;
    Log("Could not load '%s': %s", picture.sPath.c_str(), picture.sError.c_str());
    return;
  }
  std::string sError;
  auto pTexture = std::make_unique<TarnBitmapTexture>(m_pScreen, picture.sPath, picture.image, sError);
  if (!sError.empty()) {
    entry.bFailed = true;
    entry.sError = sError;
    return;
  }
  entry.uBytes = picture.image.pixels.size();
  entry.pTexture = std::move(pTexture);
  m_uBytesHeld += entry.uBytes;
  ++m_iNumTextures;
}

// Each round scans all entries for the lowest stamp before the current frame. Failed entries hold
// no bytes, so they are passed over and stay.
void PictureCache::DropOverBudget() {
  while (m_uBytesHeld > s_uBudgetBytes) {
    auto oldest = m_Entries.end();
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
      if (it->second.pTexture != nullptr && it->second.uLastSeen < m_uFrame &&
          (oldest == m_Entries.end() || it->second.uLastSeen < oldest->second.uLastSeen))
        oldest = it;
    if (oldest == m_Entries.end()) return;  // everything held is on screen
    m_uBytesHeld -= oldest->second.uBytes;
    --m_iNumTextures;
    m_Entries.erase(oldest);
  }
}

void PictureCache::Update() {
  m_Loader.TakeFinished(m_Finished);
  // Spreads the upload cost: ten finished pictures take three Updates, with 4, 4 and 2, and those
  // left over keep their order.
  const size_t uUploads = std::min(m_Finished.size(), static_cast<size_t>(kUploadsPerFrame));
  for (size_t i = 0; i < uUploads; ++i) Upload(m_Finished[i]);
  m_Finished.erase(m_Finished.begin(), m_Finished.begin() + static_cast<std::ptrdiff_t>(uUploads));
  DropOverBudget();

  // Paths from Get come first, then the prefetched ones; a path in both lists keeps its earlier
  // place.
  std::vector<std::string> wanted = std::move(m_WantNow);
  for (std::string& sPath : m_WantSoon)
    if (std::find(wanted.begin(), wanted.end(), sPath) == wanted.end()) wanted.push_back(std::move(sPath));
  m_WantNow.clear();
  m_WantSoon.clear();
  // Finished but not uploaded yet: not to be read again.
  std::erase_if(wanted, [this](const std::string& sPath) {
    return std::any_of(m_Finished.begin(), m_Finished.end(),
                       [&sPath](const LoadedPicture& picture) { return picture.sPath == sPath; });
  });
  // The comparison includes the order, so a mere change of priority is handed over too, while an
  // unchanged list leaves the loader alone.
  if (wanted != m_LastWanted) {
    m_LastWanted = wanted;
    m_Loader.SetWanted(std::move(wanted));
  }
  // Comes last, because the uploads and the trimming above still compare with the frame in which
  // the pictures were asked for.
  ++m_uFrame;
}

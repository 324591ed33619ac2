// PictureCache (global PICTURES): the songs' pictures (banners, backgrounds) as textures,
// loaded only when about to be seen. Asking for a picture that is not ready yet queues it for
// the picture loader's worker thread, which reads and decodes it; Update, once a frame on the
// drawing thread, uploads a few finished pictures and drops the least recently seen textures
// while the cache holds more than its memory budget (the "PictureMemoryMB" setting). A texture
// seen in the current frame is never dropped, so a pointer from Get stays good until the next
// Update. The pictures asked for in a frame are the only ones the worker goes on to read.
// Not for: the game's own pictures (TEXTURES, loaded at once and counted by their users) or
// movies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/PictureLoader.h"
#include "platform/SettingRegistry.h"

class GameScreen;
class TarnTexture;

class PictureCache {
 public:
  // At most this many finished pictures are uploaded per Update.
  static constexpr int kUploadsPerFrame = 4;

  // Textures are created on pScreen's device; the budget is the setting's.
  explicit PictureCache(GameScreen* pScreen);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture's texture once it is uploaded, marked as seen now; before that nullptr, and the
  // picture is asked for ahead of those only prefetched. nullptr too when the picture cannot be
  // read or decoded: then *pError (when given) is the reason, and bFailed is set.
  TarnTexture* Get(const std::string& sPath, bool* pFailed = nullptr, std::string* pError = nullptr);
  // Asks for the picture after those asked for by Get this frame (a song next to the visible
  // ones, say); marks it seen when it is loaded already.
  void Prefetch(const std::string& sPath);
  // Hands the uploaded texture over to the caller, out of the cache (nullptr when it is not
  // ready): for a picture shown for long by one screen (the play screen's background).
  std::unique_ptr<TarnTexture> Take(const std::string& sPath);
  // Once per frame: uploads up to kUploadsPerFrame finished pictures, drops the least recently
  // seen textures not seen this frame while over the budget, and hands the loader this frame's
  // wanted pictures (what was asked for and is not ready). A new frame starts.
  void Update();

  // The bytes of pixels the uploaded textures hold, and how many there are.
  size_t GetBytesHeld() const { return m_uBytesHeld; }
  int GetNumTextures() const { return m_iNumTextures; }
  // Waits until the worker has read everything wanted so far (tests and benchmarks).
  void WaitForLoader() { m_Loader.WaitUntilIdle(); }
  // Whether the loader has nothing wanted, being read or finished and not taken.
  bool IsLoaderIdle() { return m_Loader.IsIdle(); }

  // The budget in bytes every cache keeps to (the setting hands it over).
  static void SetBudgetBytes(size_t uBytes) { s_uBudgetBytes = uBytes; }
  static size_t GetBudgetBytes() { return s_uBudgetBytes; }

 private:
  struct Entry {
    std::unique_ptr<TarnTexture> pTexture;
    bool bFailed = false;
    std::string sError;
    uint64_t uLastSeen = 0;
    size_t uBytes = 0;
  };
  // The entry, or nullptr; marks it seen when it holds something.
  Entry* Touch(const std::string& sPath);
  void Upload(LoadedPicture& picture);
  void DropOverBudget();

  GameScreen* m_pScreen;
  PictureLoader m_Loader;
  std::unordered_map<std::string, Entry> m_Entries;
  std::vector<std::string> m_WantNow, m_WantSoon, m_LastWanted;
  std::vector<LoadedPicture> m_Finished;  // decoded, waiting for their upload
  uint64_t m_uFrame = 1;
  size_t m_uBytesHeld = 0;
  int m_iNumTextures = 0;
  static size_t s_uBudgetBytes;
};

// The memory budget of the songs' pictures, in megabytes.
extern const SettingDecl kPictureMemorySetting;

// The songs' picture cache, created with the screen (nullptr before and after, and in tests that
// load every picture at once).
extern PictureCache* PICTURES;

#include "song/Song.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "platform/ImageDecoder.h"

namespace {

// What FileSizeInBytes gives for a file it cannot open.
constexpr uint32_t kUnknownSize = 0xFFFFFFFFu;

// True when the text of the file name before its last dot is sStem, ignoring letter case.
bool HasStem(const std::string& sName, const std::string& sStem) {
  const size_t dot = sName.rfind('.');
  const size_t length = dot == std::string::npos ? sName.size() : dot;
  if (length != sStem.size()) return false;
  for (size_t i = 0; i < length; ++i)
    if (FoldCase(sName[i]) != FoldCase(sStem[i])) return false;
  return true;
}

// The folded extension of a file name, without the dot; "" for none.
std::string FoldedExtension(const std::string& sName) {
  const size_t dot = sName.rfind('.');
  return dot == std::string::npos ? std::string() : LowerCase(sName.substr(dot + 1));
}

bool IsOneOf(const std::string& sExtension, std::initializer_list<const char*> extensions) {
  for (const char* sOne : extensions)
    if (sExtension == sOne) return true;
  return false;
}

bool NameHas(const std::string& sName, std::initializer_list<const char*> words) {
  const std::string sFolded = LowerCase(sName);
  for (const char* sWord : words)
    if (sFolded.find(sWord) != std::string::npos) return true;
  return false;
}

// A picture of a song folder with its size from the file's header (0 x 0 when unreadable).
struct FolderPicture {
  std::string sName;
  int iWidth = 0, iHeight = 0;
};

}  // namespace

float TempoAsFloat(double fBPM) {
  if (fBPM > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (fBPM < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(fBPM);  // NaN stays NaN
}

void Song::GetDisplayBPMRange(const Steps* pSteps, float& fLowOut, float& fHighOut) const {
  if (m_fDisplayBPMMax > 0.0f) {
    fLowOut = m_fDisplayBPMMin;
    fHighOut = m_fDisplayBPMMax;
    return;
  }
  GetTiming(pSteps).GetTempoRange(fLowOut, fHighOut);
}

void Song::GetStepsForGameMode(GameMode mode, std::vector<Steps*>& out) {
  for (Steps& steps : m_arraySteps) {
    bool bAccepted = false;
    switch (mode) {
      case GAME_MODE_SINGLE: bAccepted = steps.m_NotesType == NOTES_TYPE_SINGLE; break;
      case GAME_MODE_6PANELS: bAccepted = steps.m_NotesType == NOTES_TYPE_6PANELS; break;
      case GAME_MODE_VERSUS:
        bAccepted = steps.m_NotesType == NOTES_TYPE_SINGLE || steps.m_NotesType == NOTES_TYPE_COUPLE ||
                    steps.m_NotesType == NOTES_TYPE_BATTLE;
        break;
      case GAME_MODE_DOUBLE: bAccepted = steps.m_NotesType == NOTES_TYPE_DOUBLE; break;
    }
    if (bAccepted) out.push_back(&steps);
  }
}

void Song::GetMetersForGameMode(GameMode mode, int& iEasyOut, int& iMediumOut, int& iHardOut) {
  int iMeters[3];
  Steps* pSteps[3];
  FindMeters(mode, iMeters, pSteps);
  iEasyOut = iMeters[0];
  iMediumOut = iMeters[1];
  iHardOut = iMeters[2];
}

void Song::GetMeterStepsForGameMode(GameMode mode, Steps* (&pStepsOut)[3]) {
  int iMeters[3];
  FindMeters(mode, iMeters, pStepsOut);
}

void Song::FindMeters(GameMode mode, int (&iMetersOut)[3], Steps* (&pStepsOut)[3]) {
  enum { EASY, MEDIUM, HARD };
  for (int i = 0; i < 3; ++i) {
    iMetersOut[i] = -1;
    pStepsOut[i] = nullptr;
  }
  const auto take = [&](int iSlot, Steps* pSteps) {
    iMetersOut[iSlot] = pSteps->m_iMeter;
    pStepsOut[iSlot] = pSteps;
  };
  std::vector<Steps*> patterns;
  GetStepsForGameMode(mode, patterns);
  // Named difficulties: Easy (else Beginner), Medium and Hard; Challenge and Edit are in none.
  Steps* pBeginner = nullptr;
  for (Steps* pSteps : patterns) {
    switch (pSteps->m_Difficulty) {
      case STEPS_DIFFICULTY_NONE: continue;
      case STEPS_DIFFICULTY_BEGINNER: pBeginner = pSteps; break;
      case STEPS_DIFFICULTY_EASY: take(EASY, pSteps); break;
      case STEPS_DIFFICULTY_MEDIUM: take(MEDIUM, pSteps); break;
      case STEPS_DIFFICULTY_HARD: take(HARD, pSteps); break;
      case STEPS_DIFFICULTY_CHALLENGE:
      case STEPS_DIFFICULTY_EDIT: break;
    }
  }
  if (pStepsOut[EASY] == nullptr && pBeginner != nullptr) take(EASY, pBeginner);
  for (Steps* pSteps : patterns) {
    if (pSteps->m_Difficulty != STEPS_DIFFICULTY_NONE) continue;
    const int iMeter = pSteps->m_iMeter;
    switch (pSteps->m_DifficultyClass) {
      case DIFFICULTY_BASIC: take(EASY, pSteps); break;
      case DIFFICULTY_ANOTHER: take(MEDIUM, pSteps); break;
      case DIFFICULTY_MANIAC: take(HARD, pSteps); break;
      case DIFFICULTY_OTHER:
        if (iMetersOut[EASY] == -1 && iMeter <= 4)
          take(EASY, pSteps);
        else if (iMetersOut[HARD] == -1 && iMeter >= 7)
          take(HARD, pSteps);
        else if (iMetersOut[MEDIUM] == -1)
          take(MEDIUM, pSteps);
        break;
    }
  }
}

bool Song::HasMusicFile() const { return !m_sMusicPath.empty() && FileExists(m_sMusicPath); }

// A BMS song's folder is its own. A DWI song's folder is its group's, shared by every DWI song of
// the group, so only the files named like the DWI file itself ("mysong.ogg" for "mysong.dwi")
// are the song's. Folders are never taken, whatever their names: a folder called "art.png" is
// no picture. (A file whose size cannot be read, such as a link to nothing, is listed but never
// becomes the banner or the background: FillInDefaults skips it.)
std::vector<std::string> Song::ListOwnFiles(std::initializer_list<const char*> masks) const {
  std::string sDrive, sDir, sFileName, sExtension;
  if (!m_sSongFilePath.empty()) SplitPath(false, m_sSongFilePath, sDrive, sDir, sFileName, sExtension);
  // A group folder may hold thousands of songs: only the run of names starting with the stem is
  // looked at.
  std::vector<std::string> own;
  for (const DirectoryEntry& entry : ReadDirectoryStartingWith(RealPath(m_sSongDir), sFileName))
    if (!entry.bIsDirectory && (m_sSongFilePath.empty() || HasStem(entry.name, sFileName))) own.push_back(entry.name);
  std::vector<std::string> names;
  for (const char* sMask : masks)
    for (const std::string& sName : own)
      if (MatchWildcard(sMask, sName)) names.push_back(sName);
  return names;
}

std::string Song::OwnFilePath(const std::string& sName) const {
  return m_sSongFilePath.empty() ? m_sSongDir + sName : m_sSongDir + "\\" + sName;
}

void Song::FillInDefaults() {
  ShrinkPatterns();
  if (m_sTitle.empty()) m_sTitle = "Untitled song";
  if (m_sArtist.empty()) m_sArtist = "Unknown artist";
  if (m_sCreator.empty()) m_sCreator = "Unknown creator";

  if (m_BPMSegments.empty()) FATAL_ERROR(FormatString("No #BPM specified in '%s.'", m_sSongFilePath.c_str()));

  if (IsInSongFolder()) {
    FindSongFolderFiles();
    if (m_sBannerPath.empty()) m_sBannerPath = kDefaultBannerPath;
    if (m_sBackgroundPath.empty()) m_sBackgroundPath = kDefaultBackgroundPath;
    return;
  }

  if (m_sMusicPath.empty() || !FileExists(m_sMusicPath)) {
    const std::vector<std::string> music = ListOwnFiles({"*.mp3", "*.ogg", "*.wav"});
    m_sMusicPath = music.empty() ? std::string() : OwnFilePath(music.front());
  }

  if (m_sBannerPath.empty() || !FileExists(m_sBannerPath)) {
    uint32_t iSmallest = kUnknownSize;
    std::string sBanner;
    for (const std::string& sName : ListOwnFiles({"*.png", "*.jpg", "*.bmp"})) {
      const uint32_t iSize = FileSizeInBytes(OwnFilePath(sName));
      if (iSize == kUnknownSize) continue;  // cannot be opened: never the banner
      if (iSize < iSmallest) {
        iSmallest = iSize;
        sBanner = sName;
      }
    }
    m_sBannerPath = sBanner.empty() ? kDefaultBannerPath : OwnFilePath(sBanner);
  }

  if (!m_sBackgroundPath.empty() && FileExists(m_sBackgroundPath)) return;
  uint32_t iLargest = 0;
  std::string sBackground;
  for (const std::string& sName : ListOwnFiles({"*.avi", "*.mpg", "*.mpeg", "*.png", "*.jpg", "*.bmp"})) {
    const uint32_t iSize = FileSizeInBytes(OwnFilePath(sName));
    if (iSize == kUnknownSize) continue;  // cannot be opened: never the background
    if (iSize > iLargest) {
      iLargest = iSize;
      sBackground = sName;
    }
  }
  m_sBackgroundPath = sBackground.empty() ? kDefaultBackgroundPath : OwnFilePath(sBackground);
}

bool Song::IsInSongFolder() const { return m_bSongFolder || IsOneOf(FoldedExtension(m_sSongFilePath), {"sm", "ssc"}); }

void Song::FindSongFolderFiles() {
  std::string sDrive, sFolder, sFileName, sExtension;
  SplitPath(false, m_sSongFilePath, sDrive, sFolder, sFileName, sExtension);
  sFolder = sDrive + sFolder;
  const std::string sPrefix = sFolder.empty() ? std::string() : sFolder + "\\";
  // The folder is listed once (through the scan's cache); its files are looked up in the
  // listing and opened by their real paths, without a lookup of the whole path each time.
  const std::string sRealFolder = RealPath(sFolder);
  const std::vector<DirectoryEntry> listing = ReadDirectory(sRealFolder);
  const auto realFile = [&](const std::string& sName) {
    return sRealFolder.empty() ? sName : sRealFolder + "/" + sName;
  };
  std::vector<std::string> files;
  for (const DirectoryEntry& entry : listing)
    if (!entry.bIsDirectory) files.push_back(entry.name);

  // What the step file names is relative to the song folder (either slash); a path a reader
  // already joined to the folder is taken as it is.
  const auto resolve = [&](const std::string& sNamed) -> std::string {
    if (sNamed.empty()) return std::string();
    std::string sRelative = sNamed;
    std::replace(sRelative.begin(), sRelative.end(), '/', '\\');
    const bool bJoined = !sPrefix.empty() && CompareNoCase(sRelative.substr(0, sPrefix.size()), sPrefix) == 0;
    const std::string sName = bJoined ? sRelative.substr(sPrefix.size()) : sRelative;
    if (sName.find('\\') == std::string::npos) {  // a file of the folder itself: found in the listing
      const auto found = std::find_if(listing.begin(), listing.end(), [&](const DirectoryEntry& entry) {
        return CompareNoCase(entry.name, sName) == 0;
      });
      const bool bThere = found != listing.end() && !found->bIsDirectory && FileExists(realFile(found->name));
      if (bThere) return bJoined ? sRelative : sPrefix + sRelative;
      if (!bJoined) return std::string();
    }
    if (FileExists(sPrefix + sRelative)) return sPrefix + sRelative;
    if (CompareNoCase(sRelative.substr(0, sPrefix.size()), sPrefix) == 0 && FileExists(sRelative)) return sRelative;
    return std::string();
  };
  m_sMusicPath = resolve(m_sMusicPath);
  m_sBannerPath = resolve(m_sBannerPath);
  m_sBackgroundPath = resolve(m_sBackgroundPath);

  if (m_sMusicPath.empty()) {
    for (const char* sKind : {"ogg", "mp3", "wav", "flac"}) {
      const auto found = std::find_if(files.begin(), files.end(),
                                      [&](const std::string& sName) { return FoldedExtension(sName) == sKind; });
      if (found == files.end()) continue;
      m_sMusicPath = sPrefix + *found;
      break;
    }
  }
  if (!m_sBannerPath.empty() && !m_sBackgroundPath.empty()) return;

  // Only pictures whose header can be read are candidates: anything else could not be shown.
  std::vector<FolderPicture> pictures;
  std::vector<std::string> movies;
  for (const std::string& sName : files) {
    const std::string sKind = FoldedExtension(sName);
    if (IsOneOf(sKind, {"avi", "mpg", "mpeg"})) movies.push_back(sName);
    if (!IsOneOf(sKind, {"png", "jpg", "jpeg", "bmp"})) continue;
    FolderPicture picture{sName};
    if (FILE* pFile = fopen(realFile(sName).c_str(), "rb")) {
      if (!ReadImageSize(pFile, picture.iWidth, picture.iHeight)) picture.iWidth = picture.iHeight = 0;
      fclose(pFile);
    }
    if (picture.iWidth > 0) pictures.push_back(picture);
  }

  if (m_sBannerPath.empty()) {
    const auto named = std::find_if(pictures.begin(), pictures.end(), [](const FolderPicture& p) {
      return NameHas(p.sName, {"bn", "banner"});
    });
    const auto wide = std::find_if(pictures.begin(), pictures.end(), [](const FolderPicture& p) {
      return static_cast<double>(p.iWidth) >= 2.5 * static_cast<double>(p.iHeight);
    });
    const auto chosen = named != pictures.end() ? named : wide;
    if (chosen != pictures.end()) m_sBannerPath = sPrefix + chosen->sName;
  }
  const auto isBanner = [&](const std::string& sName) { return CompareNoCase(sPrefix + sName, m_sBannerPath) == 0; };
  if (!m_sBackgroundPath.empty()) return;
  for (const FolderPicture& picture : pictures)
    if (!isBanner(picture.sName) && NameHas(picture.sName, {"bg", "background"})) {
      m_sBackgroundPath = sPrefix + picture.sName;
      return;
    }
  for (const std::string& sMovie : movies)
    if (NameHas(sMovie, {"bg", "background"})) {
      m_sBackgroundPath = sPrefix + sMovie;
      return;
    }
  if (!movies.empty()) {
    m_sBackgroundPath = sPrefix + movies.front();
    return;
  }
  int64_t iLargest = 0;
  for (const FolderPicture& picture : pictures) {
    const int64_t iArea = static_cast<int64_t>(picture.iWidth) * picture.iHeight;
    if (isBanner(picture.sName) || iArea <= iLargest) continue;
    iLargest = iArea;
    m_sBackgroundPath = sPrefix + picture.sName;
  }
}

void Song::ShrinkPatterns() {
  for (Steps& steps : m_arraySteps) {
    steps.m_TapRows.ShrinkToFit();
    steps.m_HoldNotes.shrink_to_fit();
  }
}

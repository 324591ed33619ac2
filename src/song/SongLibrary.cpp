#include "song/SongLibrary.h"

#include <memory>
#include <string>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/Song.h"

namespace {

// The sorted names matching the mask; bOnlyDirs keeps directories only.
std::vector<std::string> SortedListing(const std::string& sMask, bool bOnlyDirs) {
  std::vector<std::string> names;
  ListDirectory(sMask, names, bOnlyDirs);
  SortStrings(names);
  return names;
}

// The group folders of a library tree, lower-cased, "cvs" left out.
std::vector<std::string> GroupNames(const std::string& sTree) {
  std::vector<std::string> groups;
  for (const std::string& sName : SortedListing(sTree + "\\*.*", true)) {
    const std::string sGroup = LowerCase(sName);
    if (sGroup != "cvs") groups.push_back(sGroup);
  }
  return groups;
}

}  // namespace

void LoadSongLibrary(std::vector<std::unique_ptr<Song>>& songs) {
  ScopedDirectoryCache cache;

  for (const std::string& sGroup : GroupNames("DWIs")) {
    const std::string sMask = FormatString("DWIs\\%s\\*.dwi", sGroup.c_str());
    for (const std::string& sName : SortedListing(sMask, false)) {
      const std::string sFile = LowerCase(sName);
      auto pSong = std::make_unique<Song>();
      pSong->LoadFromDWIFile(FormatString("DWIs\\%s\\%s", sGroup.c_str(), sFile.c_str()));
      songs.push_back(std::move(pSong));
    }
  }

  for (const std::string& sGroup : GroupNames("BMSs")) {
    const std::string sMask = FormatString("BMSs\\%s\\*.*", sGroup.c_str());
    for (const std::string& sName : SortedListing(sMask, true)) {
      const std::string sSongDir = LowerCase(sName);
      auto pSong = std::make_unique<Song>();
      pSong->LoadSongInfoFromBMSDir(
          FormatString("BMSs\\%s\\%s", sGroup.c_str(), sSongDir.c_str()));
      songs.push_back(std::move(pSong));
    }
  }

  Log("Found %d Songs.", static_cast<int>(songs.size()));
}

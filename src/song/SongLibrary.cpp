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

struct GroupFolder {
  std::string sFolded;   // lower-cased: the paths and the song's group name
  std::string sWritten;  // as the folder is named: what the wheel shows
};

// The group folders of a library tree, "cvs" left out.
std::vector<GroupFolder> GroupFolders(const std::string& sTree) {
  std::vector<GroupFolder> groups;
  for (const std::string& sName : SortedListing(sTree + "\\*.*", true)) {
    const std::string sGroup = LowerCase(sName);
    if (sGroup != "cvs") groups.push_back({sGroup, sName});
  }
  return groups;
}

}  // namespace

void LoadSongLibrary(std::vector<Song*>& songs) {
  ScopedDirectoryCache cache;

  for (const auto& [sGroup, sGroupAsWritten] : GroupFolders("DWIs")) {
    const std::string sMask = FormatString("DWIs\\%s\\*.dwi", sGroup.c_str());
    for (const std::string& sName : SortedListing(sMask, false)) {
      const std::string sFile = LowerCase(sName);
      auto pSong = std::make_unique<Song>();
      pSong->LoadFromDWIFile(FormatString("DWIs\\%s\\%s", sGroup.c_str(), sFile.c_str()));
      pSong->m_sGroupDisplayName = sGroupAsWritten;
      songs.push_back(pSong.release());
    }
  }

  for (const auto& [sGroup, sGroupAsWritten] : GroupFolders("BMSs")) {
    const std::string sMask = FormatString("BMSs\\%s\\*.*", sGroup.c_str());
    for (const std::string& sName : SortedListing(sMask, true)) {
      const std::string sSongDir = LowerCase(sName);
      auto pSong = std::make_unique<Song>();
      pSong->LoadSongInfoFromBMSDir(
          FormatString("BMSs\\%s\\%s", sGroup.c_str(), sSongDir.c_str()));
      pSong->m_sGroupDisplayName = sGroupAsWritten;
      songs.push_back(pSong.release());
    }
  }

  Log("Found %d Songs.", static_cast<int>(songs.size()));
}

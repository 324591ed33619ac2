#include "song/SongLibrary.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/Song.h"

namespace {

// One group of a library tree: its lower-cased name and the folders on disk that are it, named as
// they are on disk ("Pop" and "pop" are both group "pop").
struct Group {
  std::string sName;
  std::vector<std::string> folders;
};

// An entry of one of a group's folders, both names as they are on disk.
struct GroupEntry {
  std::string sFolder;
  std::string sName;
};

// The names of the entries of a game folder matching the mask, as they are on disk.
std::vector<DirectoryEntry> Entries(const std::string& sFolder, const char* sMask) {
  std::vector<DirectoryEntry> entries;
  for (const DirectoryEntry& entry : ReadDirectory(RealPath(sFolder)))
    if (MatchWildcard(sMask, entry.name)) entries.push_back(entry);
  return entries;
}

// The groups of a library tree in case-insensitive order, "cvs" left out.
std::vector<Group> Groups(const std::string& sTree) {
  std::vector<Group> groups;
  for (const DirectoryEntry& entry : Entries(sTree, "*.*")) {
    if (!entry.bIsDirectory) continue;
    const std::string sGroup = LowerCase(entry.name);
    if (sGroup == "cvs") continue;
    // The listing is in case-insensitive order, so the folders of one group are neighbours.
    if (groups.empty() || groups.back().sName != sGroup) groups.push_back({sGroup, {}});
    groups.back().folders.push_back(entry.name);
  }
  return groups;
}

// The entries of every folder of the group matching the mask (directories only when
// bOnlyDirs), in case-insensitive order of their names; equal names by their exact bytes, then
// by folder.
std::vector<GroupEntry> GroupEntries(const std::string& sTree, const Group& group, const char* sMask, bool bOnlyDirs) {
  std::vector<GroupEntry> entries;
  for (const std::string& sFolder : group.folders)
    for (const DirectoryEntry& entry : Entries(sTree + "\\" + sFolder, sMask))
      if (!bOnlyDirs || entry.bIsDirectory) entries.push_back({sFolder, entry.name});
  std::stable_sort(entries.begin(), entries.end(), [](const GroupEntry& a, const GroupEntry& b) {
    const int order = CompareNoCase(a.sName, b.sName);
    return order != 0 ? order < 0 : a.sName < b.sName;
  });
  return entries;
}

// True when the folder holds a file (not a folder) matching the mask.
bool HoldsFile(const std::string& sFolder, const char* sMask) {
  for (const DirectoryEntry& entry : Entries(sFolder, sMask))
    if (!entry.bIsDirectory) return true;
  return false;
}

void AddSong(std::vector<std::unique_ptr<Song>>& songs, std::unique_ptr<Song> pSong, const Group& group) {
  pSong->m_sGroupName = group.sName;
  pSong->m_sGroupDisplayName = group.folders.front();
  songs.push_back(std::move(pSong));
}

// One root: its "DWIs", "BMSs" and "Songs" trees in that order. sPrefix is "" for the current
// directory, else the root as a game path ending in a backslash.
void LoadRoot(std::vector<std::unique_ptr<Song>>& songs, const std::string& sPrefix) {
  const std::string sDwis = sPrefix + "DWIs";
  for (const Group& group : Groups(sDwis)) {
    for (const GroupEntry& entry : GroupEntries(sDwis, group, "*.dwi", false)) {
      auto pSong = std::make_unique<Song>();
      pSong->LoadFromDWIFile(FormatString("%s\\%s\\%s", sDwis.c_str(), entry.sFolder.c_str(), entry.sName.c_str()),
                             sPrefix.empty() ? "." : sPrefix.substr(0, sPrefix.size() - 1));
      AddSong(songs, std::move(pSong), group);
    }
  }

  const std::string sBmss = sPrefix + "BMSs";
  for (const Group& group : Groups(sBmss)) {
    for (const GroupEntry& entry : GroupEntries(sBmss, group, "*.*", true)) {
      auto pSong = std::make_unique<Song>();
      pSong->LoadSongInfoFromBMSDir(
          FormatString("%s\\%s\\%s", sBmss.c_str(), entry.sFolder.c_str(), entry.sName.c_str()));
      AddSong(songs, std::move(pSong), group);
    }
  }

  // "Songs\<pack>\<song>\": a folder of one song, its DWI file or its BMS files.
  const std::string sPacks = sPrefix + "Songs";
  for (const Group& group : Groups(sPacks)) {
    for (const GroupEntry& entry : GroupEntries(sPacks, group, "*.*", true)) {
      const std::string sSongDir =
          FormatString("%s\\%s\\%s", sPacks.c_str(), entry.sFolder.c_str(), entry.sName.c_str());
      bool bAny = false;
      for (const DirectoryEntry& file : Entries(sSongDir, "*.dwi")) {
        if (file.bIsDirectory) continue;
        auto pSong = std::make_unique<Song>();
        pSong->LoadFromDWIFile(sSongDir + "\\" + file.name,
                               sPrefix.empty() ? "." : sPrefix.substr(0, sPrefix.size() - 1));
        AddSong(songs, std::move(pSong), group);
        bAny = true;
      }
      if (bAny || !HoldsFile(sSongDir, "*.bms")) continue;
      auto pSong = std::make_unique<Song>();
      pSong->LoadSongInfoFromBMSDir(sSongDir);
      AddSong(songs, std::move(pSong), group);
    }
  }
}

}  // namespace

std::string SongRootGamePath(const std::string& sFolder) {
  std::string sPath = sFolder;
  std::replace(sPath.begin(), sPath.end(), '/', '\\');
  while (sPath.size() > 1 && sPath.back() == '\\') sPath.pop_back();
  return sPath;
}

void LoadSongLibrary(std::vector<std::unique_ptr<Song>>& songs, const std::vector<std::string>& roots) {
  ScopedDirectoryCache cache;
  for (const std::string& sRoot : roots)
    LoadRoot(songs, sRoot.empty() ? std::string() : SongRootGamePath(sRoot) + "\\");
  Log("Found %d Songs.", static_cast<int>(songs.size()));
}

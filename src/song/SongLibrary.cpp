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
std::vector<GroupEntry> GroupEntries(const std::string& sTree, const Group& group,
                                     const char* sMask, bool bOnlyDirs) {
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

}  // namespace

void LoadSongLibrary(std::vector<std::unique_ptr<Song>>& songs) {
  ScopedDirectoryCache cache;

  for (const Group& group : Groups("DWIs")) {
    for (const GroupEntry& entry : GroupEntries("DWIs", group, "*.dwi", false)) {
      auto pSong = std::make_unique<Song>();
      pSong->LoadFromDWIFile(
          FormatString("DWIs\\%s\\%s", entry.sFolder.c_str(), entry.sName.c_str()));
      pSong->m_sGroupName = group.sName;
      pSong->m_sGroupDisplayName = group.folders.front();
      songs.push_back(std::move(pSong));
    }
  }

  for (const Group& group : Groups("BMSs")) {
    for (const GroupEntry& entry : GroupEntries("BMSs", group, "*.*", true)) {
      auto pSong = std::make_unique<Song>();
      pSong->LoadSongInfoFromBMSDir(
          FormatString("BMSs\\%s\\%s", entry.sFolder.c_str(), entry.sName.c_str()));
      pSong->m_sGroupName = group.sName;
      pSong->m_sGroupDisplayName = group.folders.front();
      songs.push_back(std::move(pSong));
    }
  }

  Log("Found %d Songs.", static_cast<int>(songs.size()));
}

#include "song/SongLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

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

// What one song of the library is read from.
enum SongKind {
  SONG_DWI_TREE,    // a DWI file of "DWIs\<group>\"
  SONG_BMS_TREE,    // a song folder of "BMSs\<group>\"
  SONG_OWN_FOLDER,  // a song folder of "Songs\<pack>\": its step file is chosen when it is read
};

// A song found by the listing, read later on any thread.
struct SongJob {
  SongKind kind;
  std::string sPath;  // the DWI file or the song folder
  std::string sRoot;  // the root as the DWI reader takes it ("." for the current directory)
  const Group* pGroup;
};

// What reading one job gave: the song, or why there is none (no reason: passed over), and the
// file or folder it was read from.
struct SongSlot {
  std::unique_ptr<Song> pSong;
  std::string sReason;
  std::string sPath;
  std::vector<std::string> leftOut;  // the parts of the file left out, each with its reason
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

// The groups of every tree, kept alive while the songs that point at them are read.
using GroupLists = std::vector<std::unique_ptr<std::vector<Group>>>;

const std::vector<Group>& KeepGroups(GroupLists& kept, std::vector<Group> groups) {
  kept.push_back(std::make_unique<std::vector<Group>>(std::move(groups)));
  return *kept.back();
}

// One root's songs in scan order: its "DWIs", "BMSs" and "Songs" trees in that order. sPrefix
// is "" for the current directory, else the root as a game path ending in a backslash.
void ListRoot(std::vector<SongJob>& jobs, GroupLists& kept, const std::string& sPrefix) {
  const std::string sRoot = sPrefix.empty() ? "." : sPrefix.substr(0, sPrefix.size() - 1);
  const std::string sDwis = sPrefix + "DWIs";
  for (const Group& group : KeepGroups(kept, Groups(sDwis)))
    for (const GroupEntry& entry : GroupEntries(sDwis, group, "*.dwi", false))
      jobs.push_back({SONG_DWI_TREE,
                      FormatString("%s\\%s\\%s", sDwis.c_str(), entry.sFolder.c_str(), entry.sName.c_str()), sRoot,
                      &group});

  const std::string sBmss = sPrefix + "BMSs";
  for (const Group& group : KeepGroups(kept, Groups(sBmss)))
    for (const GroupEntry& entry : GroupEntries(sBmss, group, "*.*", true))
      jobs.push_back({SONG_BMS_TREE,
                      FormatString("%s\\%s\\%s", sBmss.c_str(), entry.sFolder.c_str(), entry.sName.c_str()), sRoot,
                      &group});

  const std::string sPacks = sPrefix + "Songs";
  for (const Group& group : KeepGroups(kept, Groups(sPacks)))
    for (const GroupEntry& entry : GroupEntries(sPacks, group, "*.*", true))
      jobs.push_back({SONG_OWN_FOLDER,
                      FormatString("%s\\%s\\%s", sPacks.c_str(), entry.sFolder.c_str(), entry.sName.c_str()), sRoot,
                      &group});
}

// Reads the job's song into the slot; a song folder without any step file gives none.
void ReadSong(const SongJob& job, SongSlot& slot) {
  slot.sPath = job.sPath;
  auto pSong = std::make_unique<Song>();
  ReadResult result;
  switch (job.kind) {
    case SONG_DWI_TREE: result = pSong->LoadFromDWIFile(job.sPath, job.sRoot); break;
    case SONG_BMS_TREE: result = pSong->LoadSongInfoFromBMSDir(job.sPath); break;
    case SONG_OWN_FOLDER: {
      std::optional<std::string> ssc, sm, dwi, bms;  // the first file of each kind
      for (const DirectoryEntry& entry : ReadDirectory(RealPath(job.sPath))) {
        if (entry.bIsDirectory) continue;
        for (auto [sMask, pFirst] : {std::pair{"*.ssc", &ssc}, {"*.sm", &sm}, {"*.dwi", &dwi}, {"*.bms", &bms}})
          if (!*pFirst && MatchWildcard(sMask, entry.name)) *pFirst = entry.name;
      }
      if (ssc) sm.reset();
      if (ssc || sm) dwi.reset();
      pSong->m_bSongFolder = ssc || sm || dwi;
      if (ssc || sm || dwi) slot.sPath = job.sPath + "\\" + (ssc ? *ssc : sm ? *sm : *dwi);
      if (ssc || sm)
        result = pSong->LoadFromSMFile(slot.sPath);
      else if (dwi)
        result = pSong->LoadFromDWIFile(slot.sPath, job.sRoot);
      else if (bms)
        result = pSong->LoadSongInfoFromBMSDir(job.sPath);  // as in "BMSs"
      else
        return;
      break;
    }
  }
  slot.leftOut = std::move(result.leftOut);
  if (!result) {
    slot.sReason = std::move(result.sError);
    return;
  }
  pSong->m_sGroupName = job.pGroup->sName;
  pSong->m_sGroupDisplayName = SongTextToUtf8(job.pGroup->folders.front());
  slot.pSong = std::move(pSong);
}

// ReadSong, then the caller's check: the song is left out with the reason when either fails;
// running out of memory on a player's file (a huge one, for one) is a reason too.
void ReadIntoSlot(const SongJob& job, SongSlot& slot, const SongScanOptions& options) {
  try {
    ReadSong(job, slot);
    std::string sReason;
    if (slot.pSong && options.check && !options.check(*slot.pSong, sReason))
      slot.sReason = sReason.empty() ? "the song cannot be played" : sReason;
  } catch (const std::bad_alloc&) {
    slot.sReason = "too large to read (out of memory)";
  } catch (const std::length_error&) {
    slot.sReason = "too large to read";
  } catch (const std::exception& error) {
    slot.sReason = error.what();
  }
  if (!slot.sReason.empty()) slot.pSong.reset();
}

// Reads every job on the threads, handing the jobs out one by one in order; the calling thread
// reports the progress meanwhile.
void ReadAll(const std::vector<SongJob>& jobs, std::vector<SongSlot>& slots, const SongScanOptions& options) {
  const int iTotal = static_cast<int>(jobs.size());
  int iThreads = options.iThreads > 0 ? options.iThreads : static_cast<int>(std::thread::hardware_concurrency());
  iThreads = std::clamp(iThreads, 1, std::max(1, iTotal));
  std::atomic<int> iNext{0};
  std::atomic<int> iDone{0};
  std::mutex mutex;
  std::condition_variable finished;
  int iRunning = iThreads;
  if (options.progress) options.progress(0, iTotal);
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(iThreads));
  for (int t = 0; t < iThreads; ++t) {
    threads.emplace_back([&] {
      for (int i; (i = iNext.fetch_add(1)) < iTotal; iDone.fetch_add(1))
        ReadIntoSlot(jobs[static_cast<size_t>(i)], slots[static_cast<size_t>(i)], options);
      std::lock_guard<std::mutex> lock(mutex);
      if (--iRunning == 0) finished.notify_one();
    });
  }
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return iRunning == 0; })) {
      if (!options.progress) continue;
      lock.unlock();
      options.progress(iDone.load(), iTotal);
      lock.lock();
    }
  }
  for (std::thread& thread : threads) thread.join();
  if (options.progress) options.progress(iTotal, iTotal);
}

// The last part of the job's path, a DWI file's without its extension.
std::string SongName(const SongJob& job) {
  const size_t slash = job.sPath.rfind('\\');
  std::string sName = slash == std::string::npos ? job.sPath : job.sPath.substr(slash + 1);
  if (job.kind == SONG_DWI_TREE && sName.size() > 4) sName.resize(sName.size() - 4);  // matched "*.dwi"
  return sName;
}

}  // namespace

std::string SongsNotReadReport(const std::vector<SongNotRead>& notRead) {
  const auto songsLeftOut = std::count_if(notRead.begin(), notRead.end(), [](auto& n) { return !n.bSongKept; });
  std::string sText;
  if (songsLeftOut > 0) {
    sText += songsLeftOut == 1 ? "1 song could not be read and is not on the song wheel:\n\n"
                               : FormatString("%d songs could not be read and are not on the song wheel:\n\n",
                                              static_cast<int>(songsLeftOut));
    for (const SongNotRead& song : notRead) {
      if (song.bSongKept) continue;
      sText += RealPath(song.sPath) + "\n";  // as the player finds it on the disk
      std::vector<std::string> lines;
      Split(song.sReason, "\n", lines, true);
      for (const std::string& sLine : lines)
        if (!sLine.empty()) sText += "    " + sLine + "\n";
      sText += "\n";
    }
  }
  if (songsLeftOut < static_cast<std::ptrdiff_t>(notRead.size())) {
    sText += "Charts left out of songs that are on the song wheel:\n\n";
    for (const SongNotRead& part : notRead)
      if (part.bSongKept) sText += RealPath(part.sPath) + ": " + part.sReason + "\n";
  }
  return sText;
}

std::string SongsNotReadNotice(const std::vector<SongNotRead>& notRead) {
  constexpr size_t kNamesShown = 5;
  std::vector<const SongNotRead*> songs;
  for (const SongNotRead& song : notRead)
    if (!song.bSongKept) songs.push_back(&song);
  if (songs.empty()) return std::string();
  const size_t count = songs.size();
  std::string sText =
      count == 1 ? "1 song could not be read" : FormatString("%d songs could not be read", static_cast<int>(count));
  for (size_t i = 0; i < count && i < kNamesShown; ++i) sText += "\n" + songs[i]->sName;
  if (count > kNamesShown) sText += FormatString("\nand %d more", static_cast<int>(count - kNamesShown));
  sText += FormatString("\n(see \"%s\")", SONGS_NOT_READ_FILE);
  return sText;
}

std::string SongRootGamePath(const std::string& sFolder) {
  std::string sPath = sFolder;
  std::replace(sPath.begin(), sPath.end(), '/', '\\');
  while (sPath.size() > 1 && sPath.back() == '\\') sPath.pop_back();
  return sPath;
}

std::vector<SongNotRead> LoadSongLibrary(std::vector<std::unique_ptr<Song>>& songs,
                                         const std::vector<std::string>& roots, const SongScanOptions& options) {
  ScopedDirectoryCache cache;
  std::vector<SongJob> jobs;
  GroupLists groups;
  for (const std::string& sRoot : roots)
    ListRoot(jobs, groups, sRoot.empty() ? std::string() : SongRootGamePath(sRoot) + "\\");

  std::vector<SongSlot> slots(jobs.size());
  ReadAll(jobs, slots, options);

  std::vector<SongNotRead> notRead;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].pSong) songs.push_back(std::move(slots[i].pSong));
    if (!slots[i].sReason.empty()) notRead.push_back({slots[i].sPath, slots[i].sReason, SongName(jobs[i])});
    if (slots[i].pSong == nullptr && !slots[i].sReason.empty()) continue;  // the song's reason says it
    for (std::string& sPart : slots[i].leftOut)
      notRead.push_back({slots[i].sPath, std::move(sPart), SongName(jobs[i]), true});
  }
  Log("Found %d Songs, %d not read.", static_cast<int>(songs.size()), static_cast<int>(notRead.size()));
  return notRead;
}

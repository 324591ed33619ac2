#include "song/SongFaults.h"

#include <set>
#include <utility>

#include "base/Utils.h"
#include "song/Song.h"

namespace {

SongFaultHandler g_Handler;
std::set<std::pair<std::string, std::string>> g_Told;  // the step file and reason of each fault told

// The last part of a game path.
std::string LastPart(const std::string& sPath) {
  const size_t slash = sPath.rfind('\\');
  return slash == std::string::npos ? sPath : sPath.substr(slash + 1);
}

}  // namespace

void SetSongFaultHandler(SongFaultHandler handler) {
  g_Handler = std::move(handler);
  g_Told.clear();
}

SongNotRead SongNotReadFor(const Song& song, const std::string& sReason) {
  SongNotRead fault;
  fault.sReason = sReason;
  fault.sPath = song.m_sSongFilePath;
  if (fault.sPath.empty()) {  // a BMS song: its folder
    fault.sPath = song.m_sSongDir;
    while (!fault.sPath.empty() && fault.sPath.back() == '\\') fault.sPath.pop_back();
    fault.sName = LastPart(fault.sPath);
  } else if (song.m_bSongFolder) {
    const size_t slash = fault.sPath.rfind('\\');
    fault.sName = LastPart(slash == std::string::npos ? fault.sPath : fault.sPath.substr(0, slash));
  } else {  // a DWI file of a group folder
    fault.sName = LastPart(fault.sPath);
    if (fault.sName.size() > 4) fault.sName.resize(fault.sName.size() - 4);
  }
  return fault;
}

void ReportSongFault(const Song& song, const std::string& sReason) {
  const SongNotRead fault = SongNotReadFor(song, sReason);
  if (!g_Told.insert({fault.sPath, sReason}).second) return;
  Log("Song '%s': %s", fault.sPath.c_str(), sReason.c_str());
  if (g_Handler) g_Handler(fault);
}

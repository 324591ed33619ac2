/*
 * Holds each song's timing nudge as text in an in-memory ini table and writes the table back after
 * a change. Load fills the table and sets two flags that Save obeys: one blocks writing, the other
 * requires a copy of the old file first. AddOffset changes memory before saving, so GetOffset sees
 * the new nudge even when the save fails.
 */
#include "song/SongOffsets.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/Song.h"

namespace {

const char kOffsetKey[] = "Offset";

// The value as seconds, when it is a finite number and nothing else.
bool ParseSeconds(const std::string& sValue, float& fOut) {
  if (sValue.empty()) return false;
  char* end = nullptr;
  const float f = strtof(sValue.c_str(), &end);
  // Text left after the number fails the first test ("0.05s"); "inf" and "nan" parse whole, so the
  // second rejects them.
  if (end != sValue.c_str() + sValue.size() || !std::isfinite(f)) return false;
  fOut = f;
  return true;
}

}  // namespace

SongOffsets::SongOffsets(std::string sPath) : m_sPath(std::move(sPath)) {}

void SongOffsets::Load() {
  m_Ini = IniFile();
  m_bDamaged = m_bUnreadable = false;
  if (m_sPath.empty()) return;
  m_Ini.SetFilePath(m_sPath);
  if (!m_Ini.ReadIniFile()) {
    // There but not readable (a fifo, a device, too large): this run's nudges stay in memory.
    m_bUnreadable = !m_Ini.GetLastError().empty();
    if (m_bUnreadable) PrintWarning(m_Ini.GetLastError() + " The song offsets of this run are not saved.");
    return;
  }
  m_bDamaged = m_Ini.GetNumUnreadableLines() > 0;
}

std::string SongOffsets::KeyOf(const Song& song) {
  const std::string sFile = song.GetSongFilePath();
  return sFile.empty() ? song.m_sSongDir : sFile;
}

float SongOffsets::GetOffset(const Song& song) const {
  const IniFile::KeyTable* pTable = m_Ini.FindSection(KeyOf(song));
  if (pTable == nullptr) return 0;
  const auto found = pTable->find(kOffsetKey);
  float f = 0;
  return found != pTable->end() && ParseSeconds(found->second, f) ? f : 0;
}

void SongOffsets::ApplyTo(Song& song) const { song.m_fOffsetSeconds += GetOffset(song); }

bool SongOffsets::AddOffset(const Song& song, float fSeconds) {
  const float fTotal = GetOffset(song) + fSeconds;
  // The sum is kept to thousandths: 0.020 + 0.0004 is stored as "0.020", so steps that small never
  // accumulate.
  m_Ini.SetValueString(KeyOf(song), kOffsetKey, FormatString("%.3f", static_cast<double>(fTotal)), true);
  return Save();
}

bool SongOffsets::Save() {
  if (m_sPath.empty() || m_bUnreadable) return false;
  if (m_bDamaged) {
    std::string sOld;
    std::string sAside = m_sPath + ".damaged";
    for (int n = 2; FileExists(sAside); ++n) sAside = FormatString("%s.damaged-%d", m_sPath.c_str(), n);
    if (!ReadWholeFile(m_sPath, sOld) || !WriteFileAtomically(sAside, sOld)) {
      Log("SongOffsets: '%s' has lines that are no entries and cannot be kept aside; not saved", m_sPath.c_str());
      return false;
    }
    // Cleared after the copy succeeds, so later saves make no second copy; a failed copy is tried
    // again next time.
    m_bDamaged = false;
  }
  return m_Ini.WriteIniFile();
}

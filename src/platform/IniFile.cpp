#include "platform/IniFile.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#include "base/Utils.h"
#include "platform/FileSystem.h"

namespace {

// The longest line the reader accepts; a longer one ends the reading.
constexpr size_t kMaxLineLength = 2047;
// The most sections and entries one reading holds (a song offsets file for 50,000 songs holds
// 100,000); what comes after is not read.
constexpr int kMaxEntries = 500000;

// Tested before the '=' split, so "[a]=[b]" counts as a section line and not as an entry.
bool IsSectionLine(const std::string& line) { return !line.empty() && line.front() == '[' && line.back() == ']'; }

// Strips whole runs of brackets: "[[a]]" gives "a". For "[]" the first non-'[' is at 1 and the
// last non-']' at 0, so the name is empty.
std::string SectionName(const std::string& line) {
  const size_t first = line.find_first_not_of('[');
  if (first == std::string::npos) return std::string();
  const size_t last = line.find_last_not_of(']');
  if (last == std::string::npos || last < first) return std::string();
  return line.substr(first, last - first + 1);
}

}  // namespace

void IniFile::SetFilePath(const std::string& path) { m_sPath = path; }

bool IniFile::ReadIniFile() {
  m_iUnreadableLines = 0;
  if (!FileExists(m_sPath)) return false;
  TextLineReader reader;
  if (!reader.Open(m_sPath)) {
    m_sLastError = errno == ENXIO ? FormatString("'%s' is not a regular file.", m_sPath.c_str()) : "Unable to open ini file.";
    return false;
  }
  // What a file may cost is bounded: a line by its length, the whole by the number of entries
  // and sections held. Past either bound the reading ends, as it does at a line too long.
  int iHeld = 0;
  std::string section;
  std::string line;
  try {
    while (reader.ReadLine(line, kMaxLineLength)) {
      if (line.size() > kMaxLineLength || iHeld >= kMaxEntries) {
        ++m_iUnreadableLines;
        break;
      }
      if (line.empty()) continue;
      if (IsSectionLine(line)) {
        section = SectionName(line);
        continue;
      }
      const size_t equals = line.find('=');
      if (equals == std::string::npos) {
        ++m_iUnreadableLines;
        continue;
      }
      if (m_Sections.find(section) == m_Sections.end()) ++iHeld;
      ++iHeld;
      SetValueString(section, line.substr(0, equals), line.substr(equals + 1), true);
    }
  } catch (const std::bad_alloc&) {
    // No memory for what the file holds: it counts as not read.
    m_SectionNames.clear();
    m_Sections.clear();
    m_sLastError = FormatString("'%s' is too large to read.", m_sPath.c_str());
    return false;
  }
  return true;
}

std::string IniFile::Serialize() const {
  std::string text;
  for (const std::string& name : m_SectionNames) {
    // The lookup below cannot fail, because SetValueString adds a name to the list and the map
    // together. Keys come out in the map's sorted order, not file order.
    text += "[" + name + "]\n";
    for (const auto& [key, value] : m_Sections.at(name)) text += key + "=" + value + "\n";
    text += "\n";
  }
  return text;
}

bool IniFile::WriteIniFile() { return WriteFileAtomically(m_sPath, Serialize()); }

const IniFile::KeyTable* IniFile::FindSection(const std::string& section) const {
  const auto found = m_Sections.find(section);
  return found == m_Sections.end() ? nullptr : &found->second;
}

std::string IniFile::GetValueString(const std::string& section, const std::string& key) {
  const KeyTable* table = FindSection(section);
  if (table == nullptr) {
    m_sLastError = "Unable to locate specified key.";
    return std::string();
  }
  const auto found = table->find(key);
  if (found == table->end()) {
    m_sLastError = "Unable to locate specified value.";
    return std::string();
  }
  return found->second;
}

int IniFile::GetValueInt(const std::string& section, const std::string& key) {
  return static_cast<int>(strtol(GetValueString(section, key).c_str(), nullptr, 10));
}

float IniFile::GetValueFloat(const std::string& section, const std::string& key) {
  return strtof(GetValueString(section, key).c_str(), nullptr);
}

bool IniFile::SetValueString(const std::string& section, const std::string& key, const std::string& value,
                             bool bCreate) {
  auto found = m_Sections.find(section);
  if (found == m_Sections.end()) {
    if (!bCreate) return false;
    m_SectionNames.push_back(section);
    found = m_Sections.emplace(section, KeyTable()).first;
  }
  KeyTable& table = found->second;
  const auto entry = table.find(key);
  if (entry != table.end()) {
    entry->second = value;
    return true;
  }
  if (!bCreate) return false;
  table.emplace(key, value);
  return true;
}

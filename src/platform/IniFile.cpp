/*
 * Holds each section's entries in a map, with a separate list of section names that keeps creation
 * order. Reading and setting share one path: ReadIniFile splits the text and hands each entry to
 * SetValueString, so a section that appears twice is merged and a repeated key keeps its last
 * value. Saving walks the name list, and the getters parse the stored text on each call.
 */
#include "platform/IniFile.h"

#include <cstdlib>

#include "base/Utils.h"
#include "platform/FileSystem.h"

namespace {

// The longest line the reader accepts; a longer one ends the reading.
constexpr size_t kMaxLineLength = 2047;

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
  if (!FileExists(m_sPath)) return false;
  TextLineReader reader;
  if (!reader.Open(m_sPath)) {
    m_sLastError = "Unable to open ini file.";
    return false;
  }
  std::string section;
  std::string line;
  while (reader.ReadLine(line)) {
    if (line.size() > kMaxLineLength) break;
    if (line.empty()) continue;
    if (IsSectionLine(line)) {
      // Only the name is remembered here; the section is created by its first entry, so a header
      // with no entries is not written back.
      section = SectionName(line);
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // Splits at the first '=': "a=b=c" stores "b=c" under "a". Entries before any header go to the
    // section with the empty name, saved as "[]".
    SetValueString(section, line.substr(0, equals), line.substr(equals + 1), true);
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

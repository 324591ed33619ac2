// IniFile: reads and writes the game's small text files made of "[Section]" lines and
// key=value entries: the settings file, the sprite files and the sequence files.
// Nothing is trimmed and names are case-sensitive, so a file reads back exactly as written.
// Not for: comments, quoting, escapes or any other syntax; not for binary data.
#pragma once

#include <map>
#include <string>
#include <vector>

class IniFile {
 public:
  // One section's entries, key to value.
  using KeyTable = std::map<std::string, std::string>;

  // The game path of the file that ReadIniFile and WriteIniFile use.
  void SetFilePath(const std::string& path);

  // Adds the file's sections and entries to those already held. False with no last error when
  // no file exists at the path; false with "Unable to open ini file." when it cannot be opened,
  // "'<path>' is not a regular file." for a fifo or a device (never waited on), and "'<path>' is
  // too large to read." when there is no memory for it (nothing is then held). A line longer
  // than 2047 characters ends the reading, as does a 500,001st section or entry; what came
  // before is kept.
  bool ReadIniFile();
  // The lines the last ReadIniFile could not read: neither blank, "[Section]" nor key=value,
  // and the line that ended the reading early.
  int GetNumUnreadableLines() const { return m_iUnreadableLines; }

  // Saves everything held. The file is replaced only once the new contents are completely on
  // disk (a temporary file in the same folder, renamed over the existing file's real name); if
  // anything fails the old file stays as it was. A symbolic link is saved through: the file it
  // leads to is replaced and the link kept. A file that could not be written in place (no write
  // permission, for root too: made read-only on purpose) or that is no regular file is left
  // alone. Temporary files an interrupted save left beside the file are removed. False when
  // the file was not replaced; nothing else is reported.
  bool WriteIniFile();

  // The section's entries, or nullptr when the section does not exist.
  const KeyTable* FindSection(const std::string& section) const;

  // The value, or "" with the last error set ("Unable to locate specified key." for a missing
  // section, "Unable to locate specified value." for a missing key).
  std::string GetValueString(const std::string& section, const std::string& key);
  // The value's leading decimal number (white space skipped); 0 when there is none or no entry.
  int GetValueInt(const std::string& section, const std::string& key);
  // The value's leading floating-point number (white space skipped); 0 when there is none.
  float GetValueFloat(const std::string& section, const std::string& key);

  // Sets the entry. With bCreate a missing section is appended and a missing key added; without
  // it a missing section or key leaves everything unchanged and returns false.
  bool SetValueString(const std::string& section, const std::string& key, const std::string& value, bool bCreate);

  // The text of the last failure; empty until one happens.
  const std::string& GetLastError() const { return m_sLastError; }

 private:
  // The whole file in its written form.
  std::string Serialize() const;

  std::string m_sPath;
  std::vector<std::string> m_SectionNames;  // in creation order
  std::map<std::string, KeyTable> m_Sections;
  std::string m_sLastError;
  int m_iUnreadableLines = 0;
};

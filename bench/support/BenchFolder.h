// BenchFolder: a throwaway program folder for a benchmark, made the current directory for its
// life. It links every data folder of the build's program folder, which the build names at
// compile time (KOBALTRIX_GAME_DIR), so a benchmark finds the game's data wherever it is started
// from; the settings file and anything else a benchmark writes lands in the throwaway folder.
// At the end the previous current directory comes back and the folder is removed.
#pragma once

#include <filesystem>

class BenchFolder {
 public:
  // Throws std::runtime_error when the build's program folder holds no generated data.
  BenchFolder();
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
  std::filesystem::path m_Previous;
};

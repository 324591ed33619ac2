/*
 * Builds a temporary directory of symlinks to the game's data folders and enters it; destruction
 * steps back out, then deletes it.
 */
#include "support/BenchFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

BenchFolder::BenchFolder() {
  const std::filesystem::path game = KOBALTRIX_GAME_DIR;
  if (!std::filesystem::is_directory(game / "Textures"))
    throw std::runtime_error("no generated game data in " + game.string() + " (build the assets target)");
  std::string pattern = (std::filesystem::temp_directory_path() / "kobaltrix-bench-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
  m_Path = pattern;
  for (const auto& entry : std::filesystem::directory_iterator(game))
    if (entry.is_directory()) std::filesystem::create_directory_symlink(entry.path(), m_Path / entry.path().filename());
  m_Previous = std::filesystem::current_path();
  std::filesystem::current_path(m_Path);
}

BenchFolder::~BenchFolder() {
  std::error_code error;
  std::filesystem::current_path(m_Previous, error);
  // remove_all deletes symlinks without following them, so the game data survives; the error_code
  // overload keeps filesystem errors from throwing here.
  std::filesystem::remove_all(m_Path, error);
}

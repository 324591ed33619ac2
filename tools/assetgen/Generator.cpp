/*
 * Holds the map of names to functions that REGISTER_GENERATOR fills during static initialisation,
 * and builds sprite files as text. That text passes through PrepareOutput, which makes the folder,
 * and then WriteBytes, where a failed stream ends the process through Fail.
 */
#include "Generator.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {
std::map<std::string, GeneratorFunction>& Registry() {
  // Built on the first call, so static initialisers in other source files find a live map whatever
  // order they run in.
  static std::map<std::string, GeneratorFunction> generators;
  return generators;
}
}  // namespace

bool RegisterGenerator(const char* name, GeneratorFunction function) {
  // A name registered twice keeps only the later function.
  Registry()[name] = function;
  return true;
}

const std::map<std::string, GeneratorFunction>& Generators() { return Registry(); }

void Fail(const std::string& text) {
  fprintf(stderr, "assetgen: %s\n", text.c_str());
  exit(1);
}

std::filesystem::path PrepareOutput(const std::filesystem::path& gameDir, const std::string& relative) {
  const std::filesystem::path full = gameDir / relative;
  std::filesystem::create_directories(full.parent_path());
  return full;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Binary mode keeps the \r\n pairs built by WriteSpriteFile as they are.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + path.string());
}

std::vector<SpriteState> FramesInOrder(int numFrames, const char* delay) {
  std::vector<SpriteState> states;
  for (int i = 0; i < numFrames; ++i) states.push_back({i, delay});
  return states;
}

void WriteSpriteFile(const std::filesystem::path& gameDir, const std::string& name, const std::string& texture,
                     const std::vector<SpriteState>& states) {
  std::string text = "[Sprite]\r\nTexture=Textures\\" + texture + "\r\n";
  char line[64];
  for (size_t i = 0; i < states.size(); ++i) {
    // State 0 with frame 2 gives Frame0000=2; the delay text is copied unparsed.
    snprintf(line, sizeof line, "Frame%04zu=%d\r\nDelay%04zu=%s\r\n", i, states[i].frame, i, states[i].delay);
    text += line;
  }
  WriteBytes(PrepareOutput(gameDir, "Sprites/" + name + ".sprite"), text);
}

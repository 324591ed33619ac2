// Generator: the asset generator's registry and its file output. Each data file family (fonts,
// sounds, music, pictures, songs ...) lives in its own source file and registers one function
// with REGISTER_GENERATOR; main runs them all, in name order, into the program folder.
// Every output must be deterministic: the same code writes the same bytes.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using GeneratorFunction = void (*)(const std::filesystem::path& gameDir);

// Adds a generator; returns true so it can initialise a static.
bool RegisterGenerator(const char* name, GeneratorFunction function);
// Every registered generator by name.
const std::map<std::string, GeneratorFunction>& Generators();

#define REGISTER_GENERATOR(name, function) static const bool g_registered_##function = RegisterGenerator(name, function)

// Prints the reason and ends the generator with exit code 1: a half-written program folder is
// worse than none.
[[noreturn]] void Fail(const std::string& text);

// Creates dir/relative's parent folders and returns the full path.
std::filesystem::path PrepareOutput(const std::filesystem::path& gameDir, const std::string& relative);

// Writes bytes to a file; ends the generator when it cannot.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// One state of an animated sprite: the texture frame shown and for how many seconds, as the
// sprite file writes it.
struct SpriteState {
  int frame;
  const char* delay;
};
// Every frame of the texture once, in order, each for the same delay.
std::vector<SpriteState> FramesInOrder(int numFrames, const char* delay);
// Writes "Sprites/<name>.sprite" showing "Textures\<texture>" through the states.
void WriteSpriteFile(const std::filesystem::path& gameDir, const std::string& name, const std::string& texture,
                     const std::vector<SpriteState>& states);

// Generator: the asset generator's registry. Each data file family (fonts, sounds, music,
// pictures, songs ...) lives in its own source file and registers one function with
// REGISTER_GENERATOR; main runs them all, in name order, into the program folder.
// Every output must be deterministic: the same code writes the same bytes.
#pragma once

#include <filesystem>
#include <string>

using GeneratorFunction = void (*)(const std::filesystem::path& gameDir);

// Adds a generator; returns true so it can initialise a static.
bool RegisterGenerator(const char* name, GeneratorFunction function);

// Creates dir/relative's parent folders and returns the full path.
std::filesystem::path PrepareOutput(const std::filesystem::path& gameDir, const std::string& relative);

#define REGISTER_GENERATOR(name, function) \
  static const bool g_registered_##function = RegisterGenerator(name, function)

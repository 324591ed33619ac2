/*
 * Gives the fuzz targets a private folder and, on request, the game's services. FuzzSetUp comes
 * first, because WriteFuzzInput places its files under the folder path recorded there. That path
 * doubles as the flag that setup is done, and the device pointer set by FuzzRecordingScreen is
 * what CheckTexturesLeft counts on.
 */
#include "FuzzSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/Services.h"
#include "base/Utils.h"
#include "graphics/RecordingDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "sound/TarnSound.h"

namespace fs = std::filesystem;

namespace {

fs::path g_Folder;
RecordingDevice* g_pDevice = nullptr;

// Unwinds from the game's fatal call to the catch in RunReader, destroying the reader's objects on
// the way.
[[noreturn]] void ThrowFatal(const std::string& text) { throw FuzzFatal{text}; }

fs::path GameDataFolder() {
  const char* pFromEnvironment = getenv("KOBALTRIX_GAME_DIR");
  return pFromEnvironment != nullptr ? fs::path(pFromEnvironment) : fs::path(KOBALTRIX_GAME_DIR);
}

// A missing target or a failed link is passed over silently, since both calls report through the
// error code instead of throwing.
void LinkIfThere(const fs::path& target, const fs::path& link) {
  std::error_code error;
  if (fs::exists(target, error)) fs::create_symlink(target, link, error);
}

void RemoveFolder() {
  std::error_code error;
  fs::remove_all(g_Folder, error);  // removes the links, never what they point to
}

}  // namespace

void FuzzSetUp() {
  if (!g_Folder.empty()) return;
  SetFatalHandler(&ThrowFatal);
  // mkdtemp replaces the X's in place, so afterwards the string holds the real folder path.
  std::string pattern = (fs::temp_directory_path() / "kobaltrix-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    perror("mkdtemp");
    abort();
  }
  g_Folder = pattern;
  atexit(&RemoveFolder);

  const fs::path data = GameDataFolder();
  LinkIfThere(data / "Textures", g_Folder / "Textures");
  LinkIfThere(data / "Sounds", g_Folder / "Sounds");
  // The font target writes its own widths files, so only the pictures (and the face files of
  // the players' text path) are linked.
  fs::create_directories(g_Folder / "Fonts");
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(data / "Fonts", error))
    if (entry.path().extension() == ".png" || entry.path().extension() == ".face")
      LinkIfThere(entry.path(), g_Folder / "Fonts" / entry.path().filename());
  // Gives the font named "fuzz" its picture, to go with the fuzz.widths file written for each
  // input.
  LinkIfThere(data / "Fonts" / "Arial Bold 16x16.png", g_Folder / "Fonts" / "fuzz 16x16.png");
  // The sprite and sequence targets write their files beside the generated ones (the note field
  // loads those), so these folders are real ones holding a link per file.
  for (const char* sFolder : {"Sprites", "SpriteSequences"}) {
    fs::create_directories(g_Folder / sFolder);
    for (const fs::directory_entry& entry : fs::directory_iterator(data / sFolder, error))
      LinkIfThere(entry.path(), g_Folder / sFolder / entry.path().filename());
  }
  // Comes last because a relative data path must still resolve against the starting directory
  // while its folders are listed.
  fs::current_path(g_Folder);
}

RecordingDevice& FuzzRecordingScreen() {
  if (g_pDevice == nullptr) {
    g_pDevice = new RecordingDevice;
    ServiceOptions services;
    services.pDevice = g_pDevice;
    services.bWindowManager = false;
    services.bSound = false;
    services.bContext = false;
    CreateServices(services);
  }
  return *g_pDevice;
}

void FuzzAudio() {
  if (AUDIO != nullptr) return;
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ServiceOptions services;
  services.bWindowManager = false;
  services.bContext = false;
  CreateServices(services);
}

std::string WriteFuzzInput(const std::string& sRelative, const uint8_t* data, size_t size) {
  const fs::path full = g_Folder / sRelative;
  fs::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing first flushes the buffer, so a failed last write also shows in the stream's state.
  out.close();
  if (!out) abort();
  std::string sGamePath = sRelative;
  for (char& c : sGamePath)
    if (c == '/') c = '\\';
  return sGamePath;
}

void CheckTexturesLeft(int iHeld) {
  // With iHeld 1 and three textures alive, this reports 2 and aborts; without a recording device
  // there is nothing to count.
  if (g_pDevice == nullptr || g_pDevice->GetNumTextures() <= iHeld) return;
  fprintf(stderr, "%d texture(s) still loaded after the input was released\n", g_pDevice->GetNumTextures() - iHeld);
  abort();
}

// The asset generator: writes every run-time data folder of the program folder.
#include <cstdio>

#include "Generator.h"
#include "platform/FileSystem.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: assetgen PROGRAM_FOLDER\n");
    return 2;
  }
  const std::filesystem::path gameDir = argv[1];
  for (const char* folder : kDataFolders) std::filesystem::create_directories(gameDir / folder);
  for (const auto& [name, function] : Generators()) {
    printf("assetgen: %s\n", name.c_str());
    function(gameDir);
  }
  return 0;
}

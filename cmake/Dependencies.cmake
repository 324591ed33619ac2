# The libraries the game is built on, found once for the game's build and the fuzz build.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
pkg_check_modules(RUBBERBAND REQUIRED IMPORTED_TARGET rubberband)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
# Players' own texts: glyphs, shaping, installed fonts, bidirectional order and case folding.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
find_package(Threads REQUIRED)

# Every one of them, for code outside the layers (tests, benchmarks, tools) that uses them itself.
set(KOBALTRIX_EXTERNAL_LIBS
  PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::PNG PkgConfig::JPEG PkgConfig::SNDFILE
  PkgConfig::FFMPEG PkgConfig::RUBBERBAND PkgConfig::FREETYPE PkgConfig::HARFBUZZ PkgConfig::FONTCONFIG
  PkgConfig::ICU PkgConfig::PULSE PkgConfig::ALSA Threads::Threads)

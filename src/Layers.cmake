# The layers of the game's code, bottom to top: the picture of the house a newcomer reads first.
# Each folder of src/ is one layer and one static library. A layer may include only the layers
# named in its USES (its own headers always), and only the layers named in HEADERS may include
# the headers of the libraries they wrap; the build checks every #include against this table,
# and each layer's library is compiled seeing only the folders of the layers it may reach, so
# the compiler refuses the others too.
#
#   app        start-up, services, the screen factory, the frame loop
#   gameplay   menus    the screens: play and results | title, wheel, options ... (never each other)
#   ui         windows, the window manager, transitions
#   actors     sprites, text, backgrounds, note arrows
#   state      the game's state: settings, library, selection, results, score book, offsets
#   song       songs, patterns, the DWI and BMS readers, the library scan, scores, offsets
#   graphics   sound   input      the screen and textures | sound device, music | devices, mapping
#   platform   window, clock, files, settings files, pictures, message boxes
#   base       formatting, fatal error, random, strings, colours, rectangles, matrices, trace

set(KOBALTRIX_LAYERS base platform graphics sound input song state actors ui gameplay menus app)

set(LAYER_base_USES)
set(LAYER_platform_USES base)
set(LAYER_graphics_USES platform base)
set(LAYER_sound_USES platform base)
set(LAYER_input_USES platform base)
set(LAYER_song_USES platform base)
set(LAYER_state_USES song input platform base)
set(LAYER_actors_USES song graphics platform base)
set(LAYER_ui_USES actors sound input graphics platform base)
set(LAYER_gameplay_USES ui actors state song sound input graphics platform base)
set(LAYER_menus_USES ui actors state song sound input graphics platform base)
set(LAYER_app_USES gameplay menus ui actors state song sound input graphics platform base)

# The outside libraries' headers, each family by the paths its headers are included by (regular
# expressions on the name between the brackets), and the layers that wrap a family and alone may
# include it. A family no layer names (cairo, the tests' and tools' libraries ...) no layer may
# include. Besides these, a layer may include only ours and the C, C++ and POSIX headers below.
set(KOBALTRIX_WRAPPED_HEADERS SDL epoxy GL libavcodec libavformat libavutil libswscale ffmpeg
    sndfile png jpeglib rubberband freetype harfbuzz fontconfig cairo espeak X11 icu codecs
    sound_servers zlib tests)
set(HEADERS_SDL "^SDL2?/" "^SDL[A-Za-z0-9_]*[.]h$" "^(begin|close)_code[.]h$")
set(HEADERS_epoxy "^epoxy/")
set(HEADERS_GL "^GL/" "^GLES[0-9]*/" "^EGL/" "^KHR/")
set(HEADERS_libavcodec "^libavcodec/")
set(HEADERS_libavformat "^libavformat/")
set(HEADERS_libavutil "^libavutil/")
set(HEADERS_libswscale "^libswscale/")
set(HEADERS_ffmpeg "^libav(filter|device)/" "^libswresample/" "^libpostproc/")
set(HEADERS_sndfile "^sndfile[.]hh?$")
set(HEADERS_png "^png(conf|libconf)?[.]h$" "^libpng[0-9]*/")
set(HEADERS_jpeglib "^(jpeglib|jerror|jconfig|jmorecfg|turbojpeg)[.]h$")
set(HEADERS_rubberband "^rubberband/")
set(HEADERS_freetype "^ft2build[.]h$" "^freetype2?/")
set(HEADERS_harfbuzz "^hb([-.][A-Za-z0-9_-]*)?[.]h$" "^harfbuzz/")
set(HEADERS_fontconfig "^fontconfig/")
set(HEADERS_cairo "^cairo/" "^cairo[A-Za-z0-9_-]*[.]h$")
set(HEADERS_espeak "^espeak(-ng)?/" "^speak_lib[.]h$")
set(HEADERS_X11 "^X11/" "^xcb/" "^wayland-[A-Za-z0-9_-]*[.]h$")
set(HEADERS_icu "^unicode/")
set(HEADERS_codecs "^(ogg|vorbis|FLAC|opus|lame)/" "^mpg123[.]h$")
set(HEADERS_sound_servers "^(pulse|alsa|pipewire-[0-9.]*|jack)/")
set(HEADERS_zlib "^zlib[.]h$")
set(HEADERS_tests "^(gtest|gmock|benchmark)/")
set(LAYER_base_HEADERS icu)
set(LAYER_platform_HEADERS SDL png jpeglib)
set(LAYER_graphics_HEADERS epoxy GL libavcodec libavformat libavutil libswscale
    freetype harfbuzz fontconfig icu)
set(LAYER_sound_HEADERS SDL sndfile rubberband sound_servers)
set(LAYER_input_HEADERS SDL)

# The system headers every layer may include: the C++ library (names without a dot), the C
# library and POSIX.
set(KOBALTRIX_SYSTEM_HEADERS "^[a-z_]+$" "^(sys|arpa|netinet|net|linux)/"
    "^(assert|complex|ctype|errno|fenv|float|inttypes|iso646|limits|locale|math|setjmp|signal|stdalign|stdarg|stdatomic|stdbool|stddef|stdint|stdio|stdlib|stdnoreturn|string|tgmath|threads|time|uchar|wchar|wctype)[.]h$"
    "^(aio|alloca|byteswap|dirent|dlfcn|endian|err|execinfo|fcntl|fnmatch|ftw|getopt|glob|grp|iconv|langinfo|libgen|malloc|poll|pthread|pwd|regex|sched|semaphore|spawn|strings|syslog|termios|unistd|utime|wordexp)[.]h$")

# The libraries each layer links PRIVATE: nothing above it sees them.
set(LAYER_base_LIBS PkgConfig::ICU)
set(LAYER_platform_LIBS PkgConfig::SDL2 PkgConfig::PNG PkgConfig::JPEG Threads::Threads)
set(LAYER_graphics_LIBS PkgConfig::EPOXY PkgConfig::FFMPEG PkgConfig::FREETYPE PkgConfig::HARFBUZZ
    PkgConfig::FONTCONFIG PkgConfig::ICU Threads::Threads)
set(LAYER_sound_LIBS PkgConfig::SDL2 PkgConfig::SNDFILE PkgConfig::RUBBERBAND PkgConfig::PULSE PkgConfig::ALSA
    Threads::Threads)
set(LAYER_input_LIBS PkgConfig::SDL2)

set(KOBALTRIX_SRC ${CMAKE_CURRENT_LIST_DIR})

# The layers whose headers a layer reaches, itself and the layers it uses and theirs in turn (a
# used layer's header may include the layers below it), in ${OUT}.
function(kobaltrix_layer_reach LAYER OUT)
  set(REACH ${LAYER})
  set(TODO ${LAYER_${LAYER}_USES})
  while(TODO)
    list(POP_FRONT TODO NEXT)
    if(NOT NEXT IN_LIST REACH)
      list(APPEND REACH ${NEXT})
      list(APPEND TODO ${LAYER_${NEXT}_USES})
    endif()
  endwhile()
  set(${OUT} ${REACH} PARENT_SCOPE)
endfunction()

# Compiles TARGET as code of LAYER: one include folder, <build>/layers/<layer>, holding links to
# the folders of src/ the layer reaches and no others, so that an include of any other layer is
# not found; linked PUBLIC to the layers it uses and PRIVATE to the libraries it wraps.
function(kobaltrix_compile_as_layer TARGET LAYER PREFIX)
  set(TREE ${CMAKE_BINARY_DIR}/layers/${LAYER})
  if(NOT IS_DIRECTORY ${TREE})
    file(MAKE_DIRECTORY ${TREE})
    kobaltrix_layer_reach(${LAYER} REACH)
    foreach(REACHED ${REACH})
      file(CREATE_LINK ${KOBALTRIX_SRC}/${REACHED} ${TREE}/${REACHED} SYMBOLIC)
    endforeach()
  endif()
  target_include_directories(${TARGET} PRIVATE ${TREE})
  foreach(USED ${LAYER_${LAYER}_USES})
    target_link_libraries(${TARGET} PUBLIC ${PREFIX}_${USED})
  endforeach()
  if(LAYER_${LAYER}_LIBS)
    target_link_libraries(${TARGET} PRIVATE ${LAYER_${LAYER}_LIBS})
  endif()
endfunction()

# Makes one static library a layer, <prefix>_<layer>, from src/<layer>/*.cpp (main.cpp left
# out), compiled as that layer; and <prefix>_core, an interface library of them all with the
# whole of src/ to include, for the tests, tools and benchmarks. Options given after the prefix
# are compile options of every layer.
function(kobaltrix_add_layers PREFIX)
  file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/layers)
  foreach(LAYER ${KOBALTRIX_LAYERS})
    file(GLOB SOURCES CONFIGURE_DEPENDS ${KOBALTRIX_SRC}/${LAYER}/*.cpp)
    list(REMOVE_ITEM SOURCES ${KOBALTRIX_SRC}/app/main.cpp)
    add_library(${PREFIX}_${LAYER} STATIC ${SOURCES})
    target_compile_options(${PREFIX}_${LAYER} PRIVATE ${ARGN})
    kobaltrix_compile_as_layer(${PREFIX}_${LAYER} ${LAYER} ${PREFIX})
  endforeach()
  add_library(${PREFIX}_core INTERFACE)
  target_include_directories(${PREFIX}_core INTERFACE ${KOBALTRIX_SRC})
  target_link_libraries(${PREFIX}_core INTERFACE ${PREFIX}_app)
endfunction()

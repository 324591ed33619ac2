# Feeds the layer check a small src/ tree under the real layer table: each case below is one
# file with one include; a forbidden include must be named with its message, an allowed one not
# at all, and the check must fail with the count of the forbidden ones.
#   cmake -DSRC=<the real src folder> -DCHECKER=<CheckLayers.cmake> -DWORK=<scratch folder> -P ...
cmake_minimum_required(VERSION 3.25)
include(${SRC}/Layers.cmake)

# What the messages name, read from the table (other layers may join it): the layers song and
# actors may include, and the layers that wrap each library family.
string(REPLACE ";" " " SONG_MAY "${LAYER_song_USES}")
foreach(FAMILY SDL GL libavformat png sndfile freetype harfbuzz)
  set(WRAP_${FAMILY} "")
  foreach(LAYER ${KOBALTRIX_LAYERS})
    if(FAMILY IN_LIST LAYER_${LAYER}_HEADERS)
      list(APPEND WRAP_${FAMILY} ${LAYER})
    endif()
  endforeach()
  string(REPLACE ";" " " WRAP_${FAMILY} "${WRAP_${FAMILY}}")
endforeach()

# file | include line | the message the check gives for it ("" when it is allowed)
set(CASES
  "song/Angle.cpp|#include <menus/WindowSelectSong.h>|src/song/Angle.cpp: the song layer may not include menus/ (<menus/WindowSelectSong.h>), only its own folder and: ${SONG_MAY}"
  "song/Quoted.cpp|#include \"menus/WindowSelectSong.h\"|src/song/Quoted.cpp: the song layer may not include menus/ (\"menus/WindowSelectSong.h\"), only its own folder and: ${SONG_MAY}"
  "song/Relative.cpp|#include \"../menus/WindowSelectSong.h\"|src/song/Relative.cpp: the song layer may not include menus/ (\"../menus/WindowSelectSong.h\"), only its own folder and: ${SONG_MAY}"
  "song/Detour.cpp|#include <song/../menus/WindowSelectSong.h>|src/song/Detour.cpp: the song layer may not include menus/ (<song/../menus/WindowSelectSong.h>), only its own folder and: ${SONG_MAY}"
  "song/Sdl2.cpp|#include <SDL2/SDL.h>|src/song/Sdl2.cpp: the song layer may not include <SDL2/SDL.h> (SDL): only the layers that wrap it may: ${WRAP_SDL} (src/Layers.cmake)"
  "song/SdlQuoted.cpp|#  include \"SDL.h\"|src/song/SdlQuoted.cpp: the song layer may not include \"SDL.h\" (SDL): only the layers that wrap it may: ${WRAP_SDL} (src/Layers.cmake)"
  "actors/Gl.h|#include <GL/gl.h>|src/actors/Gl.h: the actors layer may not include <GL/gl.h> (GL): only the layers that wrap it may: ${WRAP_GL} (src/Layers.cmake)"
  "menus/Ffmpeg.cpp|#include <libavformat/avformat.h>|src/menus/Ffmpeg.cpp: the menus layer may not include <libavformat/avformat.h> (libavformat): only the layers that wrap it may: ${WRAP_libavformat} (src/Layers.cmake)"
  "song/Png.cpp|#include <png.h>|src/song/Png.cpp: the song layer may not include <png.h> (png): only the layers that wrap it may: ${WRAP_png} (src/Layers.cmake)"
  "platform/Sndfile.cpp|#include <sndfile.h>|src/platform/Sndfile.cpp: the platform layer may not include <sndfile.h> (sndfile): only the layers that wrap it may: ${WRAP_sndfile} (src/Layers.cmake)"
  "ui/Freetype.cpp|#include <ft2build.h>|src/ui/Freetype.cpp: the ui layer may not include <ft2build.h> (freetype): only the layers that wrap it may: ${WRAP_freetype} (src/Layers.cmake)"
  "actors/Harfbuzz.cpp|#include <harfbuzz/hb.h>|src/actors/Harfbuzz.cpp: the actors layer may not include <harfbuzz/hb.h> (harfbuzz): only the layers that wrap it may: ${WRAP_harfbuzz} (src/Layers.cmake)"
  "graphics/Cairo.cpp|#include <cairo.h>|src/graphics/Cairo.cpp: the graphics layer may not include <cairo.h> (cairo): no layer of the game uses it (src/Layers.cmake)"
  "base/Unknown.cpp|#include <vorbisfile.h>|src/base/Unknown.cpp: <vorbisfile.h> is no header of src/, of the C, C++ or POSIX library, or of a library src/Layers.cmake names"
  "base/Macro.cpp|#include KOBALTRIX_HEADER|src/base/Macro.cpp: an include by a macro (#include KOBALTRIX_HEADER) cannot be checked: name the header itself"
  "base/Outside.cpp|#include \"../../outside.h\"|src/base/Outside.cpp: \"../../outside.h\" reaches outside src/"
  "base/Up.cpp|#include <../tools/assetgen/Picture.h>|src/base/Up.cpp: <../tools/assetgen/Picture.h> reaches outside the include folders"
  "song/Own.cpp|#include \"Own.h\"|"
  "song/Below.cpp|#include <platform/FileSystem.h>|"
  "song/System.cpp|#include <sys/stat.h>|"
  "song/Library.cpp|#include <unordered_map>|"
  "platform/Sdl.cpp|#include <SDL.h>|"
  "graphics/Text.cpp|#include <hb-ft.h>|"
  "graphics/Fonts.cpp|#include <fontconfig/fontconfig.h>|"
  "sound/Stretch.cpp|#include <rubberband/RubberBandStretcher.h>|"
)

file(REMOVE_RECURSE ${WORK})
file(COPY ${SRC}/Layers.cmake DESTINATION ${WORK}/src)
foreach(LAYER ${KOBALTRIX_LAYERS})
  file(MAKE_DIRECTORY ${WORK}/src/${LAYER})
endforeach()
file(WRITE ${WORK}/outside.h "")
file(WRITE ${WORK}/src/song/Own.h "")
file(WRITE ${WORK}/src/menus/WindowSelectSong.h "")
set(EXPECTED 0)
foreach(CASE ${CASES})
  string(REPLACE "|" ";" PARTS "${CASE}")
  list(GET PARTS 0 FILE)
  list(GET PARTS 1 LINE)
  file(WRITE ${WORK}/src/${FILE} "// a case of the layer check\n${LINE}\nint x = 0;\n")
  list(GET PARTS 2 WANTED)
  if(WANTED)
    math(EXPR EXPECTED "${EXPECTED} + 1")
  endif()
endforeach()
# A folder that is no layer is refused as well.
file(MAKE_DIRECTORY ${WORK}/src/extras)
math(EXPR EXPECTED "${EXPECTED} + 1")

execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK}/src -P ${CHECKER}
                RESULT_VARIABLE RESULT OUTPUT_VARIABLE OUT ERROR_VARIABLE ERR)
set(TEXT "${OUT}${ERR}")
message("${TEXT}")
set(FAILED FALSE)
if(RESULT EQUAL 0)
  message("FAIL: the check passed a tree with forbidden includes")
  set(FAILED TRUE)
endif()
foreach(CASE ${CASES})
  string(REPLACE "|" ";" PARTS "${CASE}")
  list(GET PARTS 0 FILE)
  list(GET PARTS 2 WANTED)
  if(WANTED)
    string(FIND "${TEXT}" "${WANTED}\n" AT)
    if(AT EQUAL -1)
      message("FAIL: src/${FILE}: wanted the message\n  ${WANTED}")
      set(FAILED TRUE)
    endif()
  else()
    string(FIND "${TEXT}" "src/${FILE}:" AT)
    if(NOT AT EQUAL -1)
      message("FAIL: src/${FILE}: an allowed include was refused")
      set(FAILED TRUE)
    endif()
  endif()
endforeach()
foreach(WANTED "src/extras/: a folder that is no layer of src/Layers.cmake"
               "${EXPECTED} include(s) break the layers of src/Layers.cmake")
  string(FIND "${TEXT}" "${WANTED}" AT)
  if(AT EQUAL -1)
    message("FAIL: wanted the message\n  ${WANTED}")
    set(FAILED TRUE)
  endif()
endforeach()
if(FAILED)
  message(FATAL_ERROR "the layer check did not refuse what it should")
endif()

# The layers of the game's code, bottom to top: the picture of the house a newcomer reads first.
# Each folder of src/ is one layer and one static library. A layer may include only the layers
# named in its USES (its own headers always), and only the layers named in HEADERS may include
# the headers of the libraries they wrap; the build checks every #include against this table.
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

# The wrapped libraries: their header families, and the layers that may include them.
set(KOBALTRIX_WRAPPED_HEADERS SDL epoxy GL libavcodec libavformat libavutil libswscale
    sndfile png jpeglib rubberband pulse alsa)
set(LAYER_platform_HEADERS SDL png jpeglib)
set(LAYER_graphics_HEADERS epoxy GL libavcodec libavformat libavutil libswscale)
set(LAYER_sound_HEADERS SDL sndfile rubberband pulse alsa)
set(LAYER_input_HEADERS SDL)

# The libraries each layer links PRIVATE: nothing above it sees them.
set(LAYER_platform_LIBS PkgConfig::SDL2 PkgConfig::PNG PkgConfig::JPEG Threads::Threads)
set(LAYER_graphics_LIBS PkgConfig::EPOXY PkgConfig::FFMPEG Threads::Threads)
set(LAYER_sound_LIBS PkgConfig::SDL2 PkgConfig::SNDFILE PkgConfig::RUBBERBAND PkgConfig::PULSE PkgConfig::ALSA
    Threads::Threads)
set(LAYER_input_LIBS PkgConfig::SDL2)

# Makes one static library a layer, <prefix>_<layer>, from src/<layer>/*.cpp (main.cpp left
# out), linked PUBLIC to the layers it uses and PRIVATE to the libraries it wraps; and
# <prefix>_core, an interface library of them all. Options given after the prefix are compile
# options of every layer.
function(kobaltrix_add_layers PREFIX)
  set(SRC ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  foreach(LAYER ${KOBALTRIX_LAYERS})
    file(GLOB SOURCES CONFIGURE_DEPENDS ${SRC}/${LAYER}/*.cpp)
    list(REMOVE_ITEM SOURCES ${SRC}/app/main.cpp)
    add_library(${PREFIX}_${LAYER} STATIC ${SOURCES})
    target_include_directories(${PREFIX}_${LAYER} PUBLIC ${SRC})
    target_compile_options(${PREFIX}_${LAYER} PRIVATE ${ARGN})
    foreach(USED ${LAYER_${LAYER}_USES})
      target_link_libraries(${PREFIX}_${LAYER} PUBLIC ${PREFIX}_${USED})
    endforeach()
    if(LAYER_${LAYER}_LIBS)
      target_link_libraries(${PREFIX}_${LAYER} PRIVATE ${LAYER_${LAYER}_LIBS})
    endif()
  endforeach()
  add_library(${PREFIX}_core INTERFACE)
  target_link_libraries(${PREFIX}_core INTERFACE ${PREFIX}_app)
endfunction()

# The menu metadata's newest release and the man page's header name the project's version, the
# one the title screen and --version show.
#   cmake -DDIST=<dist folder> -DVERSION=<project version> -P dist_version_test.cmake
cmake_minimum_required(VERSION 3.25)
set(FAILED FALSE)
foreach(CASE "io.github.kobaltrix.Kobaltrix.metainfo.xml|<release version=\"${VERSION}\""
             "kobaltrix.6|\"Kobaltrix ${VERSION}\"")
  string(REPLACE "|" ";" CASE "${CASE}")
  list(GET CASE 0 FILE)
  list(GET CASE 1 WANTED)
  file(READ ${DIST}/${FILE} TEXT)
  string(FIND "${TEXT}" "${WANTED}" AT)
  if(AT EQUAL -1)
    message("FAIL: dist/${FILE} does not name the version: wanted ${WANTED}")
    set(FAILED TRUE)
  endif()
endforeach()
if(FAILED)
  message(FATAL_ERROR "the version in dist/ is not the project's (CMakeLists.txt)")
endif()

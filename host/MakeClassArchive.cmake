# Makes the desktop host's class-data archive (a dynamic AppCDS archive) by a short run of
# the host without a display: the JVM then maps the host's classes, and the JDK classes they
# pull in beyond the JDK's own archive, instead of parsing and verifying them at every start.
# cmake -DJAVA=... -DJAR=... -DLIBRARY=... -DRESOURCES=... -DARCHIVE=... -DWORK=... "-DFLAGS=..." -P
# A run that fails leaves no archive: the launcher script then starts without one. This
# script itself never fails the build.
file(REMOVE "${ARCHIVE}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{XDG_DATA_HOME} "${WORK}")
execute_process(
  COMMAND "${JAVA}" ${flags} "-XX:ArchiveClassesAtExit=${ARCHIVE}.part" -Djava.awt.headless=true
          -Dvelvetnote.openLinks=false -cp "${JAR}" com.lanternfish.gameengine.DesktopLauncher
          --library "${LIBRARY}" --resources "${RESOURCES}" --offscreen 360x640 --frames 30
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  TIMEOUT 120)
if(result EQUAL 0 AND EXISTS "${ARCHIVE}.part")
  file(RENAME "${ARCHIVE}.part" "${ARCHIVE}")
else()
  file(REMOVE "${ARCHIVE}.part")
  string(REGEX REPLACE "\n$" "" output "${output}")
  message(STATUS "No class-data archive for the desktop host (exit ${result}); it starts without one.\n${output}")
endif()
file(REMOVE_RECURSE "${WORK}")

# Every dependency comes from Debian's packages (scripts/packages.txt).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(CURL REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(Threads REQUIRED)
# The JDK from Debian's openjdk-17 package unless JAVA_HOME names another one.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
if(VN_JAVA)
  find_package(JNI REQUIRED COMPONENTS JVM)
  find_package(Java 17 REQUIRED COMPONENTS Development)
else()
  # Only the headers (JNI::JNI): the JDK's jni.h and jni_md.h are the same for every Linux
  # processor (jlong follows _LP64), so the build machine's serve a cross build.
  find_package(JNI REQUIRED OPTIONAL_COMPONENTS JVM)
endif()
find_package(GTest REQUIRED)
if(VN_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# What every module sees: the engine's include root, the generated settings header and the
# common libraries. The game's root (Classes/) is added by vn_game_includes, which only game
# modules link, so an engine source that includes a game header does not build.
add_library(vn_deps INTERFACE)
target_include_directories(vn_deps INTERFACE
  ${CMAKE_SOURCE_DIR}/platform
  ${CMAKE_BINARY_DIR}/generated
  ${RapidJSON_INCLUDE_DIRS} ${RAPIDJSON_INCLUDE_DIRS})
target_link_libraries(vn_deps INTERFACE
  PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF PkgConfig::TINYXML2 PkgConfig::SQLITE3
  Threads::Threads ${CMAKE_DL_LIBS})
target_compile_definitions(vn_deps INTERFACE RAPIDJSON_HAS_STDSTRING=1)

add_library(vn_game_includes INTERFACE)
target_include_directories(vn_game_includes INTERFACE ${CMAKE_SOURCE_DIR}/Classes)

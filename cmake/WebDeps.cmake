# Libraries for the WebAssembly build. Bullet and SDL2 come from RS_WEB_DEPS (scripts/build-web
# builds them from Debian's source packages); GL ES 3 is emscripten's WebGL 2; stb is the
# header-only Debian package, the one host folder let in.
set(RS_WEB_DEPS "" CACHE PATH "Prefix holding Bullet and SDL2 built with emscripten")
if(NOT EXISTS "${RS_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${RS_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "RS_WEB_DEPS='${RS_WEB_DEPS}' has no Bullet or SDL2: use scripts/build-web")
endif()

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${RS_WEB_DEPS}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${RS_WEB_DEPS}/lib/libBulletDynamics.a"
                      "${RS_WEB_DEPS}/lib/libBulletCollision.a" "${RS_WEB_DEPS}/lib/libLinearMath.a")

add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${RS_WEB_DEPS}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${RS_WEB_DEPS}/lib/libSDL2.a")

add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE "SHELL:-s MIN_WEBGL_VERSION=2"
                    "SHELL:-s MAX_WEBGL_VERSION=2")

find_path(STB_INCLUDE_DIR stb_image_write.h PATHS /usr/include/stb NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# The page (web/) loads ringside.js, ringside.wasm and ringside.data from one folder.
function(rs_web_executable target)
  set(font_dir /usr/share/fonts/truetype/dejavu)
  set(site "${CMAKE_BINARY_DIR}/site")
  target_link_options(${target} PRIVATE
    "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=67108864"
    "SHELL:-s ENVIRONMENT=web" "SHELL:-s INVOKE_RUN=0" "SHELL:-s EXIT_RUNTIME=0"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['callMain','FS']" "SHELL:-s FORCE_FILESYSTEM=1"
    "-lidbfs.js"
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/src/platform/app/WebLibrary.js"
    "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}"
                        LINK_DEPENDS "${PROJECT_SOURCE_DIR}/src/platform/app/WebLibrary.js")
  file(GLOB page LIST_DIRECTORIES false CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/*")
  # A target of its own that runs every build, so a change to the page alone reaches the
  # site without a relink of the game.
  add_custom_target(${target}_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory "${site}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} "${site}"
    DEPENDS ${page} VERBATIM)
endfunction()

# libc++ 14 has coroutines only under std::experimental, which clang 14 warns is going away;
# and clang 14 takes a routine that starts its own next run for endless recursion, though
# each call only makes a new coroutine frame.
set(RS_WEB_WARNING_FLAGS -Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)

# Emscripten's clang 14 crashes splitting the settings panel's start routine at -O2 and up
# (CoroSplit); -O1 builds it, and that routine runs three times a scene.
set_source_files_properties("${PROJECT_SOURCE_DIR}/src/frontend/settingsPanel.cpp"
                            PROPERTIES COMPILE_OPTIONS -O1)

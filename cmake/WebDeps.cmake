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

set(RS_APP_ICON_TOOL "" CACHE FILEPATH "tools/app_icon built for this machine (scripts/build-web)")
find_program(RS_SITE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The site (build/web/site): the page (web/, without its test folder), the game's ringside.js,
# .wasm and .data, the icons the manifest names, and build.js with a brotli and a gzip copy
# of each file (cmake/web_site.py).
function(rs_web_executable target)
  set(font_dir /usr/share/fonts/truetype/dejavu)
  set(site "${CMAKE_BINARY_DIR}/site")
  set(fonts "${CMAKE_BINARY_DIR}/fonts")
  set(tool "${PROJECT_SOURCE_DIR}/cmake/web_site.py")
  # The fonts cut down to what the game can show: a twentieth of the whole fonts' bytes.
  file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*.cpp"
       "${PROJECT_SOURCE_DIR}/src/*.hpp")
  set(font_files "${fonts}/DejaVuSans.ttf" "${fonts}/DejaVuSans-Bold.ttf")
  add_custom_command(OUTPUT ${font_files}
    COMMAND "${RS_SITE_PYTHON}" "${tool}" fonts "${fonts}" "${PROJECT_SOURCE_DIR}/src"
            "${font_dir}/DejaVuSans.ttf" "${font_dir}/DejaVuSans-Bold.ttf"
    DEPENDS "${tool}" ${game_sources} COMMENT "Cutting the fonts down to the game's characters"
    VERBATIM)
  add_custom_target(${target}_fonts DEPENDS ${font_files})
  add_dependencies(${target} ${target}_fonts)
  target_link_options(${target} PRIVATE
    "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=67108864"
    "SHELL:-s ENVIRONMENT=web" "SHELL:-s INVOKE_RUN=0" "SHELL:-s EXIT_RUNTIME=0"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['callMain','FS']" "SHELL:-s FORCE_FILESYSTEM=1"
    "-lidbfs.js"
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/src/platform/app/WebLibrary.js"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}"
                        LINK_DEPENDS "${PROJECT_SOURCE_DIR}/src/platform/app/WebLibrary.js;${font_files}")

  # The icons phones ask for (home screen, splash, Apple's touch icon), drawn by the
  # desktop's icon tool.
  if(NOT EXISTS "${RS_APP_ICON_TOOL}")
    message(FATAL_ERROR "RS_APP_ICON_TOOL='${RS_APP_ICON_TOOL}': use scripts/build-web")
  endif()
  set(icons "")
  foreach(size 180 192 512)
    list(APPEND icons "${site}/icons/icon-${size}.png")
    add_custom_command(OUTPUT "${site}/icons/icon-${size}.png"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${site}/icons"
      COMMAND "${RS_APP_ICON_TOOL}" ${size} "${site}/icons/icon-${size}.png"
      DEPENDS "${RS_APP_ICON_TOOL}" VERBATIM)
  endforeach()

  # The test scripts in web/test/ stay out: scripts/test-web serves them itself.
  file(GLOB page LIST_DIRECTORIES false CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/*")
  # A target of its own that runs every build, so a change to the page alone reaches the
  # site without a relink of the game; it ends with build.js and the compressed copies.
  add_custom_target(${target}_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory "${site}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} "${site}"
    COMMAND "${RS_SITE_PYTHON}" "${tool}" finish "${site}" ${page} ${icons}
            ${target}.js ${target}.wasm ${target}.data
    DEPENDS ${page} ${icons} "${tool}" VERBATIM)
  add_dependencies(${target}_page ${target})
endfunction()

# libc++ 14 has coroutines only under std::experimental, which clang 14 warns is going away;
# and clang 14 takes a routine that starts its own next run for endless recursion, though
# each call only makes a new coroutine frame.
set(RS_WEB_WARNING_FLAGS -Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)

# Emscripten's clang 14 crashes splitting the settings panel's start routine at -O2 and up
# (CoroSplit); -O1 builds it, and that routine runs three times a scene.
set_source_files_properties("${PROJECT_SOURCE_DIR}/src/frontend/SettingsPanel.cpp"
                            PROPERTIES COMPILE_OPTIONS -O1)

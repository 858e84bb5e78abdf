# The browser build's targets (preset "web"), included by CMakeLists.txt after the layers:
#
#   eq_web        the browser backend (src/platform/web/browser) with the window's renderer,
#                 which draws at the OpenGL ES 2.0 level WebGL 1 gives
#   equipoise     the page's game: build/web/site/equipoise.{js,wasm,data}
#   web_icons     the icon painter, run under Node at build time
#   web_site      the folder to serve: the page, manifest, icons and the service worker, each
#                 with its gzip and brotli copies beside it
#   test_*        the engine, data and gameplay test programs, run under Node (ctest)

set(EQ_SITE_DIR "${CMAKE_BINARY_DIR}/site")
set(EQ_PAGE_DIR "${CMAKE_SOURCE_DIR}/src/platform/web/page")
set(EQ_NODE_COMMAND node --no-experimental-fetch --stack-size=8192)

# The window's renderer and files, without the window (GLFW) or its loop.
file(GLOB web_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/web/browser/*.cpp")
set(web_renderer_srcs DrawCount GlUtil OpenAlOutput PngFile RenderTarget Renderer SceneRenderer
    SpriteBatch TextureCache UiRenderer)
list(TRANSFORM web_renderer_srcs PREPEND "${CMAKE_SOURCE_DIR}/src/platform/desktop/")
list(TRANSFORM web_renderer_srcs APPEND ".cpp")
add_library(eq_web STATIC ${web_srcs} ${web_renderer_srcs} ${EQ_FONT_ATLAS_SRCS})
target_include_directories(eq_web SYSTEM PRIVATE "${STB_INCLUDE_DIR}")
target_link_libraries(eq_web PUBLIC eq_platform)
# The font ships in the page's data at this path, with its start-up glyphs baked beside it.
target_compile_definitions(eq_web PUBLIC EQ_FONT_FILE="/font/DejaVuSans.ttf"
                           EQ_FONT_ATLAS_FILE="/font/DejaVuSans.sdf")
target_link_options(eq_web INTERFACE -lopenal -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1)

file(GLOB app_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/*.cpp")
list(REMOVE_ITEM app_srcs "${CMAKE_SOURCE_DIR}/src/app/main.cpp"
     "${CMAKE_SOURCE_DIR}/src/app/GameApp.cpp" "${CMAKE_SOURCE_DIR}/src/app/WebGame.cpp")
add_library(eq_app STATIC ${app_srcs} "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
target_link_libraries(eq_app PUBLIC eq_scenes eq_solver eq_web)

set(EQ_FONT_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH
    "TrueType font for text")
# Only the glyphs the game draws go into the page's data: printable ASCII and every other
# character its code and content hold.
add_executable(font_subset "${CMAKE_SOURCE_DIR}/tools/web/font_subset.cpp")
target_include_directories(font_subset SYSTEM PRIVATE "${STB_INCLUDE_DIR}")
target_link_options(font_subset PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp"
     "${CMAKE_SOURCE_DIR}/src/*.h" "${CMAKE_SOURCE_DIR}/assets/*")
set(EQ_WEB_FONT "${CMAKE_BINARY_DIR}/font/DejaVuSans.ttf")
add_custom_command(OUTPUT "${EQ_WEB_FONT}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/font"
  COMMAND ${EQ_NODE_COMMAND} "$<TARGET_FILE:font_subset>" "${EQ_FONT_SOURCE}" "${EQ_WEB_FONT}"
          ${text_sources}
  DEPENDS font_subset "${EQ_FONT_SOURCE}" ${text_sources}
  COMMENT "Keeping the glyphs the game draws")
# Its start-up glyphs baked once, here, as the window's build bakes its own (tools/font_atlas.cpp).
add_executable(font_atlas "${CMAKE_SOURCE_DIR}/tools/font_atlas.cpp" ${EQ_FONT_ATLAS_SRCS})
target_include_directories(font_atlas SYSTEM PRIVATE "${STB_INCLUDE_DIR}")
target_link_libraries(font_atlas PRIVATE eq_platform)
target_compile_definitions(font_atlas PRIVATE EQ_FONT_FILE="${EQ_WEB_FONT}")
target_link_options(font_atlas PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
set(EQ_WEB_FONT_ATLAS "${CMAKE_BINARY_DIR}/font/DejaVuSans.sdf")
add_custom_command(OUTPUT "${EQ_WEB_FONT_ATLAS}"
  COMMAND ${EQ_NODE_COMMAND} "$<TARGET_FILE:font_atlas>" "${EQ_WEB_FONT}" "${EQ_WEB_FONT_ATLAS}"
  DEPENDS font_atlas "${EQ_WEB_FONT}"
  COMMENT "Baking the font's start-up glyphs")
add_custom_target(web_font DEPENDS "${EQ_WEB_FONT}" "${EQ_WEB_FONT_ATLAS}")

# The game's web page, which the rating prompt's RATE opens in a new tab (a browser has no store
# to open): an http or https address, or one relative to the page, made whole there ("./", the
# default, is the page the game is served from).
set(EQ_WEB_GAME_PAGE "./" CACHE STRING
    "The game's web page, which RATE opens in the browser build (http(s), or relative to the page)")
# Printable, without spaces, quotes or backslashes: it goes into the code as a string.
if(NOT EQ_WEB_GAME_PAGE MATCHES "^(https?://|\\./|/)[!#-~]*$" OR EQ_WEB_GAME_PAGE MATCHES "[\\]")
  message(FATAL_ERROR "EQ_WEB_GAME_PAGE must be an http(s) address or one relative to the page "
                      "(./ or /...), without spaces, quotes or backslashes: ${EQ_WEB_GAME_PAGE}")
endif()

add_executable(equipoise "${CMAKE_SOURCE_DIR}/src/app/WebGame.cpp")
target_link_libraries(equipoise PRIVATE eq_app)
target_compile_definitions(equipoise PRIVATE EQ_WEB_GAME_PAGE="${EQ_WEB_GAME_PAGE}")
set_target_properties(equipoise PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${EQ_SITE_DIR}" SUFFIX ".js")
target_link_options(equipoise PRIVATE
  -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=_main,_eq_state,_eq_run,_eq_button,_eq_frame_ms,_eq_frames,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall"
  "--pre-js=${EQ_PAGE_DIR}/store.js"
  "--pre-js=${EQ_PAGE_DIR}/automation.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${EQ_WEB_FONT}@/font/DejaVuSans.ttf"
  "--preload-file=${EQ_WEB_FONT_ATLAS}@/font/DejaVuSans.sdf")
add_dependencies(equipoise web_font)
# The data file is packed at the link: a changed asset or font links again.
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET equipoise APPEND PROPERTY LINK_DEPENDS "${EQ_PAGE_DIR}/store.js"
             "${EQ_PAGE_DIR}/automation.js"
             "${EQ_WEB_FONT}" "${EQ_WEB_FONT_ATLAS}" ${asset_files})

# The icons, painted by the game's painter under Node.
add_executable(web_icons "${CMAKE_SOURCE_DIR}/tools/web/web_icons.cpp")
target_link_libraries(web_icons PRIVATE eq_scenes eq_web)
target_link_options(web_icons PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)

set(EQ_ICONS icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
set(icon_outputs ${EQ_ICONS})
list(TRANSFORM icon_outputs PREPEND "${EQ_SITE_DIR}/")
add_custom_command(OUTPUT ${icon_outputs}
  COMMAND ${EQ_NODE_COMMAND} "$<TARGET_FILE:web_icons>" "${EQ_SITE_DIR}"
  DEPENDS web_icons
  COMMENT "Painting the home-screen icons")

# The page, its manifest, and the service worker that lists every file with their hash; then the
# gzip and brotli copies a server sends to a browser that takes them.
find_program(EQ_GZIP gzip REQUIRED)
find_program(EQ_BROTLI brotli)
if(NOT EQ_BROTLI)
  message(FATAL_ERROR "the web build compresses its files with brotli (Debian's brotli package)")
endif()
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -D "PAGE_DIR=${EQ_PAGE_DIR}" -D "SITE_DIR=${EQ_SITE_DIR}"
          -P "${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake"
  COMMAND ${CMAKE_COMMAND} -D "SITE_DIR=${EQ_SITE_DIR}" -D "GZIP=${EQ_GZIP}"
          -D "BROTLI=${EQ_BROTLI}" -P "${CMAKE_SOURCE_DIR}/cmake/WebCompress.cmake"
  DEPENDS equipoise ${icon_outputs} "${EQ_PAGE_DIR}/index.html" "${EQ_PAGE_DIR}/sw.js.in"
          "${EQ_PAGE_DIR}/manifest.webmanifest" "${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake"
          "${CMAKE_SOURCE_DIR}/cmake/WebCompress.cmake"
  COMMENT "Laying out the site in ${EQ_SITE_DIR}")

if(EQ_BUILD_TESTS)
  enable_testing()
  # GoogleTest built for this target from Debian's sources (googletest).
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  # The engine, data and gameplay programs: the target's number text, weights and solver.
  # The SQLite store, the killed-process test and the native save file have no meaning here.
  foreach(layer platform data gameplay)
    file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${layer}/*.cpp")
    list(FILTER tsrcs EXCLUDE REGEX "/KeyValueStoreTest.cpp$|/StoreCrashTest.cpp$|/LocalTransferTest.cpp$")
    add_executable(test_${layer} ${tsrcs} "${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp")
    target_include_directories(test_${layer} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    target_link_libraries(test_${layer} PRIVATE eq_${layer} eq_scenes eq_solver gtest)
    target_compile_definitions(test_${layer} PRIVATE EQ_TEST_EXE="" EQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_link_options(test_${layer} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
    add_test(NAME wasm.${layer} COMMAND ${EQ_NODE_COMMAND} "$<TARGET_FILE:test_${layer}>")
  endforeach()
  # The atlas the build baked is the one baking in the page would give.
  add_test(NAME wasm.font_atlas COMMAND ${EQ_NODE_COMMAND} "$<TARGET_FILE:font_atlas>" --check
           "${EQ_WEB_FONT}" "${EQ_WEB_FONT_ATLAS}")
endif()

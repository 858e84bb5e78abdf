# Options of the browser build (emscripten through the "web" preset): included by CMakeLists.txt
# before any target is made.
#
# Debian's emscripten needs NODE_PATH in the environment of every emcc/em++ call; the launchers
# give it to each compile and link, whoever runs the build.
set(EQ_NODE_PATH "/usr/share/nodejs" CACHE PATH "Where emscripten finds its node modules")
set(CMAKE_CXX_COMPILER_LAUNCHER env "NODE_PATH=${EQ_NODE_PATH}")
set(CMAKE_CXX_LINKER_LAUNCHER env "NODE_PATH=${EQ_NODE_PATH}")
set(CMAKE_C_COMPILER_LAUNCHER env "NODE_PATH=${EQ_NODE_PATH}")
set(CMAKE_C_LINKER_LAUNCHER env "NODE_PATH=${EQ_NODE_PATH}")

# The game catches exceptions (content errors, a failed step), which emscripten ignores unless
# told.
add_compile_options(-fexceptions)
# Its clang finds the routines' coroutine_traits in std::experimental, the only place its
# libc++ 13 has them (src/platform/CoroutineCompat.h), and says so at every routine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# Header-only libraries from the host (GLM, stb) without the rest of /usr/include, which is not
# for this target.
set(EQ_HOST_INCLUDE "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${EQ_HOST_INCLUDE}")
foreach(lib glm stb)
  if(NOT EXISTS "/usr/include/${lib}")
    message(FATAL_ERROR "the web build needs /usr/include/${lib} (Debian's lib${lib}-dev)")
  endif()
  if(NOT EXISTS "${EQ_HOST_INCLUDE}/${lib}")
    file(CREATE_LINK "/usr/include/${lib}" "${EQ_HOST_INCLUDE}/${lib}" SYMBOLIC)
  endif()
endforeach()
# As system headers, so their warnings stay theirs.
add_compile_options("SHELL:-isystem ${EQ_HOST_INCLUDE}")
set(GLM_INCLUDE_DIR "${CMAKE_SOURCE_DIR}/src")
set(STB_INCLUDE_DIR "${EQ_HOST_INCLUDE}")

# The layer rule, kept by the linker: each layer library is linked alone into a program, every
# one of its objects included (WHOLE_ARCHIVE), over the layers below it only. A call from a
# layer to one above it is then an undefined reference and the build stops, whether or not
# anything calls the code that makes it. (Linked into the whole game such a call would be found
# in the upper library and link quietly.)
#
# To see it fail by hand: add `#include "ui/UI_Game.h"` and a call such as
# `UI_Game::Instance()->OpenUI(UI_ID::MainMenu);` to a file of src/gameplay, and build: the
# program layer_alone_gameplay does not link. The test layers.WrongWayCallFailsToLink does the
# same with cmake/layers/wrong_way.cpp, built on demand.
#
# What never reaches the linker (an upper layer's inline function or template used from below)
# is caught by the includes instead: layers.IncludesPointDown reads every file of src and fails
# on an include of a layer above the file's own (cmake/layers/IncludeCheck.cmake).

foreach(layer platform core data services gameplay ui scenes desktop)
  add_executable(layer_alone_${layer} "${CMAKE_SOURCE_DIR}/cmake/layers/alone.cpp")
  target_link_libraries(layer_alone_${layer} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,eq_${layer}>")
endforeach()

add_executable(layer_wrong_way EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/cmake/layers/wrong_way.cpp")
target_link_libraries(layer_wrong_way PRIVATE eq_gameplay)
add_test(NAME layers.WrongWayCallFailsToLink
         COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target layer_wrong_way)
# Passes on the linker's complaint about the screen manager only, not on any failure.
set_tests_properties(layers.WrongWayCallFailsToLink PROPERTIES
  PASS_REGULAR_EXPRESSION "undefined (reference|symbol)[^\n]*UI_Game")

add_test(NAME layers.IncludesPointDown
         COMMAND "${CMAKE_COMMAND}" -DEQ_SOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -P "${CMAKE_SOURCE_DIR}/cmake/layers/IncludeCheck.cmake")

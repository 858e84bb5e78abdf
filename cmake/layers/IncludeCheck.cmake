# The layer rule read from the includes: no file of src/<layer> includes a header of a layer
# above it. The linker (LayerCheck.cmake) sees every call that reaches it; this sees what it
# cannot: an upper layer's inline function, template or constant used from below.
#   cmake -DEQ_SOURCE_DIR=<repository> -P cmake/layers/IncludeCheck.cmake
# Lists every wrong-way include with its file and fails when there is one.

# From the bottom up, as CMakeLists.txt links them.
set(layers platform core data services gameplay ui scenes app)
set(wrong "")
list(LENGTH layers count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET layers ${i} layer)
  file(GLOB_RECURSE files "${EQ_SOURCE_DIR}/src/${layer}/*.h" "${EQ_SOURCE_DIR}/src/${layer}/*.cpp")
  math(EXPR above "${i} + 1")
  if(above GREATER last)
    continue()
  endif()
  set(upper "")
  foreach(j RANGE ${above} ${last})
    list(GET layers ${j} name)
    list(APPEND upper ${name})
  endforeach()
  list(JOIN upper "|" upper)
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"(${upper})/")
    foreach(line ${lines})
      file(RELATIVE_PATH rel "${EQ_SOURCE_DIR}" "${f}")
      string(STRIP "${line}" line)
      list(APPEND wrong "${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(wrong)
  list(JOIN wrong "\n  " text)
  message(FATAL_ERROR "includes that point up a layer:\n  ${text}")
endif()
message(STATUS "every include points down a layer or stays in its own")

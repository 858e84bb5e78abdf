# Writes a gzip and a brotli copy beside each file of the browser build's folder (cmake -P, from
# the web_site target, after the folder is laid out): a server that has them sends the smaller
# one the browser accepts, with Content-Encoding and Vary: Accept-Encoding (tools/web/serve.js
# does; the README tells a host how). The game's three files shrink to about a quarter.
#
#   cmake -D SITE_DIR=... -D GZIP=... -D BROTLI=... -P WebCompress.cmake
#
# A copy is made again only when its file is newer. A copy that saves under a twentieth of its
# file (the icons, which are compressed already) is not kept: the browser would unpack it for
# nothing, and a server finding no copy sends the file as it is.
foreach(var SITE_DIR GZIP BROTLI)
  if(NOT ${var})
    message(FATAL_ERROR "WebCompress.cmake needs ${var}")
  endif()
endforeach()

file(GLOB files LIST_DIRECTORIES false RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
foreach(f ${files})
  if(f MATCHES "\\.(gz|br)$")
    continue()
  endif()
  set(file "${SITE_DIR}/${f}")
  file(SIZE "${file}" size)
  foreach(kind gz br)
    set(copy "${file}.${kind}")
    # The newest-first check also fails for a copy not kept last time: small files, so they are
    # simply tried again.
    if(EXISTS "${copy}" AND NOT "${file}" IS_NEWER_THAN "${copy}")
      continue()
    endif()
    if(kind STREQUAL "gz")
      # -n: no name or time in the header, so the same file gives the same copy.
      execute_process(COMMAND "${GZIP}" -9 -n -c "${file}" OUTPUT_FILE "${copy}"
                      RESULT_VARIABLE rc)
    else()
      # To standard output, so the copy is dated now (brotli gives a file it writes its input's
      # time, which would make the copy look stale).
      execute_process(COMMAND "${BROTLI}" -q 11 -c "${file}" OUTPUT_FILE "${copy}"
                      RESULT_VARIABLE rc)
    endif()
    if(NOT rc EQUAL 0)
      file(REMOVE "${copy}")
      message(FATAL_ERROR "could not compress ${f} (${kind}): ${rc}")
    endif()
    file(SIZE "${copy}" packed)
    math(EXPR worth "${size} - ${size} / 20")
    if(packed GREATER_EQUAL worth)
      file(REMOVE "${copy}")
    endif()
  endforeach()
endforeach()

# Lays out the browser build's folder (cmake -P, from the web_site target): writes the page (with
# the sizes its loading bar counts) and copies its manifest into SITE_DIR and writes the service worker with the list of every file and a
# cache name made from their contents.
# The page's loading bar counts the game's three files against their unpacked sizes, which a
# compressed response does not tell: the build writes them into the page.
set(EQ_LOAD_SIZES "")
foreach(f equipoise.js equipoise.wasm equipoise.data)
  file(SIZE "${SITE_DIR}/${f}" n)
  string(APPEND EQ_LOAD_SIZES " ${f}:${n}")
endforeach()
string(STRIP "${EQ_LOAD_SIZES}" EQ_LOAD_SIZES)
configure_file("${PAGE_DIR}/index.html" "${SITE_DIR}/index.html" @ONLY)
file(COPY "${PAGE_DIR}/manifest.webmanifest" DESTINATION "${SITE_DIR}")
set(files index.html manifest.webmanifest equipoise.js equipoise.wasm equipoise.data
    icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
set(all "")
set(list "\"./\"")
foreach(f ${files})
  if(NOT EXISTS "${SITE_DIR}/${f}")
    message(FATAL_ERROR "the site lacks ${f}")
  endif()
  file(SHA256 "${SITE_DIR}/${f}" h)
  string(APPEND all "${f}:${h};")
  string(APPEND list ", \"${f}\"")
endforeach()
string(SHA256 hash "${all}")
string(SUBSTRING "${hash}" 0 16 EQ_SITE_HASH)
set(EQ_SITE_FILES "${list}")
configure_file("${PAGE_DIR}/sw.js.in" "${SITE_DIR}/sw.js" @ONLY)

# Lays out the browser build's folder (cmake -P, from the web_site target): copies the page and
# its manifest into SITE_DIR and writes the service worker with the list of every file and a
# cache name made from their contents.
file(COPY "${PAGE_DIR}/index.html" "${PAGE_DIR}/manifest.webmanifest" DESTINATION "${SITE_DIR}")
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

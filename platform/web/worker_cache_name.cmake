# Writes the service worker with its cache named after the contents of the site's files, and
# the manifests of the languages among the files it keeps:
#   cmake -DSITE=folder -DWORKER=sw.js-template -P worker_cache_name.cmake
# Every file of the site folder but the worker itself counts, by its path and its bytes.
if(NOT SITE OR NOT WORKER)
  message(FATAL_ERROR "usage: cmake -DSITE=folder -DWORKER=template -P worker_cache_name.cmake")
endif()
file(GLOB_RECURSE files RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 whole "${digests}")
string(SUBSTRING ${whole} 0 16 DRAVIK_WEB_CACHE)
# The manifest of each language, which the page links in that language.
file(GLOB manifests RELATIVE ${SITE} ${SITE}/manifest.*.webmanifest)
list(SORT manifests)
set(DRAVIK_WEB_MANIFESTS "")
foreach(manifest ${manifests})
  string(APPEND DRAVIK_WEB_MANIFESTS " '${manifest}',")
endforeach()
configure_file(${WORKER} ${SITE}/sw.js @ONLY)

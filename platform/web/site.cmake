# The site around the program: the page, its glue and style, the sounds, the music rendered
# from the MIDI piece, the icons, the manifest and the service worker. Everything lands in
# DRAVIK_WEB_SITE beside dravik.js and dravik.wasm.
find_program(FLUIDSYNTH_PROGRAM fluidsynth REQUIRED)
find_program(OGGENC_PROGRAM oggenc REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(DRAVIK_WEB_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2
    CACHE FILEPATH "The soundfont the music is rendered with (TimGM6mb does not clip)")

set(site_dir ${CMAKE_CURRENT_SOURCE_DIR}/site)
set(site_files index.html dravik.css manifest.webmanifest
    page.js program.js language.js labels.js notices.js playfield.js menubar.js dialogs.js sound.js
    storage.js reasons.js links.js keyboard.js gamepads.js touch.js vibration.js updates.js)
set(site_outputs)
foreach(file ${site_files})
  add_custom_command(OUTPUT ${DRAVIK_WEB_SITE}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${site_dir}/${file} ${DRAVIK_WEB_SITE}/${file}
    DEPENDS ${site_dir}/${file} VERBATIM)
  list(APPEND site_outputs ${DRAVIK_WEB_SITE}/${file})
endforeach()

# The manifest in each shipped language, its texts from that language's catalogue: the page
# links the one of the language it shows (the English one is the manifest itself).
include(${PROJECT_SOURCE_DIR}/cmake/Catalogues.cmake)
dravik_read_linguas(manifest_languages)
set(manifest_script ${CMAKE_CURRENT_SOURCE_DIR}/make_manifests.py)
set(manifest_catalogues)
set(manifests)
foreach(language IN LISTS manifest_languages)
  set(mo ${CMAKE_CURRENT_BINARY_DIR}/manifest-catalogues/${language}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/manifest-catalogues
    COMMAND ${DRAVIK_MSGFMT} --check -o ${mo} ${DRAVIK_PO_DIR}/${language}.po
    DEPENDS ${DRAVIK_PO_DIR}/${language}.po VERBATIM)
  list(APPEND manifest_catalogues ${language}=${mo})
  string(REPLACE "_" "-" tag ${language})
  list(APPEND manifests ${DRAVIK_WEB_SITE}/manifest.${tag}.webmanifest)
  list(APPEND manifest_mos ${mo})
endforeach()
add_custom_command(OUTPUT ${manifests}
  COMMAND ${Python3_EXECUTABLE} ${manifest_script} build ${site_dir}/manifest.webmanifest
          ${DRAVIK_WEB_SITE} ${manifest_catalogues}
  DEPENDS ${manifest_script} ${site_dir}/manifest.webmanifest ${manifest_mos}
  COMMENT "Writing the manifest in each language"
  VERBATIM)
list(APPEND site_outputs ${manifests})

set(sounds ${PROJECT_SOURCE_DIR}/resources/sounds)
foreach(wave Boom.wav Pop.wav Swish.wav)
  add_custom_command(OUTPUT ${DRAVIK_WEB_SITE}/sounds/${wave}
    COMMAND ${CMAKE_COMMAND} -E copy ${sounds}/${wave} ${DRAVIK_WEB_SITE}/sounds/${wave}
    DEPENDS ${sounds}/${wave} VERBATIM)
  list(APPEND site_outputs ${DRAVIK_WEB_SITE}/sounds/${wave})
endforeach()

# The piece once through at the window's gain (the synthesiser's own reverb and chorus, as
# in the window), then Ogg Vorbis with a fixed stream serial, so
# that two builds give the same file.
set(rendered ${CMAKE_CURRENT_BINARY_DIR}/dravik2.wav)
add_custom_command(OUTPUT ${DRAVIK_WEB_SITE}/sounds/dravik2.ogg
  COMMAND ${FLUIDSYNTH_PROGRAM} -q -n -i -g 1.2 -r 44100 -T wav -F ${rendered}
          ${DRAVIK_WEB_SOUNDFONT} ${sounds}/dravik2.mid
  COMMAND ${OGGENC_PROGRAM} -Q -q 0 --serial 20260101 -o ${DRAVIK_WEB_SITE}/sounds/dravik2.ogg
          ${rendered}
  DEPENDS ${sounds}/dravik2.mid
  COMMENT "Rendering the music for the page"
  VERBATIM)
list(APPEND site_outputs ${DRAVIK_WEB_SITE}/sounds/dravik2.ogg)

# The program's own icon, enlarged in whole blocks for the sizes an installed app asks for.
set(icons ${DRAVIK_WEB_SITE}/icons/icon-maskable-512.png)
foreach(size 32 192 512)
  list(APPEND icons ${DRAVIK_WEB_SITE}/icons/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icons}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/make_icons.py
          ${PROJECT_SOURCE_DIR}/resources/pictures/MAINICON32.png ${DRAVIK_WEB_SITE}/icons
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/make_icons.py ${PROJECT_SOURCE_DIR}/tools/icons/png_file.py
          ${PROJECT_SOURCE_DIR}/resources/pictures/MAINICON32.png
  VERBATIM)
list(APPEND site_outputs ${icons})

# A game in play in both orientations, for a phone's install dialog.
set(screenshots ${DRAVIK_WEB_SITE}/icons/screenshot-narrow.png
                ${DRAVIK_WEB_SITE}/icons/screenshot-wide.png)
set(pictures ${PROJECT_SOURCE_DIR}/resources/pictures)
add_custom_command(OUTPUT ${screenshots}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/make_screenshots.py ${pictures}
          ${DRAVIK_WEB_SITE}/icons
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/make_screenshots.py ${CMAKE_CURRENT_SOURCE_DIR}/make_icons.py
          ${PROJECT_SOURCE_DIR}/tools/icons/png_file.py ${pictures}/BACKGROUND.png
          ${pictures}/ROCK.png ${pictures}/SHIP1.png ${pictures}/BALL1.png ${pictures}/BALL2.png
  VERBATIM)
list(APPEND site_outputs ${screenshots})

add_custom_target(web_site ALL DEPENDS ${site_outputs})
add_dependencies(dravik-web web_site)

# The service worker, last: its cache is named after every other file of the site, the
# program's own included.
set(worker_script ${CMAKE_CURRENT_SOURCE_DIR}/worker_cache_name.cmake)
add_custom_command(OUTPUT ${DRAVIK_WEB_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${DRAVIK_WEB_SITE} -DWORKER=${site_dir}/sw.js
          -P ${worker_script}
  DEPENDS ${site_outputs} dravik-web ${site_dir}/sw.js ${worker_script}
  COMMENT "Naming the service worker's cache after the site"
  VERBATIM)
add_custom_target(web_worker ALL DEPENDS ${DRAVIK_WEB_SITE}/sw.js)

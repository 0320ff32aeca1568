# The modes of the folders an installation makes. dravik_note_new_install_folders() goes
# before the first install rule and notes which of the folders the game installs into (and
# their parents under the prefix) are not there yet; dravik_open_new_install_folders() goes
# after the last and gives those CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS. Folders that
# were there already keep their own modes (Debian's /usr/local/share is group-writable).

set(dravik_install_folders
    ${DRAVIK_INSTALL_GAMESDIR} ${DRAVIK_INSTALL_GAMEDATADIR}
    ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo
    ${CMAKE_INSTALL_DOCDIR} ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 16 32 48 64 128 256)
  list(APPEND dravik_install_folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

function(dravik_note_new_install_folders)
  install(CODE "
    set(dravik_root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(dravik_new_folders)
    if(NOT EXISTS \"\${dravik_root}\")
      list(APPEND dravik_new_folders \"\${dravik_root}\")
    endif()
    foreach(folder ${dravik_install_folders})
      while(NOT folder STREQUAL \"\" AND NOT folder STREQUAL \".\")
        if(NOT EXISTS \"\${dravik_root}/\${folder}\")
          list(APPEND dravik_new_folders \"\${dravik_root}/\${folder}\")
        endif()
        get_filename_component(folder \"\${folder}\" DIRECTORY)
      endwhile()
    endforeach()
    list(REMOVE_DUPLICATES dravik_new_folders)")
endfunction()

function(dravik_open_new_install_folders)
  string(REPLACE ";" " " permissions "${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS}")
  install(CODE "
    foreach(folder IN LISTS dravik_new_folders)
      if(IS_DIRECTORY \"\${folder}\")
        file(CHMOD \"\${folder}\" DIRECTORY_PERMISSIONS ${permissions})
      endif()
    endforeach()")
endfunction()

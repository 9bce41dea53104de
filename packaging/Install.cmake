# Installation: the executable, DB.ENC and help/ in one folder, as the program expects;
# a command in bin; the desktop entry, the icons and the AppStream metainfo. CPack makes
# a Debian package of it.
include(GNUInstallDirs)
set(PELLORA_APP_DIR ${CMAKE_INSTALL_LIBDIR}/pellora)
install(TARGETS pellora RUNTIME DESTINATION ${PELLORA_APP_DIR})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/DB.ENC DESTINATION ${PELLORA_APP_DIR})
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/help DESTINATION ${PELLORA_APP_DIR})
install(FILES ${PELLORA_QM_FILES} DESTINATION ${PELLORA_APP_DIR}/translations)
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  execute_process(COMMAND \${CMAKE_COMMAND} -E create_symlink ../${PELLORA_APP_DIR}/pellora
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pellora\")")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pellora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/com.quarrowsoftware.Pellora.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pellora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}/pellora.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND pellora_render_icon ${PROJECT_SOURCE_DIR}/packaging/pellora.svg ${size} ${png}
    DEPENDS pellora_render_icon ${PROJECT_SOURCE_DIR}/packaging/pellora.svg)
  list(APPEND PELLORA_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(pellora_icons ALL DEPENDS ${PELLORA_ICON_PNGS})

# The manual page and the changelog go in compressed, without a time stamp, as Debian
# expects; the copyright file as it is.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
set(PELLORA_GZ_DOCS ${CMAKE_BINARY_DIR}/doc/changelog.gz ${CMAKE_BINARY_DIR}/doc/pellora.1.gz)
add_custom_command(OUTPUT ${PELLORA_GZ_DOCS}
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/doc/changelog > ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/pellora.1 > ${CMAKE_BINARY_DIR}/doc/pellora.1.gz
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog ${PROJECT_SOURCE_DIR}/packaging/pellora.1)
add_custom_target(pellora_docs ALL DEPENDS ${PELLORA_GZ_DOCS})
install(FILES ${CMAKE_BINARY_DIR}/doc/pellora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pellora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quarrow Software")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Office presence board: who is in, who is out and when they are back")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quarrow Software <support@quarrowsoftware.com>")
# One string: the lines of the extended description, folded as Debian shows them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Pellora shows the office's staff board: each person's status, note and the time\n"
  "they are due back, the messages left for them and the groups they belong to.\n"
  "Every client opens one shared database, an SQLite file on a network share that\n"
  "it reads about once a minute, or a PostgreSQL server that pushes every change\n"
  "to every board as it is made.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The installed program without its debug symbols: a fraction of the size.
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps adds the libraries the program links (libc among them); the list below
# names what it cannot see: the platform plugins Qt loads at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own catalogues make its standard buttons and dialogs speak the desktop's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)

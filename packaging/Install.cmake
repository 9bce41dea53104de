# Installation: the executable, DB.ENC and help/ in one folder, as the program expects;
# a command in bin; the desktop entry, the icons and the AppStream metainfo. CPack makes
# a Debian package of it.
include(GNUInstallDirs)
set(PELLORA_APP_DIR ${CMAKE_INSTALL_LIBDIR}/pellora)
install(TARGETS pellora RUNTIME DESTINATION ${PELLORA_APP_DIR})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/DB.ENC DESTINATION ${PELLORA_APP_DIR})
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/help DESTINATION ${PELLORA_APP_DIR})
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quarrow Software")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Office presence board: who is in, who is out and when they are back")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quarrow Software <support@quarrowsoftware.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION office)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6core6, libqt6gui6, libqt6widgets6, libqt6svg6, libqt6network6, libsqlite3-0, qt6-qpa-plugins")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)

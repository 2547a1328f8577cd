# Installation (GNUInstallDirs), the desktop's files, the manual pages and the Debian package.
set(TESSARIMBOLUX_RELEASE_DATE 2013-02-16)  # the date of the release named by project(VERSION)
set(desktop_src ${CMAKE_SOURCE_DIR}/data/desktop)
set(desktop_out ${CMAKE_BINARY_DIR}/desktop)

install(TARGETS tessarimbolux tessarimbolux-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vestrel LIBRARY DESTINATION ${TESSARIMBOLUX_INSTALL_COMPONENT_DIR})

# The desktop entry and the AppStream metainfo, with the version and the id filled in.
configure_file(${desktop_src}/tessarimbolux.desktop.in
               ${desktop_out}/${TESSARIMBOLUX_APP_ID}.desktop @ONLY)
configure_file(${desktop_src}/tessarimbolux.metainfo.xml.in
               ${desktop_out}/${TESSARIMBOLUX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${desktop_out}/${TESSARIMBOLUX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_out}/${TESSARIMBOLUX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the scalable picture, and pixel sizes rendered from it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
install(FILES ${desktop_src}/tessarimbolux.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TESSARIMBOLUX_APP_ID}.svg)
set(rendered_icons)
foreach(size 48 256)
  set(png ${desktop_out}/icons/${size}x${size}/${TESSARIMBOLUX_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png
            --output=${png} ${desktop_src}/tessarimbolux.svg
    DEPENDS ${desktop_src}/tessarimbolux.svg
    COMMENT "Rendering the program icon at ${size} px"
    VERBATIM)
  list(APPEND rendered_icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages made from the programs' own help texts, so they always say what the programs do.
set(man_out ${CMAKE_BINARY_DIR}/man)
add_custom_command(OUTPUT ${man_out}/tessarimbolux-cli.1 ${man_out}/tessarimbolux.1
  COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:tessarimbolux-cli>
          -DPROGRAM=$<TARGET_FILE:tessarimbolux> -DVERSION=${PROJECT_VERSION}
          -DOUT_DIR=${man_out} -P ${CMAKE_SOURCE_DIR}/cmake/man_pages.cmake
  DEPENDS tessarimbolux-cli tessarimbolux ${CMAKE_SOURCE_DIR}/cmake/man_pages.cmake
  COMMENT "Writing the manual pages from the help texts"
  VERBATIM)
install(FILES ${man_out}/tessarimbolux-cli.1 ${man_out}/tessarimbolux.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

add_custom_target(desktop_files ALL DEPENDS ${rendered_icons}
  ${man_out}/tessarimbolux-cli.1 ${man_out}/tessarimbolux.1)

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME tessarimbolux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessarimbolux")
set(CPACK_PACKAGE_CONTACT "Tessarimbolux maintainers <maintainers@tessarimbolux.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Four-Pillars (八字) birth charts: casting, reading and a perpetual calendar")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessarimbolux casts Four-Pillars (BaZi) birth charts from a perpetual calendar, writes\n"
    "an editable rich-text report with the luck and annual pillars, judges the day master\n"
    "and reads the six relations, draws an analysis board and finds birth dates from four\n"
    "given pillars. tessarimbolux-cli answers the same questions on the command line.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program needs at run time beyond the libraries it links: its fonts (宋体 drawn as
# AR PL UMing, the rest in Noto CJK), the icon themes of its tools and its own icon, and Qt's
# Chinese translations of the standard dialogs, the SQLite driver of the case library's index,
# and for births abroad the world's cities (libgeonames0, with its Chinese names in
# libgeonames-common), OpenCC's conversion tables and the tz database with its zone tables.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-arphic-uming, fonts-noto-cjk, adwaita-icon-theme, hicolor-icon-theme, qt6-translations-l10n, libqt6sql6-sqlite, libgeonames0, libgeonames-common, libopencc1.1, libopencc-data, tzdata")
# Printing through the word processor.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-writer")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)

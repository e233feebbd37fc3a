# Installation layout and the Debian package (make package -> orvina_VERSION_amd64.deb).
include(GNUInstallDirs)

# Read-only data beside the programs: <prefix>/share/orvina. The build tree mirrors it under
# <build>/share/orvina, so a built program finds its data the same way an installed one does.
set(ORVINA_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/orvina)
set(data_stamp ${CMAKE_BINARY_DIR}/${ORVINA_DATA_SUBDIR}/.copied)
file(GLOB_RECURSE demo_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/demo/*)
add_custom_command(
    OUTPUT ${data_stamp}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources/demo
            ${CMAKE_BINARY_DIR}/${ORVINA_DATA_SUBDIR}/demo
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/resources/portal/seoul.json
            ${CMAKE_BINARY_DIR}/${ORVINA_DATA_SUBDIR}/portal/seoul.json
    COMMAND ${CMAKE_COMMAND} -E touch ${data_stamp}
    DEPENDS ${demo_files} ${CMAKE_SOURCE_DIR}/resources/portal/seoul.json
    COMMENT "Data beside the programs")
add_custom_target(orvina_data ALL DEPENDS ${data_stamp})
foreach(program orvina orvina-cli orvina-portal)
    if(TARGET ${program})
        add_dependencies(${program} orvina_data)
    endif()
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/demo DESTINATION ${ORVINA_DATA_SUBDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/portal/seoul.json
        DESTINATION ${ORVINA_DATA_SUBDIR}/portal)

install(FILES ${CMAKE_SOURCE_DIR}/resources/orvina.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/metainfo/orvina.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME orvina.png)
endforeach()

# Manual pages written from each program's own --help and --version, so they cannot drift.
find_program(HELP2MAN help2man)
if(HELP2MAN)
    set(man_pages)
    foreach(program orvina orvina-cli orvina-portal)
        if(NOT TARGET ${program})
            continue()
        endif()
        set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
        add_custom_command(
            OUTPUT ${page}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
                    ${HELP2MAN} --no-info --no-discard-stderr --section=1
                    --include=${CMAKE_SOURCE_DIR}/resources/man/${program}.h2m
                    --output=${CMAKE_BINARY_DIR}/man/${program}.1 $<TARGET_FILE:${program}>
            COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/man/${program}.1
            DEPENDS ${program} ${CMAKE_SOURCE_DIR}/resources/man/${program}.h2m
            COMMENT "Manual page of ${program}")
        list(APPEND man_pages ${page})
    endforeach()
    add_custom_target(man_pages ALL DEPENDS ${man_pages})
    install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvina)
set(CPACK_PACKAGE_VENDOR "Orvina")
set(CPACK_PACKAGE_CONTACT "Orvina developers <orvina@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Map and people finder with a Korean interface")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Orvina shows a map of your surroundings from one of five map portals, centred on the GPS "
    "position, searches local businesses and places your acquaintances from the address book on "
    "the map. It starts its own local web portal with demo data when no services are set up.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the shared-library scan cannot see: Hangul glyphs and Qt's Korean dialog texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gpsd, xdg-utils")
include(CPack)

# SPDX-License-Identifier: MIT
# The Windows build made on Linux runs its tests under Wine (Debian: wine), through
# rununderwine.sh in the build folder: in a Wine prefix of the build folder made by
# tests/windows/wineprefix.sh, with the DLLs and plugins of the Qt it was built with. Included
# before the first target, which takes the emulator over.
find_program(ELEMENTSUCHE_WINE wine)
if(NOT ELEMENTSUCHE_WINE)
    message(FATAL_ERROR "Testing the Windows build needs Wine (scripts/install-deps.sh windows)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ELEMENTSUCHE_WINEPREFIX_SCRIPT ${PROJECT_SOURCE_DIR}/tests/windows/wineprefix.sh
    CACHE FILEPATH "The script that makes the Wine prefix the tests run in")

# Qt's offscreen platform on Windows knows only the fonts in one folder, by the family names
# their files hold: the layout's Times New Roman and Courier New are copies of their
# metric-compatible Liberation fonts renamed, and the families the tests name, the desktops' fonts
# among them, are there as they are (fonts-liberation2, fonts-dejavu-core, fonts-cantarell,
# fonts-noto-core).
set(font_dir ${PROJECT_BINARY_DIR}/offscreenfonts)
file(MAKE_DIRECTORY ${font_dir})
set(liberation /usr/share/fonts/truetype/liberation2)
set(fonts)
foreach(family IN ITEMS "Serif|Times New Roman|TimesNewRoman" "Mono|Courier New|CourierNew")
    string(REPLACE "|" ";" family "${family}")
    list(GET family 0 kind)
    list(GET family 1 name)
    list(GET family 2 file_name)
    foreach(style Regular Bold Italic BoldItalic)
        set(font ${font_dir}/${file_name}-${style}.ttf)
        add_custom_command(OUTPUT ${font}
            COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/renamefontfamily.py
                ${liberation}/Liberation${kind}-${style}.ttf ${font} "Liberation ${kind}" "${name}"
            DEPENDS ${CMAKE_CURRENT_LIST_DIR}/renamefontfamily.py VERBATIM)
        list(APPEND fonts ${font})
    endforeach()
endforeach()
file(GLOB kept_fonts ${liberation}/Liberation*.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf
    /usr/share/fonts/opentype/cantarell/Cantarell-*.otf /usr/share/fonts/truetype/noto/NotoSans-*.ttf)
foreach(kept IN LISTS kept_fonts)
    cmake_path(GET kept FILENAME name)
    add_custom_command(OUTPUT ${font_dir}/${name}
        COMMAND ${CMAKE_COMMAND} -E create_symlink ${kept} ${font_dir}/${name} VERBATIM)
    list(APPEND fonts ${font_dir}/${name})
endforeach()
add_custom_target(offscreen_fonts ALL DEPENDS ${fonts})

set(wine_prefix ${PROJECT_BINARY_DIR}/wineprefix)
set(qt_bin ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
set(qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
configure_file(${CMAKE_CURRENT_LIST_DIR}/rununderwine.sh.in rununderwine.sh @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/rununderwine.sh)
# The tests are listed when CTest starts, not at build time: building needs no Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# SPDX-License-Identifier: MIT
# The setup program and the portable zip made of this build, installed, started and uninstalled
# in a Wine prefix of its own (nsis; xvfb, openbox and xdotool for the program's start).
# Included by tests/windows/CMakeLists.txt.
add_test(NAME wine_setup_install
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/setup_install.sh ${PROJECT_BINARY_DIR}
        ${ELEMENTSUCHE_WINEPREFIX_SCRIPT})
set_tests_properties(wine_setup_install PROPERTIES TIMEOUT 900 LABELS wine)

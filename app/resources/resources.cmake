# SPDX-License-Identifier: MIT
# What the operating system needs of the program besides its code: the icon in every size, a
# desktop entry and the software centres' metainfo on Linux, the icon group and manifest on
# Windows.

set(elementsuche_icon_sizes 256 128 64 48 32 16)

# The icon's drawings, which the application object picks its window icon from.
function(elementsuche_add_icon_resources target)
    set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    set(icons)
    foreach(size IN LISTS elementsuche_icon_sizes)
        list(APPEND icons ${dir}/elementsuche_${size}.png)
    endforeach()
    qt_add_resources(${target} elementsuche_icons PREFIX /icons BASE ${dir} FILES ${icons})
endfunction()

function(elementsuche_add_resources target)
    set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    if(WIN32)
        set(rc ${dir}/elementsuche.rc)
        target_sources(${target} PRIVATE ${rc})
        set_source_files_properties(${rc} PROPERTIES
            INCLUDE_DIRECTORIES ${dir}
            OBJECT_DEPENDS "${dir}/elementsuche.ico;${dir}/elementsuche.manifest")
        set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
        if(MSVC)
            # The .rc carries the manifest; one from the linker would be a duplicate resource.
            target_link_options(${target} PRIVATE /MANIFEST:NO)
        endif()
    elseif(APPLE)
        set_target_properties(${target} PROPERTIES MACOSX_BUNDLE TRUE)
    else()
        set(id ${ELEMENTSUCHE_APP_ID})
        install(FILES ${dir}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
        configure_file(${dir}/${id}.metainfo.xml.in ${PROJECT_BINARY_DIR}/${id}.metainfo.xml @ONLY)
        install(FILES ${PROJECT_BINARY_DIR}/${id}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
        set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
        foreach(size IN LISTS elementsuche_icon_sizes)
            install(FILES ${dir}/elementsuche_${size}.png
                DESTINATION ${icons}/${size}x${size}/apps RENAME ${id}.png)
        endforeach()
        install(FILES ${dir}/elementsuche.svg DESTINATION ${icons}/scalable/apps RENAME ${id}.svg)
    endif()
endfunction()

# Shared build helpers: compile options for the project's own code and the one function that
# turns a folder into a feature (a static library plus its QML module).

function(velto_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(VELTO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE
        QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# velto_add_feature(<target> URI <Velto.Module> [SOURCES ...] [QML_FILES ...] [RESOURCES ...]
#                   [LINK ...])
# Makes a static library with the feature's C++ and a QML module of the same name. Every feature's
# QML plugin is collected in the global property VELTO_QML_PLUGINS so that the application and
# the tests import all of them from one generated file.
function(velto_add_feature target)
    cmake_parse_arguments(F "" "URI" "SOURCES;QML_FILES;RESOURCES;LINK" ${ARGN})
    if(NOT F_URI)
        message(FATAL_ERROR "velto_add_feature(${target}) needs a URI")
    endif()
    string(REPLACE "." "_" class_base "${F_URI}")
    string(REPLACE "." "/" uri_path "${F_URI}")

    add_library(${target} STATIC ${F_SOURCES})
    velto_target_options(${target})
    # The generated QML type registrations include headers by file name alone, so the folders
    # of a feature's headers must be on its include path.
    set(header_dirs "")
    foreach(source IN LISTS F_SOURCES)
        if(source MATCHES "\\.h$")
            get_filename_component(dir "${CMAKE_CURRENT_SOURCE_DIR}/${source}" DIRECTORY)
            list(APPEND header_dirs "${dir}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES header_dirs)
    target_include_directories(${target} PRIVATE ${header_dirs})
    target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Qml Qt6::Quick ${F_LINK})

    qt_add_qml_module(${target}
        URI ${F_URI}
        VERSION 1.0
        RESOURCE_PREFIX /qt/qml
        # C++ types of every module use QtQuick's value types (color, font) in their properties.
        DEPENDENCIES QtQuick
        PLUGIN_TARGET ${target}_qml
        CLASS_NAME ${class_base}Plugin
        QML_FILES ${F_QML_FILES}
        RESOURCES ${F_RESOURCES}
        OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path}
    )
    set_property(GLOBAL APPEND PROPERTY VELTO_QML_PLUGINS ${class_base}Plugin)
    set_property(GLOBAL APPEND PROPERTY VELTO_QML_PLUGIN_TARGETS ${target}_qml)
endfunction()

# Writes a source file that imports every feature's static QML plugin and links the plugins into
# <target>. Called once for the application library and once for each QML test.
function(velto_import_qml_plugins target)
    get_property(classes GLOBAL PROPERTY VELTO_QML_PLUGINS)
    get_property(plugin_targets GLOBAL PROPERTY VELTO_QML_PLUGIN_TARGETS)
    set(content "// Generated: imports the static QML plugins of every feature.\n#include <QtQml/qqmlextensionplugin.h>\n")
    foreach(c IN LISTS classes)
        string(APPEND content "Q_IMPORT_QML_PLUGIN(${c})\n")
    endforeach()
    set(file ${CMAKE_BINARY_DIR}/generated/velto_qml_plugins.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${content}")
    target_sources(${target} PRIVATE ${file})
    target_link_libraries(${target} PRIVATE ${plugin_targets})
endfunction()

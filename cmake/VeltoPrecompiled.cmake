# Precompiled headers: the Qt, coroutine and JSON headers that nearly every source of ours includes,
# parsed once per build instead of once per batch. One header is compiled for the libraries and
# one for the test programs, each by a small target of its own (a donor) that the others reuse.
# GCC uses a precompiled header only where the compile options and the macros it reads are the
# same as when it was made; CMake passes -Winvalid-pch, so with VELTO_WERROR a target whose
# options drift from its donor's fails to build instead of silently parsing everything again.
#
# Off: every source is compiled on its own includes, which shows an include a source forgot.

option(VELTO_PRECOMPILED_HEADERS "Precompile the common Qt, coroutine and JSON headers" ON)

set(VELTO_PCH_HEADERS
    <algorithm> <functional> <memory> <optional> <vector>
    <QByteArray> <QDateTime> <QFile> <QHash> <QLoggingCategory> <QObject> <QPointer>
    <QRegularExpression> <QString> <QStringList> <QUrl> <QVariantList> <QVariantMap>
    <QtQmlIntegration/qqmlintegration.h>
    <QCoroTask>
    <nlohmann/json.hpp>)

# The tests add GoogleTest and Qt's test helpers, and are built unoptimised (tests/CMakeLists.txt),
# which changes the predefined macros: they cannot use the libraries' header.
set(VELTO_TEST_PCH_HEADERS ${VELTO_PCH_HEADERS}
    <gtest/gtest.h> <QSignalSpy> <QTemporaryDir> <QTest>)

# The QML plugins' generated sources (the plugin class and its import) with Qt's own options for
# them, which are not ours: without our macros and warnings, with the plugin macros.
set(VELTO_PLUGIN_PCH_HEADERS <QtPlugin> <QtQml/qqmlextensionplugin.h>)

# ccache accepts sources that use a precompiled header only with this sloppiness (the header's
# own macros and its fresh time stamps); without it every such compile goes uncached. Set for the
# compiler launcher itself, so that it holds in every build folder whatever the shell has set.
if(VELTO_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# velto_add_pch(<donor> HEADERS ... [LINK ...] [TEST | PLUGIN])
# The target that compiles the header, with the options of the targets that reuse it: those of
# velto_target_options, with TEST those of the test programs, with PLUGIN those Qt gives a
# static QML plugin. LINK brings the include paths
# and macros of the libraries the headers come from.
function(velto_add_pch donor)
    cmake_parse_arguments(P "TEST;PLUGIN" "" "HEADERS;LINK" ${ARGN})
    if(NOT VELTO_PRECOMPILED_HEADERS)
        return()
    endif()
    set(stub ${CMAKE_BINARY_DIR}/generated/${donor}.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "// Generated: makes the shared precompiled header.\n")
    add_library(${donor} STATIC ${stub})
    set_target_properties(${donor} PROPERTIES AUTOMOC OFF)
    if(P_PLUGIN)
        target_compile_definitions(${donor} PRIVATE
            QT_PLUGIN QT_STATICPLUGIN QT_DEPRECATED_WARNINGS)
    else()
        velto_compile_options(${donor})
    endif()
    if(P_TEST)
        velto_test_debug_info(${donor})
    endif()
    target_link_libraries(${donor} PRIVATE ${P_LINK})
    target_precompile_headers(${donor} PRIVATE ${P_HEADERS})
endfunction()

# velto_use_pch(<target> <donor>)
# Loading the header costs a small source more than it saves; the generated sources that include
# none of it (compiled resources, and the moc file of a program, a plugin or one of Qt's object
# libraries, whose classes are all in its sources or none) go without
# (velto_skip_pch_for_resources).
function(velto_use_pch target donor)
    if(NOT VELTO_PRECOMPILED_HEADERS)
        return()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${donor})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|OBJECT_LIBRARY)$" OR donor STREQUAL "velto_plugin_pch")
        get_target_property(binary_dir ${target} BINARY_DIR)
        set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
            TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    set_property(GLOBAL APPEND PROPERTY VELTO_PCH_TARGETS ${target})
endfunction()

# velto_use_pch_in_directory(<donor>)
# Once the calling folder is read: every target of it built with velto_target_options on the
# application's libraries that has no precompiled header yet reuses <donor>'s, so that a program
# added to the folder later has it too. A program on Qt alone has other Qt modules' macros than
# the header was made with, and cannot use it.
function(velto_use_pch_in_directory donor)
    # A deferred call reads its arguments' variables when it runs: the name goes in as it is now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL velto_use_pch_in_directory_now ${donor})")
endfunction()
function(velto_use_pch_in_directory_now donor)
    if(NOT VELTO_PRECOMPILED_HEADERS)
        return()
    endif()
    get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    get_property(own GLOBAL PROPERTY VELTO_BATCHED_TARGETS)
    get_property(done GLOBAL PROPERTY VELTO_PCH_TARGETS)
    foreach(target IN LISTS targets)
        if(NOT target IN_LIST own OR target IN_LIST done)
            continue()
        endif()
        get_target_property(links ${target} LINK_LIBRARIES)
        if(links MATCHES "(^|;)velto_")
            velto_use_pch(${target} ${donor})
        endif()
    endforeach()
endfunction()

# Runs once every target has its sources.
function(velto_skip_pch_for_resources)
    get_property(targets GLOBAL PROPERTY VELTO_PCH_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "/qrc_[^/]*\\.cpp$")
        if(sources)
            set_source_files_properties(${sources} TARGET_DIRECTORY ${target}
                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()
if(VELTO_PRECOMPILED_HEADERS)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL velto_skip_pch_for_resources)
endif()

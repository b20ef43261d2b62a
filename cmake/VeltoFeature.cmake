# Shared build helpers: compile options for the project's own code, the function that turns a
# folder into a QML library or a feature, and the generated lists of features and QML plugins.

# The compile options alone, shared with the precompiled headers' targets (VeltoPrecompiled.cmake).
function(velto_compile_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC collects its own garbage from a small heap on: a tenth of a batch's compile time
        # went to it. Collecting only past 1 GB costs a few hundred MB more per compile.
        target_compile_options(${target} PRIVATE
            "SHELL:--param ggc-min-expand=100" "SHELL:--param ggc-min-heapsize=1048576")
    endif()
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        # The media libraries' flags bring -pthread (_REENTRANT) to some targets; all have it, so
        # that one precompiled header fits all (VeltoPrecompiled.cmake).
        target_compile_options(${target} PRIVATE -pthread)
    endif()
    if(VELTO_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # In a batch every source is an included file, so GCC reports a header template whose
        # coroutine frame holds a type of a source's anonymous namespace; in the source alone
        # the same code is fine, and the frame never leaves the batch.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    if(VELTO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE
        QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING)
endfunction()

function(velto_target_options target)
    velto_compile_options(${target})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY VELTO_BATCHED_TARGETS ${target})
endfunction()

# Most of a translation unit's time goes to parsing the Qt, QCoro and JSON headers; compiling a
# few sources of one target together parses them once per batch, and instantiates the templates
# they share once. Sixteen sources a batch cost a cold build about a tenth less than eight; an
# edit recompiles its whole batch. CMake's own unity build would name the sources by absolute
# path inside the batch files, so a checkout in another folder would find nothing in ccache;
# these batches include them by path from the source root instead. Runs once every target has
# its sources.
set(VELTO_BATCH_SIZE 16)
# The test programs are not optimised, and most of their compile time is GoogleTest's and Qt's
# templates instantiated again in every batch.
set(VELTO_TEST_BATCH_SIZE 16)
# Writes the given absolute sources of a target into batches that include them by path from
# root (the source root, which is on the include path, or the batches' own folder), and leaves
# the sources themselves uncompiled.
function(velto_write_batches target name root sources)
    set(batch_size ${VELTO_BATCH_SIZE})
    get_target_property(test ${target} VELTO_TEST)
    if(test)
        set(batch_size ${VELTO_TEST_BATCH_SIZE})
    endif()
    list(LENGTH sources count)
    if(count LESS 2)
        return()
    endif()
    set(index 0)
    set(in_batch 0)
    set(content "")
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH relative "${root}" "${source}")
        string(APPEND content "#include \"${relative}\"\n")
        math(EXPR in_batch "${in_batch} + 1")
        math(EXPR count "${count} - 1")
        if(in_batch EQUAL batch_size OR count EQUAL 0)
            set(batch "${PROJECT_BINARY_DIR}/batches/${name}_${index}.cpp")
            file(CONFIGURE OUTPUT "${batch}" CONTENT "// Generated.\n${content}")
            target_sources(${target} PRIVATE "${batch}")
            set_source_files_properties("${batch}" TARGET_DIRECTORY ${target}
                PROPERTIES SKIP_AUTOGEN ON)
            math(EXPR index "${index} + 1")
            set(in_batch 0)
            set(content "")
        endif()
    endforeach()
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target}
        PROPERTIES HEADER_FILE_ONLY ON)
endfunction()

function(velto_batch_sources)
    get_property(targets GLOBAL PROPERTY VELTO_BATCHED_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        get_target_property(dir ${target} SOURCE_DIR)
        set(own "")
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\.cpp$")
                continue()
            endif()
            if(NOT IS_ABSOLUTE "${source}")
                set(source "${dir}/${source}")
            endif()
            cmake_path(NORMAL_PATH source)
            string(FIND "${source}" "${PROJECT_BINARY_DIR}/" in_build)
            string(FIND "${source}" "${PROJECT_SOURCE_DIR}/" in_tree)
            if(in_build EQUAL 0 OR NOT in_tree EQUAL 0)
                continue()
            endif()
            list(APPEND own "${source}")
        endforeach()
        velto_write_batches(${target} ${target} "${PROJECT_SOURCE_DIR}" "${own}")

        # Each compiled QML file is a byte array behind the heavy QML private header; parsing
        # that header once per batch instead of once per file saves a fifth of a cold build.
        set(compiled_qml "${sources}")
        list(FILTER compiled_qml INCLUDE REGEX "/\\.rcc/qmlcache/.*_(qml|js)\\.cpp$")
        if(compiled_qml)
            velto_write_batches(${target} ${target}_qml "${PROJECT_BINARY_DIR}/batches"
                "${compiled_qml}")
        endif()
    endforeach()
endfunction()
if(VELTO_UNITY_BUILD)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL velto_batch_sources)
endif()

# velto_add_qml_library(<target> URI <Velto.Module> [SOURCES ...] [QML_FILES ...] [RESOURCES ...]
#                       [LINK ...] [QML_DEPENDS <Velto.Module> ...])
# Makes a static library with the C++ and a QML module of the same name (the layers core and
# widgets, and every feature through velto_add_feature). Every QML plugin is collected in the
# global property VELTO_QML_PLUGINS so that the application and the tests import all of them from
# one generated file.
function(velto_add_qml_library target)
    cmake_parse_arguments(F "" "URI" "SOURCES;QML_FILES;RESOURCES;LINK;QML_DEPENDS" ${ARGN})
    if(NOT F_URI)
        message(FATAL_ERROR "velto_add_qml_library(${target}) needs a URI")
    endif()
    string(REPLACE "." "_" class_base "${F_URI}")
    string(REPLACE "." "/" uri_path "${F_URI}")

    add_library(${target} STATIC ${F_SOURCES})
    velto_target_options(${target})
    velto_use_pch(${target} velto_pch)
    target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Qml Qt6::Quick ${F_LINK})

    qt_add_qml_module(${target}
        URI ${F_URI}
        VERSION 1.0
        RESOURCE_PREFIX /qt/qml
        # C++ types of every module use QtQuick's value types (color, font) in their properties;
        # QML_DEPENDS names the modules whose C++ types a module's properties use, so that
        # qmllint resolves them.
        DEPENDENCIES QtQuick ${F_QML_DEPENDS}
        PLUGIN_TARGET ${target}_qml
        CLASS_NAME ${class_base}Plugin
        QML_FILES ${F_QML_FILES}
        RESOURCES ${F_RESOURCES}
        OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path}
        OUTPUT_TARGETS generated_targets
    )
    # Qt's object libraries for the module (its resources, the compiled QML's loader, the plugin's
    # initialiser) hold no class of ours: moc has nothing to do in them.
    foreach(generated IN LISTS generated_targets)
        get_target_property(type ${generated} TYPE)
        if(type STREQUAL "OBJECT_LIBRARY")
            set_target_properties(${generated} PROPERTIES AUTOMOC OFF)
        endif()
    endforeach()
    # Byte code only: the ahead-of-time C++ that qmlcachegen writes for bindings took a third of a
    # cold build's compile time, for bindings that the JIT runs about as fast.
    set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    # The compiled QML's loader has the library's own options and parses Qt's headers like its
    # sources do.
    if(TARGET ${target}_qmlcache)
        velto_use_pch(${target}_qmlcache velto_pch)
    endif()
    velto_use_pch(${target}_qml velto_plugin_pch)
    if(TARGET ${target}_qml_init)
        velto_use_pch(${target}_qml_init velto_plugin_pch)
    endif()
    # Qt 6.4's generated type registrations include headers by file name alone (QTBUG-93443), and
    # qt_add_qml_module puts the module's folder on the whole target's include path for them.
    # Only that generated file gets the header folders; the target's own code includes by path
    # from the source root.
    set(header_dirs "")
    foreach(source IN LISTS F_SOURCES)
        if(source MATCHES "\\.h$")
            get_filename_component(dir "${CMAKE_CURRENT_SOURCE_DIR}/${source}" DIRECTORY)
            list(APPEND header_dirs "${dir}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES header_dirs)
    get_target_property(include_dirs ${target} INCLUDE_DIRECTORIES)
    list(REMOVE_ITEM include_dirs ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(TARGET ${target} PROPERTY INCLUDE_DIRECTORIES ${include_dirs})
    string(TOLOWER "${target}_qmltyperegistrations.cpp" registrations)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${registrations}
        PROPERTIES INCLUDE_DIRECTORIES "${header_dirs}")

    set_property(GLOBAL APPEND PROPERTY VELTO_QML_PLUGINS ${class_base}Plugin)
    set_property(GLOBAL APPEND PROPERTY VELTO_QML_PLUGIN_TARGETS ${target}_qml)
    set_property(GLOBAL APPEND PROPERTY VELTO_CODE_LIBRARIES ${target} ${target}_qml)
endfunction()

# velto_add_feature(<target> URI <Velto.Module> [INSTALL <function> HEADER <header>]
#                   [SOURCES ...] [QML_FILES ...] [RESOURCES ...] [LINK ...])
# A feature: a QML library (above) that plugs itself into the application. Its library is
# recorded in the global property VELTO_FEATURE_LIBRARIES; INSTALL names the C++ function (with
# its namespace) that the application calls once at start-up, before the session is restored and
# the router shows its first page, and HEADER the header that declares it, by path from the
# source root. velto_add_features_library() turns these records into the list the application
# links and installs.
function(velto_add_feature target)
    cmake_parse_arguments(F "" "INSTALL;HEADER" "" ${ARGN})
    if(F_INSTALL AND NOT F_HEADER)
        message(FATAL_ERROR "velto_add_feature(${target}): INSTALL needs the HEADER declaring it")
    endif()
    velto_add_qml_library(${target} ${F_UNPARSED_ARGUMENTS})
    set_property(GLOBAL APPEND PROPERTY VELTO_FEATURE_LIBRARIES ${target})
    if(F_INSTALL)
        set_property(GLOBAL APPEND PROPERTY VELTO_FEATURE_INSTALLS ${F_INSTALL})
        set_property(GLOBAL APPEND PROPERTY VELTO_FEATURE_HEADERS ${F_HEADER})
    endif()
endfunction()

# velto_add_features_library(<target>)
# A static library that links every declared feature and defines velto::installFeatures()
# (app/install_features.h), which calls each feature's install function in the order the features
# are declared. The application and the tests that need all features link it.
function(velto_add_features_library target)
    get_property(libraries GLOBAL PROPERTY VELTO_FEATURE_LIBRARIES)
    get_property(installs GLOBAL PROPERTY VELTO_FEATURE_INSTALLS)
    get_property(headers GLOBAL PROPERTY VELTO_FEATURE_HEADERS)
    set(content "// Generated from the features' declarations (velto_add_feature).\n")
    string(APPEND content "#include \"app/install_features.h\"\n\n")
    foreach(h IN LISTS headers)
        string(APPEND content "#include \"${h}\"\n")
    endforeach()
    string(APPEND content "\nvoid velto::installFeatures()\n{\n")
    foreach(f IN LISTS installs)
        string(APPEND content "    ${f}();\n")
    endforeach()
    string(APPEND content "}\n")
    set(file ${CMAKE_BINARY_DIR}/generated/velto_features.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${content}")
    add_library(${target} STATIC ${file} ${PROJECT_SOURCE_DIR}/app/install_features.h)
    velto_target_options(${target})
    target_link_libraries(${target} PUBLIC ${libraries})
    set_property(GLOBAL APPEND PROPERTY VELTO_CODE_LIBRARIES ${target})
endfunction()

# velto_add_code_library(<target>)
# One shared library holding every static library of the application (channel, core, widgets,
# the features and their QML plugins) for the programs that are not the application: the tests,
# the demo back-end and the benchmarks. They link this once instead of each relinking the whole
# application, which made every test program about 100 MB and every change relink all of them.
# data/app.so stays one self-contained library with a single exported entry point.
# The QML plugins are in it but not imported: a program imports them with
# velto_import_qml_plugins, or only the ones it names with Q_IMPORT_QML_PLUGIN.
function(velto_add_code_library target)
    get_property(libraries GLOBAL PROPERTY VELTO_CODE_LIBRARIES)
    set(files "")
    foreach(library IN LISTS libraries)
        list(APPEND files "$<TARGET_FILE:${library}>")
    endforeach()
    set(stub ${CMAKE_BINARY_DIR}/generated/velto_code.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "// Generated: the application's code as one library.\n")
    add_library(${target} SHARED ${stub})
    add_dependencies(${target} ${libraries})
    # Every object of the static libraries, used or not: the programs that link this library call
    # into any of them. Linking the libraries again afterwards brings in what they depend on (the
    # Qt resources of each QML module, Qt, the system libraries) and adds no object twice.
    target_link_options(${target} PRIVATE
        "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
    get_property(qml_plugins GLOBAL PROPERTY VELTO_QML_PLUGIN_TARGETS)
    set(backing ${libraries})
    list(REMOVE_ITEM backing ${qml_plugins})
    target_link_libraries(${target} PRIVATE ${backing})
    # What the programs linking it compile against: the source root and the libraries the
    # application's headers use.
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC
        Qt6::Core Qt6::Gui Qt6::Network Qt6::Sql Qt6::Qml Qt6::Quick Qt6::QuickControls2
        Qt6::DBus Qt6::WebSockets QCoro6::Core QCoro6::Network nlohmann_json::nlohmann_json)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
endfunction()

# velto_code_link(<out-var> <libraries...>)
# The list with each of the application's own libraries replaced by the shared code library
# (velto_add_code_library), so that a program never has one object twice.
function(velto_code_link out)
    get_property(libraries GLOBAL PROPERTY VELTO_CODE_LIBRARIES)
    set(result "")
    set(code OFF)
    foreach(item IN LISTS ARGN)
        if(item IN_LIST libraries)
            set(code ON)
        else()
            list(APPEND result ${item})
        endif()
    endforeach()
    if(code)
        list(APPEND result velto_code)
    endif()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# velto_import_qml_plugins(<target> [CODE_LIBRARY])
# Writes a source file that imports every feature's static QML plugin and links the plugins into
# <target>. Called once for the application library and once for each QML test; with
# CODE_LIBRARY the plugins come from the shared code library (velto_add_code_library).
function(velto_import_qml_plugins target)
    cmake_parse_arguments(I "CODE_LIBRARY" "" "" ${ARGN})
    get_property(classes GLOBAL PROPERTY VELTO_QML_PLUGINS)
    get_property(plugin_targets GLOBAL PROPERTY VELTO_QML_PLUGIN_TARGETS)
    set(content "// Generated: imports the static QML plugins of every feature.\n#include <QtQml/qqmlextensionplugin.h>\n")
    foreach(c IN LISTS classes)
        string(APPEND content "Q_IMPORT_QML_PLUGIN(${c})\n")
    endforeach()
    set(file ${CMAKE_BINARY_DIR}/generated/velto_qml_plugins.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${content}")
    if(I_CODE_LIBRARY)
        # Compiled once for all the programs that link the code library, not once in each.
        if(NOT TARGET velto_qml_plugin_imports)
            add_library(velto_qml_plugin_imports OBJECT ${file})
            target_link_libraries(velto_qml_plugin_imports PRIVATE Qt6::Qml)
        endif()
        target_link_libraries(${target} PRIVATE velto_qml_plugin_imports velto_code)
    else()
        target_sources(${target} PRIVATE ${file})
        target_link_libraries(${target} PRIVATE ${plugin_targets})
    endif()
endfunction()

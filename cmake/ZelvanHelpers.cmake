# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Public headers are installed flat under include/zelvan/. The build tree gets
# the same layout under <build>/include/zelvan/, so that code inside this
# project includes them exactly as a host does: #include <zelvan/...>.
set(ZELVAN_STAGED_INCLUDE_DIR "${PROJECT_BINARY_DIR}/include")

function(zelvan_public_headers target)
    foreach(header IN LISTS ARGN)
        get_filename_component(name "${header}" NAME)
        configure_file("${header}" "${ZELVAN_STAGED_INCLUDE_DIR}/zelvan/${name}" COPYONLY)
        if(ZELVAN_INSTALL)
            install(FILES "${header}" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/zelvan"
                    COMPONENT development)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC
        "$<BUILD_INTERFACE:${ZELVAN_STAGED_INCLUDE_DIR}>"
        "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
endfunction()

# Windows shows a program's or a DLL's version, product and licence in its
# file properties: a version resource made from the project's.
function(zelvan_version_resource target description)
    if(NOT WIN32)
        return()
    endif()
    get_target_property(type ${target} TYPE)
    set(ZELVAN_RC_FILE_TYPE VFT_DLL)
    if(type STREQUAL "EXECUTABLE")
        set(ZELVAN_RC_FILE_TYPE VFT_APP)
    endif()
    set(ZELVAN_RC_DESCRIPTION "${description}")
    set(ZELVAN_RC_FILE_NAME "$<TARGET_FILE_NAME:${target}>")
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/version.rc.in" "${rc}.in" @ONLY)
    file(GENERATE OUTPUT "${rc}" INPUT "${rc}.in")
    set_source_files_properties("${rc}" PROPERTIES GENERATED TRUE)
    target_sources(${target} PRIVATE "${rc}")
endfunction()

# A Windows Debug DLL keeps its debug information in a file beside it
# (ZelvanTrackingd.dll.debug, found by its debug link), so that installing
# stripped still leaves a debugger what it needs.
function(zelvan_separate_debug_file target)
    if(NOT WIN32 OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug" OR NOT CMAKE_OBJCOPY)
        return()
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug "$<TARGET_FILE:${target}>"
                "$<TARGET_FILE:${target}>.debug"
        COMMAND "${CMAKE_OBJCOPY}" --remove-section=.gnu_debuglink
                "--add-gnu-debuglink=$<TARGET_FILE:${target}>.debug" "$<TARGET_FILE:${target}>"
        VERBATIM)
    install(FILES "$<TARGET_FILE:${target}>.debug" DESTINATION ${CMAKE_INSTALL_BINDIR}
            COMPONENT development)
endfunction()

# ZELVAN_INSTALL_RPATH and ZELVAN_PKGCONFIG_RPATH: ON, OFF, or AUTO, which is
# decided when installing: no run path where the install goes into a prefix
# whose libraries the loader finds. This is that test, as install code.
set(ZELVAN_SYSTEM_PREFIX_TEST [[CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$"]])

# Gives an installed program or library the run path RUN-PATH, as
# ZELVAN_INSTALL_RPATH says: with AUTO, the install into a system prefix
# takes it out again.
#   zelvan_install_run_path(<target> <run-path> <destination> <component>)
function(zelvan_install_run_path target runPath destination component)
    if(WIN32 OR APPLE)
        return()
    endif()
    if(ZELVAN_INSTALL_RPATH STREQUAL "AUTO")
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "${runPath}")
        install(CODE "if(${ZELVAN_SYSTEM_PREFIX_TEST})
    file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\")
endif()" COMPONENT ${component})
    elseif(ZELVAN_INSTALL_RPATH)
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "${runPath}")
    endif()
endfunction()

# Installs a file generated in two forms, FOLDER/NAME with run paths and
# FOLDER/system/NAME without, as ZELVAN_PKGCONFIG_RPATH says.
#   zelvan_install_run_path_file(<folder> <name> <destination> <component>)
function(zelvan_install_run_path_file folder name destination component)
    if(ZELVAN_PKGCONFIG_RPATH STREQUAL "AUTO")
        install(CODE "set(zelvanFrom \"${folder}\")
if(${ZELVAN_SYSTEM_PREFIX_TEST})
    set(zelvanFrom \"${folder}/system\")
endif()
file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE FILES \"\${zelvanFrom}/${name}\")"
                COMPONENT ${component})
    elseif(ZELVAN_PKGCONFIG_RPATH)
        install(FILES "${folder}/${name}" DESTINATION "${destination}" COMPONENT ${component})
    else()
        install(FILES "${folder}/system/${name}" DESTINATION "${destination}" COMPONENT ${component})
    endif()
endfunction()

# A shared library with hidden symbols, an export header <zelvan/<Target>Export.h>
# and the alias Zelvan::<exportName>.
function(zelvan_shared_library target exportName)
    add_library(${target} SHARED ${ARGN})
    add_library(Zelvan::${exportName} ALIAS ${target})
    # The public headers are C++17: hosts that use them must compile as C++17.
    target_compile_features(${target} PUBLIC cxx_std_17)
    set(description "Zelvan Tracking ${exportName} library")
    if(exportName STREQUAL "Tracking")
        set(description "Zelvan Tracking library")
    endif()
    zelvan_version_resource(${target} "${description}")
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${target}${ZELVAN_NAME_SUFFIX}
        EXPORT_NAME ${exportName}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR})
    # Windows names DLLs as Qt does: ZelvanTracking.dll, and ZelvanTrackingd.dll
    # for a debug build, which a release host must not load unknowingly since
    # standard-library types cross the boundary.
    if(WIN32)
        set_target_properties(${target} PROPERTIES PREFIX "" IMPORT_PREFIX "" DEBUG_POSTFIX d)
    endif()
    set(exportHeader "${ZELVAN_STAGED_INCLUDE_DIR}/zelvan/${target}Export.h")
    generate_export_header(${target} EXPORT_FILE_NAME "${exportHeader}")
    target_include_directories(${target} PRIVATE "${ZELVAN_STAGED_INCLUDE_DIR}/zelvan")
    if(ZELVAN_INSTALL)
        install(FILES "${exportHeader}" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/zelvan"
                COMPONENT development)
        # Packages split as Debian splits a library: the shared objects a host
        # runs with (runtime), and what it builds with (development).
        install(TARGETS ${target} EXPORT ZelvanTrackingTargets
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
                    NAMELINK_COMPONENT development
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
        # Installed libraries find each other in their own directory.
        zelvan_install_run_path(${target} "$ORIGIN" "${CMAKE_INSTALL_LIBDIR}" runtime)
        zelvan_separate_debug_file(${target})
    endif()
endfunction()

# Objects of the tracking library (the tracker's, the fillers'): compiled as
# the DLL's own, with its headers and those of the interfaces below it.
function(zelvan_tracking_objects target)
    target_compile_definitions(${target} PRIVATE ZelvanTracking_EXPORTS)
    target_include_directories(${target} PUBLIC
        "$<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>"
        "$<BUILD_INTERFACE:${ZELVAN_STAGED_INCLUDE_DIR}/zelvan>")
    # The objects call the system information functions but do not link them:
    # the library links the real ones, tests may link a fake.
    target_link_libraries(${target} PUBLIC Zelvan::Platform ${ZELVAN_QT}::Core ${ZELVAN_QT}::Gui
                          ${ZELVAN_QT}::Widgets)
endfunction()

# Tests and fuzzers link the tracking objects themselves, against a fake system
# information library: they import nothing of them from a DLL.
function(zelvan_link_tracking_objects target)
    target_link_libraries(${target} PUBLIC ZelvanTrackerObjects ZelvanFillerObjects
                          ZelvanConsentObjects)
    target_compile_definitions(${target} PUBLIC ZELVANTRACKING_STATIC_DEFINE)
endfunction()

# GoogleTest and GoogleMock as GTest::gtest, GTest::gtest_main, GTest::gmock and
# GTest::gmock_main: the installed package, or for a cross build the sources
# that Debian's libgtest-dev installs.
macro(zelvan_find_googletest)
    if(NOT TARGET GTest::gtest)
        if(CMAKE_CROSSCOMPILING)
            set(ZELVAN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
            set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
            set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
            add_subdirectory(${ZELVAN_GOOGLETEST_SOURCE} "${PROJECT_BINARY_DIR}/googletest"
                             EXCLUDE_FROM_ALL)
            foreach(library gtest gtest_main gmock gmock_main)
                if(NOT TARGET GTest::${library})
                    add_library(GTest::${library} ALIAS ${library})
                endif()
            endforeach()
        else()
            find_package(GTest CONFIG REQUIRED)
        endif()
    endif()
endmacro()

# What every test of a Windows build run under Wine needs: the fixture that
# makes the build's Wine prefix and its one Wine server, and stops the server
# after the last test (tests/CMakeLists.txt). Nothing elsewhere.
function(zelvan_wine_fixture out)
    set(${out} "" PARENT_SCOPE)
    if(ZELVAN_UNDER_WINE)
        set(${out} FIXTURES_REQUIRED wine PARENT_SCOPE)
    endif()
endfunction()

# Gives every test of the current directory that zelvan_wine_fixture's.
function(zelvan_tests_need_wine)
    if(NOT ZELVAN_UNDER_WINE)
        return()
    endif()
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        if(NOT test MATCHES "^wine_(start|stop)$")
            set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine)
        endif()
    endforeach()
endfunction()

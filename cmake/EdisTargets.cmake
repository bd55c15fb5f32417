# One library per directory of the layout. Sources are found by listing the
# directory (and its subdirectories), so a new file needs no CMake edit:
#   foo.cpp        part of the library
#   foo_test.cpp   part of the directory's test executable
#   foo_testing.h, foo_testing.cpp
#                  what the directory's tests share (fixtures, fakes): part of
#                  its test executable, never of the library; what tests of
#                  several directories share is in platform/testing
#   *.dw.yaml      data window objects, compiled in as Qt resources under :/dw/
# A directory that has no source yet gets an INTERFACE library, so that targets
# above it can already link to it.

function(edis_sources out_lib out_tests)
    cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
    file(GLOB_RECURSE all CONFIGURE_DEPENDS
        RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    set(lib "")
    set(tests "")
    foreach(f IN LISTS all)
        if(f IN_LIST ARG_EXCLUDE)
            continue()
        elseif(f MATCHES "_test\\.cpp$" OR f MATCHES "_testing\\.cpp$")
            list(APPEND tests ${f})
        else()
            list(APPEND lib ${f})
        endif()
    endforeach()
    set(${out_lib} ${lib} PARENT_SCOPE)
    set(${out_tests} ${tests} PARENT_SCOPE)
endfunction()

# Windows register their class by a static object in their own source file, and
# are opened by class name only: nothing names such an object file, so a plain
# static link would drop it. Libraries of windows are linked whole.
function(edis_link_whole target)
    foreach(lib IN LISTS ARGN)
        target_link_libraries(${target} PRIVATE ${lib})
        get_target_property(type ${lib} TYPE)
        if(type STREQUAL "STATIC_LIBRARY")
            # Every mention of the library in the target's link, also through
            # other libraries, links it whole.
            set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
        endif()
    endforeach()
endfunction()

# edis_library(NAME [SHARED] [EXCLUDE file…] [DEPS target…] [TEST_DEPS target…])
function(edis_library name)
    cmake_parse_arguments(ARG "SHARED" "" "EXCLUDE;DEPS;TEST_DEPS" ${ARGN})
    edis_sources(lib_sources test_sources EXCLUDE ${ARG_EXCLUDE})
    file(GLOB_RECURSE dw_files CONFIGURE_DEPENDS
        RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.dw.yaml)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS
        RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.h)
    set(test_headers ${headers})
    list(FILTER headers EXCLUDE REGEX "_testing\\.h$")
    list(FILTER test_headers INCLUDE REGEX "_testing\\.h$")

    if(lib_sources)
        if(ARG_SHARED)
            add_library(${name} SHARED ${lib_sources} ${headers})
        else()
            add_library(${name} STATIC ${lib_sources} ${headers})
        endif()
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        # Configuring again means files came or went: let moc look at every
        # header anew, or a new Qt object class may be left without its meta
        # code in a build folder that existed before it.
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
        if(dw_files)
            qt_add_resources(${name} "${name}_dw" PREFIX "/dw" FILES ${dw_files})
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()

    if(test_sources)
        set(test_exe ${name}_tests)
        add_executable(${test_exe} ${test_sources} ${test_headers})
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${test_exe}_autogen/timestamp)
        target_link_libraries(${test_exe} PRIVATE ${ARG_TEST_DEPS} edis_test_main)
        # Tests read the schema and seed scripts from the checkout. Not through
        # __FILE__: a compiler cache shared between checkouts writes it relative
        # to the folder it compiled in, which is not the folder tests run in.
        target_compile_definitions(${test_exe} PRIVATE EDIS_DB_DIR="${PROJECT_SOURCE_DIR}/db")
        edis_link_whole(${test_exe} ${name})
        gtest_discover_tests(${test_exe}
            WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
            DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

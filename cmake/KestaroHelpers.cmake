# SPDX-License-Identifier: MIT
# What the build makes of the supplied data (the question bank 1004c.dat and the question
# pictures in image/) lands here first. The program folder gets a copy of each file only
# where it has none: there the files are the user's (see PutMissing.cmake).
set(KESTARO_SUPPLIED_DIR ${CMAKE_BINARY_DIR}/supplied)

# A target, built every time, that puts the supplied file or folder `from` into the
# program folder at `to` wherever a file is missing there.
function(kestaro_supply target from to)
    add_custom_target(${target} ALL
        COMMAND ${CMAKE_COMMAND} -DFROM=${from} -DTO=${to} -P ${PROJECT_SOURCE_DIR}/cmake/PutMissing.cmake
        DEPENDS ${ARGN}
        VERBATIM)
endfunction()

# One static library per layer, built from every source file of its folder, so that
# several people can add files to different layers without touching the build.
function(kestaro_layer target dir)
    file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    file(GLOB _cpp CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT _cpp)
        # A layer with nothing built yet.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARGN})
        return()
    endif()
    add_library(${target} STATIC ${_src})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARGN})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Every tst_*.cpp in a test folder becomes one Qt Test executable and one CTest test,
# run on the offscreen platform.
function(kestaro_tests dir)
    file(GLOB _tests CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
    if(NOT _tests)
        return()
    endif()
    file(GLOB _helpers CONFIGURE_DEPENDS ${dir}/*.h ${dir}/helpers/*.cpp)
    foreach(_t ${_tests})
        get_filename_component(_name ${_t} NAME_WE)
        add_executable(${_name} ${_t} ${_helpers})
        target_link_libraries(${_name} PRIVATE Qt6::Test kestaro_bankbuilder ${ARGN})
        target_include_directories(${_name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${dir})
        set_target_properties(${_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        add_test(NAME ${_name} COMMAND ${_name})
        set_tests_properties(${_name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KESTARO_TEST_DATA=${CMAKE_BINARY_DIR}/testdata;KESTARO_PROGRAM_DIR=${KESTARO_PROGRAM_DIR};KESTARO_SUPPLIED_DIR=${KESTARO_SUPPLIED_DIR};KESTARO_CMAKE=${CMAKE_COMMAND}"
            TIMEOUT 300)
    endforeach()
endfunction()

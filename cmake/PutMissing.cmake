# SPDX-License-Identifier: MIT
# cmake -DFROM=... -DTO=... -P PutMissing.cmake
# Puts the supplied file FROM at TO, or every file under the supplied folder FROM at the
# same place under TO, only where TO has none: the program folder holds the user's data
# (the school's questions and pictures, the settings, the current paper), and no build
# may replace or change it. Removing a file brings the supplied one back at the next build.
if(NOT DEFINED FROM OR NOT DEFINED TO)
    message(FATAL_ERROR "PutMissing.cmake needs FROM and TO")
endif()

function(_put_missing src dst)
    if(EXISTS "${dst}" OR IS_SYMLINK "${dst}")
        return()
    endif()
    get_filename_component(_dir "${dst}" DIRECTORY)
    file(MAKE_DIRECTORY "${_dir}")
    # Copied beside and renamed, so that an interrupted build leaves no half file.
    file(COPY_FILE "${src}" "${dst}.part")
    file(RENAME "${dst}.part" "${dst}")
    message(STATUS "Supplied ${dst}")
endfunction()

if(IS_DIRECTORY "${FROM}")
    file(GLOB_RECURSE _files RELATIVE "${FROM}" "${FROM}/*")
    foreach(_f IN LISTS _files)
        _put_missing("${FROM}/${_f}" "${TO}/${_f}")
    endforeach()
else()
    _put_missing("${FROM}" "${TO}")
endif()

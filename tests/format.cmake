# Fails when a tracked C++ source file (*.cpp, *.h) is not as clang-format
# writes it with the .clang-format file at the top of the tree. The tree is
# formatted with Debian 12's clang-format 14 (scripts/setup.sh installs it);
# another version may lay some lines out differently, so clang-format-14 is
# taken first when there is one.
#
# Run as: cmake -DROOT=<top of the tree> -P format.cmake
# Skips (says "SKIP:") outside a git checkout, where no list of tracked files
# exists.
if(NOT ROOT)
    message(FATAL_ERROR "ROOT is not set")
endif()

find_program(GIT git)
if(NOT GIT OR NOT EXISTS ${ROOT}/.git)
    message("SKIP: not a git checkout, so there is no list of tracked files")
    return()
endif()
find_program(CLANG_FORMAT NAMES clang-format-14 clang-format)
if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format is not installed (scripts/setup.sh installs it)")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --version OUTPUT_VARIABLE version
                OUTPUT_STRIP_TRAILING_WHITESPACE)

execute_process(COMMAND ${GIT} -c core.quotepath=off ls-files -- "*.cpp" "*.h"
                WORKING_DIRECTORY ${ROOT}
                OUTPUT_VARIABLE listed
                RESULT_VARIABLE listed_status)
if(NOT listed_status EQUAL 0)
    message(FATAL_ERROR "git ls-files failed in ${ROOT}")
endif()
string(REPLACE "\n" ";" tracked "${listed}")
# A file deleted in the work tree but still tracked is no fault here.
set(files)
foreach(file IN LISTS tracked)
    if(NOT file STREQUAL "" AND EXISTS ${ROOT}/${file})
        list(APPEND files ${file})
    endif()
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
    message(FATAL_ERROR "no tracked source files found in ${ROOT}")
endif()

# One run over all of them; each file that would change is named in a
# "FILE:LINE:COLUMN: error: code should be clang-formatted" line.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror --style=file ${files}
                WORKING_DIRECTORY ${ROOT}
                RESULT_VARIABLE status
                OUTPUT_QUIET
                ERROR_VARIABLE complaints)
if(NOT status EQUAL 0)
    string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: (error|warning): code should be clang-formatted"
           found "${complaints}")
    set(unformatted)
    foreach(line IN LISTS found)
        string(REGEX REPLACE ":[0-9]+:[0-9]+: (error|warning): .*" "" file "${line}")
        list(APPEND unformatted ${file})
    endforeach()
    list(REMOVE_DUPLICATES unformatted)
    if(NOT unformatted)
        message(FATAL_ERROR "${CLANG_FORMAT} failed:\n${complaints}")
    endif()
    list(JOIN unformatted "\n  " shown)
    message(FATAL_ERROR
        "Not formatted as ${version} formats them (clang-format -i FILE mends them):\n  ${shown}")
endif()
message("${count} tracked source files formatted (${version})")

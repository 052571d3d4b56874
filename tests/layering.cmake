# Fails when a source file includes a folder above its own. The folders of
# src/ stand in layers; a file may include its own folder and any folder in a
# lower layer, never one in its own layer or above:
#
#   app                       the main window and the program
#   review  robot             the preview before sending ("Granska loggen");
#                             the committee's log robot, over its tool
#   committee  overview       the committee's command-line program; the
#                             overview window and the ADIF export
#   files  check  history     file commands (a new log among them); check
#   keying                    and score; the call history; the keyers
#   entry  search  rig        the entry row; find and replace; the radio;
#   header                    the new-log dialog and the profiles
#   platform                  Qt stands in for the windowing platform here
#   core                      plain C++: the log format, text, errors
#
# Run as: cmake -DSRC=<path to src> -P layering.cmake
set(layer_core 0)
set(layer_platform 1)
set(layer_entry 2)
set(layer_search 2)
set(layer_rig 2)
set(layer_check 3)
set(layer_files 3)
set(layer_history 3)
set(layer_keying 3)
set(layer_header 2)
set(layer_overview 4)
set(layer_committee 4)
set(layer_review 5)
set(layer_robot 5)
set(layer_app 6)

if(NOT SRC)
    message(FATAL_ERROR "layering: SRC is not set")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(violations "")
set(checked 0)
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(NOT DEFINED layer_${folder})
        string(APPEND violations "\n  ${source}: folder '${folder}' has no layer")
        continue()
    endif()
    file(STRINGS "${SRC}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" target "${line}")
        math(EXPR checked "${checked} + 1")
        if(target STREQUAL folder)
            continue()
        endif()
        if(NOT DEFINED layer_${target})
            string(APPEND violations "\n  ${source}: includes '${target}/', which has no layer")
        elseif(NOT layer_${target} LESS layer_${folder})
            string(APPEND violations
                   "\n  ${source}: ${folder}/ includes ${target}/, a folder in its own layer or above")
        endif()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Folder layering broken:${violations}")
endif()
list(LENGTH sources files)
message(STATUS "layering: ${files} files, ${checked} includes of project headers, none upwards")

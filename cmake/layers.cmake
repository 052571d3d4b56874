# The folders of src/ and the layers they stand in: the one list that the
# build (the top CMakeLists.txt), the tests (tests/CMakeLists.txt) and the
# layering test (tests/layering.cmake) read. A file may include its own
# folder and any folder of a lower layer, never one of its own layer or
# above:
#
#   6  app                         the main window and the program
#   5  review  robot               the preview before sending ("Granska
#                                  loggen"); the committee's log robot, over
#                                  its tool
#   4  overview  committee         the overview window and the ADIF export;
#                                  the committee's command-line program
#   3  check  files  history       check and score; file commands (a new log
#      keying                      among them); the call history; the keyers
#   2  entry  search  rig  header  the entry row; find and replace; the radio;
#                                  the new-log dialog and the profiles
#   1  platform                    Qt stands in for the windowing platform here
#   0  core                        plain C++: the log format, the test's rules,
#                                  text, errors
#
# A new folder gets a line below (and a row in the README's table, which the
# layering test compares with this list); a folder of src/ that is not here
# fails the configure.
set(KVIST_LAYERS
    core 0
    platform 1
    entry 2
    search 2
    rig 2
    header 2
    check 3
    files 3
    history 3
    keying 3
    overview 4
    committee 4
    review 5
    robot 5
    app 6
)

# The folders in `out`, lowest layer first, each layer in the list's order.
function(kvist_layered_folders out)
    set(folders "")
    foreach(layer RANGE 0 9)
        set(pairs ${KVIST_LAYERS})
        while(pairs)
            list(POP_FRONT pairs folder folderLayer)
            if(folderLayer EQUAL layer)
                list(APPEND folders ${folder})
            endif()
        endwhile()
    endforeach()
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# layer_<folder> set to each folder's layer, in the caller's scope.
macro(kvist_set_layer_variables)
    set(_kvist_pairs ${KVIST_LAYERS})
    while(_kvist_pairs)
        list(POP_FRONT _kvist_pairs _kvist_folder _kvist_layer)
        set(layer_${_kvist_folder} ${_kvist_layer})
    endwhile()
    unset(_kvist_pairs)
    unset(_kvist_folder)
    unset(_kvist_layer)
endmacro()

# Fails the configure for a folder of `parent` that is neither in the list
# nor among `others`.
function(kvist_require_listed parent)
    kvist_set_layer_variables()
    file(GLOB entries RELATIVE "${parent}" "${parent}/*")
    foreach(entry IN LISTS entries)
        if(NOT IS_DIRECTORY "${parent}/${entry}")
            continue()
        endif()
        if(NOT DEFINED layer_${entry} AND NOT entry IN_LIST ARGN)
            message(FATAL_ERROR "${parent}/${entry} is a folder of no layer: "
                                "give it a line in cmake/layers.cmake")
        endif()
    endforeach()
endfunction()

# The folders of the tests in `parent` (tests/), in `out`: one for each folder
# of the program that has tests, lowest layer first, then `others`. A folder
# without its CMakeLists.txt fails the configure rather than having its tests
# left out without a word, and so does a folder that is none of these (nor
# data or support).
function(kvist_test_folders parent out)
    kvist_require_listed("${parent}" ${ARGN} data support)
    kvist_layered_folders(folders)
    set(found "")
    foreach(dir IN LISTS folders ARGN)
        if(NOT IS_DIRECTORY "${parent}/${dir}")
            continue()
        endif()
        if(NOT EXISTS "${parent}/${dir}/CMakeLists.txt")
            message(FATAL_ERROR "tests/${dir} has no CMakeLists.txt: its tests would not run")
        endif()
        list(APPEND found ${dir})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Lays out a tests folder with one fault, `CASE`, in `WORK` and reads it
# as the configure does: it must stop with the fault named.
#   unlisted: a folder that is no folder of the program
#   missing:  a program folder's tests without their CMakeLists.txt
#
# Run as: cmake -DCASE=<case> -DWORK=<scratch folder> -P layers_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/layers.cmake)
file(REMOVE_RECURSE "${WORK}")
set(tests "${WORK}/tests")
file(WRITE "${tests}/core/CMakeLists.txt" "")
file(MAKE_DIRECTORY "${tests}/data")
if(CASE STREQUAL "unlisted")
    file(WRITE "${tests}/frobs/CMakeLists.txt" "")
elseif(CASE STREQUAL "missing")
    file(MAKE_DIRECTORY "${tests}/entry")
else()
    message(FATAL_ERROR "no case ${CASE}")
endif()
kvist_test_folders("${tests}" found blackbox)
message(STATUS "read without a fault: ${found}")

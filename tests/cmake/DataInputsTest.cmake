# Builds a small project that packs a folder the way data/CMakeLists.txt packs the sample data
# (cmake/QmDataInputs.cmake, with tar standing in for qmlib), then changes the folder between
# builds and checks what the next build packs: a removed or renamed file must leave the package,
# though no file in the folder is newer than it, and a build after no change in the folder must
# pack nothing. WORK is a scratch folder, removed first and at the end.
#   cmake -DQM_SOURCE=<project folder> -DWORK=<scratch folder> -P DataInputsTest.cmake
cmake_minimum_required(VERSION 3.25)
set(src "${WORK}/src")
set(bin "${WORK}/build")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${src}/lib/STR")
file(WRITE "${src}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(data_inputs_probe NONE)
include(\"${QM_SOURCE}/cmake/QmDataInputs.cmake\")
qm_data_inputs(inputs \"\${CMAKE_SOURCE_DIR}/lib\")
add_custom_command(OUTPUT packed.tar
  COMMAND \${CMAKE_COMMAND} -E tar cf \"\${CMAKE_BINARY_DIR}/packed.tar\" lib
  WORKING_DIRECTORY \"\${CMAKE_SOURCE_DIR}\" DEPENDS \${inputs} VERBATIM)
add_custom_target(pack ALL DEPENDS packed.tar)
")
# The files are older than any package, as files taken from a checkout or renamed can be.
foreach(file STR/000001.STR STR/000002.STR STR/000003.STR)
  file(WRITE "${src}/lib/${file}" "${file}")
  execute_process(COMMAND touch -d "2001-01-01" "${src}/lib/${file}")
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# Builds, then checks that the package lists exactly the files named.
function(build_and_expect case)
  run(${CMAKE_COMMAND} --build "${bin}")
  run(${CMAKE_COMMAND} -E tar tf "${bin}/packed.tar")
  string(REGEX MATCHALL "lib/STR/[0-9]+\\.STR" packed "${out}")
  list(SORT packed)
  set(expected ${ARGN})
  list(TRANSFORM expected PREPEND "lib/")
  if(NOT packed STREQUAL expected)
    message(FATAL_ERROR "${case}: the package holds ${packed}, the folder ${expected}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -S "${src}" -B "${bin}" -G Ninja)
build_and_expect("first build" STR/000001.STR STR/000002.STR STR/000003.STR)

# Builds, then checks that nothing was packed.
function(build_and_expect_no_packing case)
  run(${CMAKE_COMMAND} --build "${bin}")
  if(out MATCHES "packed.tar")
    message(FATAL_ERROR "${case}: the build packed again:\n${out}")
  endif()
endfunction()

build_and_expect_no_packing("no change")
file(TOUCH "${src}/CMakeLists.txt")
build_and_expect_no_packing("configured again, the folder unchanged")

file(REMOVE "${src}/lib/STR/000002.STR")
build_and_expect("a file removed" STR/000001.STR STR/000003.STR)

file(RENAME "${src}/lib/STR/000003.STR" "${src}/lib/STR/000004.STR")
build_and_expect("a file renamed" STR/000001.STR STR/000004.STR)

file(REMOVE_RECURSE "${WORK}")

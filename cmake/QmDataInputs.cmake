# qm_data_inputs(<variable> <folder>)
# Sets <variable> to what a command that packs or copies the whole of <folder> depends on: every
# file below it, and a list of their names in the build folder. The glob alone misses a file
# removed or renamed: CMake globs again and the command loses an input, but no input is newer
# than the output, so the build would keep a library that still holds the old file. The list is
# written only when it changes, so such a change makes it newer than the output and the command
# runs again, while a build that changed nothing runs nothing.
function(qm_data_inputs variable folder)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS "${folder}/*")
  file(RELATIVE_PATH name "${CMAKE_SOURCE_DIR}" "${folder}")
  string(MAKE_C_IDENTIFIER "${name}" name)
  set(list_file "${CMAKE_BINARY_DIR}/data-inputs/${name}.txt")
  list(JOIN inputs "\n" contents)
  set(old "")
  if(EXISTS "${list_file}")
    file(READ "${list_file}" old)
  endif()
  if(NOT old STREQUAL contents)
    file(WRITE "${list_file}" "${contents}")
  endif()
  set(${variable} ${inputs} "${list_file}" PARENT_SCOPE)
endfunction()

# Runs a sheet tool into a fresh folder and fails unless every file it
# writes is byte for byte the one kept in the resources folder, so that the
# packaged sample pictures are what the tool's source draws today.
#   cmake -DTOOL=... -DOUT=... -DRESOURCES=... -P CheckCurrent.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${TOOL}" --out "${OUT}" RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed (${status})")
endif()
file(GLOB written RELATIVE "${OUT}" "${OUT}/*")
list(LENGTH written count)
if(count EQUAL 0)
  message(FATAL_ERROR "${TOOL} wrote nothing")
endif()
set(stale "")
foreach(name IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${name}" "${RESOURCES}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale "${name}")
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "not what ${TOOL} draws now (run it with --out Resources): ${stale}")
endif()
message(STATUS "${count} files current")

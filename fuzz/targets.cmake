# Every folder of fuzz/ with a <name>.cpp is a target linked against the engine
# and the game code built so far.
file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
foreach(child ${children})
  get_filename_component(name ${child} NAME)
  # The development tools' targets only where the tools are built.
  if(name STREQUAL "ghost_struggle" AND NOT DEVELOPMENT_TOOLS)
    continue()
  endif()
  if(IS_DIRECTORY ${child} AND EXISTS ${child}/${name}.cpp)
    add_fuzz_target(${name} LIBS host game engine)
  endif()
endforeach()

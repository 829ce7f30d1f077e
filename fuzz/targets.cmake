# Every folder of fuzz/ with a <name>.cpp is a target linked against the engine
# and the game code built so far.
file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
set(engine_only_targets particle_file font_label)
foreach(child ${children})
  get_filename_component(name ${child} NAME)
  # The development tools' targets only where the tools are built.
  if(name STREQUAL "ghost_struggle" AND NOT DEVELOPMENT_TOOLS)
    continue()
  endif()
  if(NOT IS_DIRECTORY ${child} OR NOT EXISTS ${child}/${name}.cpp)
    continue()
  endif()
  # Targets of the engine's readers alone link the engine alone: libFuzzer
  # scans and clears every loaded module's counters after each input, and the
  # game's took most of such a target's time.
  if(name IN_LIST engine_only_targets)
    add_fuzz_target(${name} LIBS engine)
  else()
    add_fuzz_target(${name} LIBS host game engine)
  endif()
endforeach()

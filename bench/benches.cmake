# Every bench/*.cpp is one benchmark program.
file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
foreach(src ${bench_sources})
  get_filename_component(name ${src} NAME_WE)
  add_bench(${name} LIBS game engine)
endforeach()

# The road to the town runs the host against the development game server,
# which is built with the test kit.
# So does the road from the waiting scene into the battle.
foreach(road TownRoad BattleStart)
  if(BUILD_TESTING)
    target_link_libraries(${road} PRIVATE host_battle game_server_core)
    target_compile_definitions(${road} PRIVATE GAME_SERVER_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/tools/game_server/samples")
  else()
    set_target_properties(${road} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endforeach()

# The frames shown in the host's window, through SDL's renderer and as rasterised.
if(TARGET host)
  target_link_libraries(FrameRasterise PRIVATE host)
  if(SDL2_FOUND)
    target_compile_definitions(FrameRasterise PRIVATE HOST_WINDOW_SDL=1)
  endif()
endif()

# The answer reader's trial against simdjson's tokeniser, where it is installed.
find_package(simdjson QUIET)
if(simdjson_FOUND)
  target_link_libraries(EnvelopeBuild PRIVATE simdjson::simdjson)
  target_compile_definitions(EnvelopeBuild PRIVATE BENCH_SIMDJSON=1)
endif()

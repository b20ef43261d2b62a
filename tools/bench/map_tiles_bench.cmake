# The map tiles of a hostile tile server (run by hand: build/bin/map_tiles_bench).
add_executable(map_tiles_bench map_tiles_bench.cpp)
velto_target_options(map_tiles_bench)
velto_code_link(map_tiles_bench_link velto_chat)
target_link_libraries(map_tiles_bench PRIVATE ${map_tiles_bench_link} velto_screen_bench)

# The game room's relayed frames (run by hand: build/bin/game_room_bench): a frame of game state
# relayed from one player's page through its bridge, room session and a loopback room server to
# the other player's page.
add_executable(game_room_bench game_room_bench.cpp)
velto_target_options(game_room_bench)
velto_code_link(game_room_bench_link velto_games)
target_link_libraries(game_room_bench PRIVATE ${game_room_bench_link} velto_fake_backend
    Qt6::WebSockets benchmark::benchmark)

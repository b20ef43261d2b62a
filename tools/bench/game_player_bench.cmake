# The game player's first frame (run by hand under Xvfb with QSG_RHI_BACKEND=opengl:
# build/bin/game_player_bench): an installed game opened to the first frame that shows it.
add_executable(game_player_bench game_player_bench.cpp)
velto_target_options(game_player_bench)
velto_code_link(game_player_bench_link velto_games)
target_link_libraries(game_player_bench PRIVATE ${game_player_bench_link} velto_screen_bench
    velto_fake_backend)
velto_import_qml_plugins(game_player_bench CODE_LIBRARY)

# Game bundles (run by hand: build/bin/games_bench): extracting a 60 MiB bundle of 2,000 entries
# and the SHA-256 of the bundle file.
add_executable(games_bench games_bench.cpp)
velto_target_options(games_bench)
velto_code_link(games_bench_link velto_games)
target_link_libraries(games_bench PRIVATE ${games_bench_link} ZLIB::ZLIB benchmark::benchmark)

# The desk characters' benchmark (run by hand: build/bin/avatar_bench): one avatar painted, the
# whole reception scene painted in software, controller ticks and a long sentence's lip track.
add_executable(avatar_bench avatar_bench.cpp)
velto_target_options(avatar_bench)
velto_code_link(avatar_bench_link velto_assistant)
target_link_libraries(avatar_bench PRIVATE ${avatar_bench_link} benchmark::benchmark)

# The assistant desk's benchmark (run by hand: build/bin/desk_bench): the speech probe while a
# clip plays, a 1 MB inline clip decoded and cached, and 2,000 answer events folded into the desk.
add_executable(desk_bench desk_bench.cpp)
velto_target_options(desk_bench)
velto_code_link(desk_bench_link velto_assistant)
target_link_libraries(desk_bench PRIVATE ${desk_bench_link} benchmark::benchmark)

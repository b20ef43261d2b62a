# The live odometer over a 20,000-fix trip and one pin image (run by hand: build/bin/geo_bench).
add_executable(geo_bench geo_bench.cpp)
velto_target_options(geo_bench)
velto_code_link(geo_bench_link velto_maps velto_mobility)
target_link_libraries(geo_bench PRIVATE ${geo_bench_link} benchmark::benchmark)

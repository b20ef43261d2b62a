# The photo studio's benchmark (run by hand: build/bin/studio_bench): a 12-megapixel photo decoded
# at the working cap, adjusted at full size, 30 layers rendered at 4096 px, the memory of 1000
# history steps and a nine-photo collage at 4096 px.
add_executable(studio_bench studio_bench.cpp)
velto_target_options(studio_bench)
velto_code_link(studio_bench_link velto_studio)
target_link_libraries(studio_bench PRIVATE ${studio_bench_link} benchmark::benchmark)

# The share intake's benchmark (run by hand: build/bin/share_bench): the targets offered for a
# share of 1,000 files, and the inbox's waiting shares read from 200 folders.
add_executable(share_bench share_bench.cpp)
velto_target_options(share_bench)
velto_code_link(share_bench_link velto_share)
target_link_libraries(share_bench PRIVATE ${share_bench_link} benchmark::benchmark)

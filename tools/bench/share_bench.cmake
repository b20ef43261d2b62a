# The share intake's benchmark (run by hand: build/bin/share_bench): the targets offered for a
# share of 1,000 files, the inbox's waiting shares read from 200 folders, and the peak memory a
# 200 MB file adds on its way to storage (against the fake back-end in a process of its own).
add_executable(share_bench share_bench.cpp)
velto_target_options(share_bench)
velto_code_link(share_bench_link velto_share)
target_link_libraries(share_bench PRIVATE ${share_bench_link} velto_fake_backend
    benchmark::benchmark)

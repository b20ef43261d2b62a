# The meeting recorder's benchmarks (run by hand: build/bin/recorder_bench).
add_executable(recorder_bench recorder_bench.cpp)
velto_target_options(recorder_bench)
target_link_libraries(recorder_bench PRIVATE velto_recorder benchmark::benchmark
    nlohmann_json::nlohmann_json QCoro6::Core)

# The offline clock-in queue's benchmarks (run by hand: build/bin/absensi_bench).
add_executable(absensi_bench absensi_bench.cpp)
velto_target_options(absensi_bench)
target_link_libraries(absensi_bench PRIVATE velto_absensi velto_fake_backend benchmark::benchmark
    nlohmann_json::nlohmann_json QCoro6::Core)

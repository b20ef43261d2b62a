# The trip recorder's stores and the live trip screen (run by hand: build/bin/mobility_bench).
add_executable(mobility_bench mobility_bench.cpp)
velto_target_options(mobility_bench)
target_link_libraries(mobility_bench PRIVATE velto_mobility velto_fake_backend
    benchmark::benchmark nlohmann_json::nlohmann_json QCoro6::Core)

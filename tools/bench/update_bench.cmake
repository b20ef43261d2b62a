# The usage tracker's cost per navigation and the updater's check of a 200 MB installer (run by
# hand: build/bin/update_bench).
add_executable(update_bench update_bench.cpp)
velto_target_options(update_bench)
target_link_libraries(update_bench PRIVATE velto_code benchmark::benchmark
    nlohmann_json::nlohmann_json QCoro6::Core Qt6::Gui)

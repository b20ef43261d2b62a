# The mobility hub on screen (run by hand: build/bin/mobility_hub_bench): its six loads answered
# with 2,000 trips and 500 claims, to the first frame after them; and the rows made for them.
add_executable(mobility_hub_bench mobility_hub_bench.cpp)
velto_target_options(mobility_hub_bench)
velto_code_link(mobility_hub_bench_link velto_mobility)
target_link_libraries(mobility_hub_bench PRIVATE ${mobility_hub_bench_link}
    velto_fake_backend velto_screen_bench benchmark::benchmark)
velto_import_qml_plugins(mobility_hub_bench CODE_LIBRARY)

# The insights lists drawn from 5,000 rows (run by hand: build/bin/insights_bench): the compliance
# list and the tender list from their answer to the next frame on screen, the tender tiles made
# after a filter change, and a week's attendance bars.
add_executable(insights_bench insights_bench.cpp)
velto_target_options(insights_bench)
velto_code_link(insights_bench_link velto_insights)
target_link_libraries(insights_bench PRIVATE ${insights_bench_link}
    velto_screen_bench benchmark::benchmark)
velto_import_qml_plugins(insights_bench CODE_LIBRARY)

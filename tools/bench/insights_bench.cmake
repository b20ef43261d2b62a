# The insights screens (run by hand: build/bin/insights_bench): the compliance list and the tender
# list of 5,000 rows from their answer to the next frame on screen, the tender tiles made at once,
# a week's attendance bars, the compliance calendar's month and a project's week dashboard from
# their answer to the frame, over a fake back-end.
add_executable(insights_bench insights_bench.cpp)
velto_target_options(insights_bench)
velto_code_link(insights_bench_link velto_insights)
target_link_libraries(insights_bench PRIVATE ${insights_bench_link}
    velto_fake_backend velto_screen_bench benchmark::benchmark)
velto_import_qml_plugins(insights_bench CODE_LIBRARY)

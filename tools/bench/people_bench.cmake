# The people directory and the organisation structure (run by hand: build/bin/people_bench): a
# directory of 5,000 people decoded, filtered per keystroke and drawn, and 3,000 positions laid
# out, drawn and panned.
add_executable(people_bench people_bench.cpp)
velto_target_options(people_bench)
velto_code_link(people_bench_link velto_org)
target_link_libraries(people_bench PRIVATE ${people_bench_link} velto_screen_bench velto_fake_backend)
velto_import_qml_plugins(people_bench CODE_LIBRARY)

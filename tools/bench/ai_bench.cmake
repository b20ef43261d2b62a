# The AI workspace benchmark (run by hand: build/bin/ai_bench): a long streamed answer parsed and
# folded, a long answer split into blocks, the first frame of a long stored thread and the memory
# through hostile answers, which load the workspace's QML, so the program links the shared code
# library with the QML plugins (and the fake back-end the hostile answers stream from).
add_executable(ai_bench ai_bench.cpp)
velto_target_options(ai_bench)
velto_code_link(ai_bench_link velto_ai)
target_link_libraries(ai_bench PRIVATE ${ai_bench_link} velto_screen_bench velto_fake_backend
    benchmark::benchmark)
velto_import_qml_plugins(ai_bench CODE_LIBRARY)
# Its run as a test (the smoke run of tools/bench/CMakeLists.txt) takes the hostile families at a
# small answer, once: the measured sizes are for the runs by hand.
set(smoke_env_ai_bench AI_BENCH_SMOKE=1)

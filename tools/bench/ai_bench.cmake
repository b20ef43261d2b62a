# The AI workspace benchmark (run by hand: build/bin/ai_bench): a long streamed answer parsed and
# folded, and a long answer split into blocks.
add_executable(ai_bench ai_bench.cpp)
velto_target_options(ai_bench)
velto_code_link(ai_bench_link velto_ai)
target_link_libraries(ai_bench PRIVATE ${ai_bench_link} benchmark::benchmark)

# The conversation history benchmarks (run by hand: build/bin/conversation_bench).
add_executable(conversation_bench conversation_bench.cpp)
velto_target_options(conversation_bench)
velto_code_link(conversation_bench_link velto_chat)
target_link_libraries(conversation_bench PRIVATE ${conversation_bench_link} benchmark::benchmark)

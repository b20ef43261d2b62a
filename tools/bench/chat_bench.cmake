# The chat benchmarks (run by hand: build/bin/chat_bench).
add_executable(chat_bench chat_bench.cpp)
velto_target_options(chat_bench)
target_link_libraries(chat_bench PRIVATE velto_chat benchmark::benchmark Qt6::Gui)

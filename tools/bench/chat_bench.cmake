# The chat benchmarks (run by hand: build/bin/chat_bench). The first-frame benchmark loads the
# chat list's QML, so the program links the shared code library with the QML plugins.
add_executable(chat_bench chat_bench.cpp)
velto_target_options(chat_bench)
velto_code_link(chat_bench_link velto_chat)
target_link_libraries(chat_bench PRIVATE ${chat_bench_link} velto_screen_bench)
velto_import_qml_plugins(chat_bench CODE_LIBRARY)

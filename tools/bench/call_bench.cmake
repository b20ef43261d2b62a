# The call figures (run by hand: build/bin/call_bench): two sessions call each other on this
# machine through the fake back-end.
add_executable(call_bench call_bench.cpp)
velto_target_options(call_bench)
velto_code_link(call_bench_link velto_chat)
target_link_libraries(call_bench PRIVATE ${call_bench_link} velto_fake_backend
                                         nlohmann_json::nlohmann_json QCoro6::Core)

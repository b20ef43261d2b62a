# The mail assistant's benchmarks (run by hand: build/bin/mail_bench): cleaning a megabyte of
# deeply quoted mail, and taking one more page of 30 into an inbox that already holds 10,000.
add_executable(mail_bench mail_bench.cpp)
velto_target_options(mail_bench)
target_link_libraries(mail_bench PRIVATE velto_mail benchmark::benchmark
    nlohmann_json::nlohmann_json)

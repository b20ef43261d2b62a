# The ID card's exports and scanning (run by hand: build/bin/idcard_bench): the PNG of both faces,
# the print PDF, and a 1280x720 camera frame holding a card's QR read for codes.
add_executable(idcard_bench idcard_bench.cpp)
velto_target_options(idcard_bench)
velto_code_link(idcard_bench_link velto_idcard)
target_link_libraries(idcard_bench PRIVATE ${idcard_bench_link} benchmark::benchmark)

# The document scanner's figures (run by hand: build/bin/scan_bench): the corners of a
# 12-megapixel photo, one page rendered at 2200 px, a 20-page searchable PDF, and the longest
# stall of the window's thread while 10 pages render.
add_executable(scan_bench scan_bench.cpp)
velto_target_options(scan_bench)
velto_code_link(scan_bench_link velto_scanner)
target_link_libraries(scan_bench PRIVATE ${scan_bench_link} benchmark::benchmark)
velto_use_pch(scan_bench velto_pch)

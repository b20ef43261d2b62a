# The asset scanner's decoding (run by hand: build/bin/asset_scan_bench): the scan window of a
# 1280x720 camera frame, and a 4000x3000 JPEG picture read and decoded.
add_executable(asset_scan_bench asset_scan_bench.cpp)
velto_target_options(asset_scan_bench)
velto_code_link(asset_scan_bench_link velto_center_assets)
target_link_libraries(asset_scan_bench PRIVATE ${asset_scan_bench_link} ZXing::ZXing
                                               benchmark::benchmark)

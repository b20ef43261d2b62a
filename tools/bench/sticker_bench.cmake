# The sticker archive import's figure (run by hand: build/bin/sticker_bench): a 300-sticker
# archive read, its pictures' headers checked, digested and written out; a 12-megapixel photo
# made into a sticker.
add_executable(sticker_bench sticker_bench.cpp)
velto_target_options(sticker_bench)
velto_code_link(sticker_bench_link velto_chat)
pkg_check_modules(VELTO_STICKER_BENCH_ARCHIVE REQUIRED IMPORTED_TARGET libarchive)
target_link_libraries(sticker_bench PRIVATE ${sticker_bench_link} benchmark::benchmark
    PkgConfig::VELTO_STICKER_BENCH_ARCHIVE)
velto_use_pch(sticker_bench velto_pch)

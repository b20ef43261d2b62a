# The letters' heavy paths (run by hand: build/bin/letters_bench): the SHA-256 of a 50 MB PDF with
# the memory it adds, a 50 MB attachment upload with the peak memory it adds, the first page of a
# 200-page PDF, a page at 300 dpi, a 5,000-letter list to its frame, a letter's QR code read from a
# camera frame, and a stamp's preview to its frame.
find_package(Qt6 REQUIRED COMPONENTS Pdf)
add_executable(letters_bench letters_bench.cpp)
velto_target_options(letters_bench)
velto_code_link(letters_bench_link velto_center_letters)
target_link_libraries(letters_bench PRIVATE ${letters_bench_link} velto_fake_backend
                                            velto_screen_bench Qt6::Pdf ZXing::ZXing)
velto_import_qml_plugins(letters_bench CODE_LIBRARY)

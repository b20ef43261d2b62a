# The PDF tools' benchmarks (run by hand: QT_QPA_PLATFORM=offscreen build/bin/pdf_bench).
add_executable(pdf_bench pdf_bench.cpp)
velto_target_options(pdf_bench)
find_package(Qt6 REQUIRED COMPONENTS Gui Pdf)
# The code library, whole: it holds the page-tree part that composing a PDF loads.
target_link_libraries(pdf_bench PRIVATE velto_code benchmark::benchmark
    nlohmann_json::nlohmann_json Qt6::Gui Qt6::Pdf)

# The PDF engine's thread (run by hand: QT_QPA_PLATFORM=offscreen build/bin/pdf_engine_bench): a
# 50-page find with the window loop's longest gap, and a page's text for the annotator.
add_executable(pdf_engine_bench pdf_engine_bench.cpp)
velto_target_options(pdf_engine_bench)
find_package(Qt6 REQUIRED COMPONENTS Gui Pdf)
target_link_libraries(pdf_engine_bench PRIVATE velto_pdf_tools velto_editor benchmark::benchmark
    nlohmann_json::nlohmann_json Qt6::Gui Qt6::Pdf)

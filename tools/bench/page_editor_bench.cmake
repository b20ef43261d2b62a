# The page editor's benchmark (run by hand: QT_QPA_PLATFORM=offscreen build/bin/page_editor_bench):
# the grid of a 500-page PDF, a block drop, the block move and a page with 500 marks painted. It
# loads the editor's QML, so the program links the shared code library with the QML plugins.
add_executable(page_editor_bench page_editor_bench.cpp)
velto_target_options(page_editor_bench)
velto_code_link(page_editor_bench_link velto_page_editor)
target_link_libraries(page_editor_bench PRIVATE ${page_editor_bench_link} velto_screen_bench)
velto_import_qml_plugins(page_editor_bench CODE_LIBRARY)

# The recruitment benchmark (run by hand: build/bin/careers_bench): the candidates' pipeline with
# 5,000 applicants, from the answer to its first frame on screen, and the largest poster PNG. It loads the pipeline's QML, so
# the program links the shared code library with the QML plugins.
add_executable(careers_bench careers_bench.cpp)
velto_target_options(careers_bench)
velto_code_link(careers_bench_link velto_careers)
target_link_libraries(careers_bench PRIVATE ${careers_bench_link} velto_fake_backend
    velto_screen_bench)
velto_import_qml_plugins(careers_bench CODE_LIBRARY)

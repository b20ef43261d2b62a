# The assessment runner's heavy paths (run by hand: build/bin/asm_bench): the runner's first frame
# with a 200-question attempt handed over, 10,000 answer changes through the save queue, and a
# frame of the question list's 200 cells.
add_executable(asm_bench asm_bench.cpp)
velto_target_options(asm_bench)
velto_code_link(asm_bench_link velto_assessment)
target_link_libraries(asm_bench PRIVATE ${asm_bench_link} velto_fake_backend velto_screen_bench)
velto_import_qml_plugins(asm_bench CODE_LIBRARY)

# The HR screens' heavy paths (run by hand: build/bin/hris_bench): the first page of a 5,000-person
# directory from its answer to its cards, a 12-megapixel receipt shrunk to 2200 px, and the memory
# that ten 8 MB receipts add while they are uploaded.
add_executable(hris_bench hris_bench.cpp)
velto_target_options(hris_bench)
velto_code_link(hris_bench_link velto_center_hris)
target_link_libraries(hris_bench PRIVATE ${hris_bench_link} velto_fake_backend velto_screen_bench)
velto_import_qml_plugins(hris_bench CODE_LIBRARY)
target_compile_definitions(hris_bench PRIVATE VELTO_DEMO_BACKEND="$<TARGET_FILE:velto-demo-backend>")
add_dependencies(hris_bench velto-demo-backend)

# The projects' board and locations rules (run by hand: build/bin/projects_bench): a board of
# 1,000 tasks in 10 columns filtered, drawn and moved, the cards of a page of locations, and the
# memory a 50 MB document adds while it is uploaded.
add_executable(projects_bench projects_bench.cpp)
velto_target_options(projects_bench)
velto_code_link(projects_bench_link velto_center_operational)
target_link_libraries(projects_bench PRIVATE ${projects_bench_link}
    velto_screen_bench benchmark::benchmark)
velto_import_qml_plugins(projects_bench CODE_LIBRARY)
target_compile_definitions(projects_bench PRIVATE
    VELTO_DEMO_BACKEND="$<TARGET_FILE:velto-demo-backend>")
add_dependencies(projects_bench velto-demo-backend)

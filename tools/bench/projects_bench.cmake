# The projects' board and locations rules (run by hand: build/bin/projects_bench): a board of
# 1,000 tasks in 10 columns filtered and moved, and the cards of a page of locations.
add_executable(projects_bench projects_bench.cpp)
velto_target_options(projects_bench)
velto_code_link(projects_bench_link velto_center_operational)
target_link_libraries(projects_bench PRIVATE ${projects_bench_link} benchmark::benchmark)

# The activity readers and live statistics (run by hand: build/bin/activity_bench): a GPX and a
# TCX file of 100,000 points, a FIT file of 100,000 records, one fix through LiveStats.add and
# the recovery of a recording of three hours; a route of 20,000 points on its tile and the story
# share picture.
add_executable(activity_bench activity_bench.cpp)
velto_target_options(activity_bench)
velto_code_link(activity_bench_link velto_activity)
target_link_libraries(activity_bench PRIVATE ${activity_bench_link} benchmark::benchmark)

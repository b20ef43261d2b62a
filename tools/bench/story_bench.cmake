# The stories' benchmark (run by hand: build/bin/story_bench): a full-size story background, an
# angled three-stop gradient, parsed and painted into a 1080 x 1920 frame in software.
add_executable(story_bench story_bench.cpp)
velto_target_options(story_bench)
velto_code_link(story_bench_link velto_chat)
target_link_libraries(story_bench PRIVATE ${story_bench_link} benchmark::benchmark)

# The story composer's pinch (run by hand: build/bin/story_composer_bench): one step of a
# two-finger pinch on a photo story's caption to the frame that shows it.
add_executable(story_composer_bench story_composer_bench.cpp)
velto_target_options(story_composer_bench)
velto_code_link(story_composer_bench_link velto_chat)
target_link_libraries(story_composer_bench PRIVATE ${story_composer_bench_link} velto_screen_bench
    velto_fake_backend)
velto_import_qml_plugins(story_composer_bench CODE_LIBRARY)

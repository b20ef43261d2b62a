# The community's heavy paths (run by hand: build/bin/social_bench): a feed holding 2,000 posts
# from the answer to its first frame, 10,000 live "post-stats" events applied to it, and a seek
# through the media relay from the ranged request to the first byte of the answer.
add_executable(social_bench social_bench.cpp)
velto_target_options(social_bench)
velto_code_link(social_bench_link velto_social)
target_link_libraries(social_bench PRIVATE ${social_bench_link} velto_screen_bench
    velto_fake_backend)
velto_import_qml_plugins(social_bench CODE_LIBRARY)

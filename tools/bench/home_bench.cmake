# The home benchmark (run by hand: build/bin/home_bench): a large home summary to Home's next
# frame, one move of the banner carousel's pager (CPU time and frames) and the frames Home draws
# between two moves, against the fake back-end for the sign-in and the banners.
add_executable(home_bench home_bench.cpp)
velto_target_options(home_bench)
velto_code_link(home_bench_link velto_home)
target_link_libraries(home_bench PRIVATE ${home_bench_link} velto_screen_bench velto_fake_backend)
velto_import_qml_plugins(home_bench CODE_LIBRARY)

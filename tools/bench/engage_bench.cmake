# The engagement screens' heavy paths (run by hand: build/bin/engage_bench): 2,000 kudos from their
# answer to the wall's cards, 100 badge icons drawn from SVG at 56 px, one confetti frame, and
# the wall's first frame with 2,000 kudos, a month of 1,000 events on the calendar's grid, the
# leaderboard's first frame with 5,000 places and a 64-player bracket laid out.
add_executable(engage_bench engage_bench.cpp)
velto_target_options(engage_bench)
velto_code_link(engage_bench_link velto_engagement)
target_link_libraries(engage_bench PRIVATE ${engage_bench_link} velto_fake_backend velto_screen_bench)
velto_import_qml_plugins(engage_bench CODE_LIBRARY)

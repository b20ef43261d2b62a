# The business trip list drawn from 5,000 trips (run by hand: build/bin/travel_bench): the trip
# cards from their answer to the next frame on screen, and the cards' texts made for all of them.
add_executable(travel_bench travel_bench.cpp)
velto_target_options(travel_bench)
velto_code_link(travel_bench_link velto_travel)
target_link_libraries(travel_bench PRIVATE ${travel_bench_link}
    velto_screen_bench benchmark::benchmark)
velto_import_qml_plugins(travel_bench CODE_LIBRARY)

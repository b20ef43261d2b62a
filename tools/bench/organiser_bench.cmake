# The organiser's benchmarks (run by hand: build/bin/organiser_bench): loading 5,000 stored notes
# and 2,000 reminders, one scheduler run over 2,000 reminders, and the month grid of 500 events.
add_executable(organiser_bench organiser_bench.cpp)
velto_target_options(organiser_bench)
target_link_libraries(organiser_bench PRIVATE velto_notes velto_reminders velto_calendar
    velto_fake_backend benchmark::benchmark nlohmann_json::nlohmann_json QCoro6::Core Qt6::Gui)
velto_use_pch(organiser_bench velto_pch)

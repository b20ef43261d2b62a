# The sport tracker's home on screen (run by hand: build/bin/activity_frame_bench): the "Saya"
# tab's first frame after an answer of 1,000 own activities with their routes. It loads the
# tab's QML, so the program links the shared code library with the QML plugins.
add_executable(activity_frame_bench activity_frame_bench.cpp)
velto_target_options(activity_frame_bench)
velto_code_link(activity_frame_bench_link velto_activity)
target_link_libraries(activity_frame_bench PRIVATE ${activity_frame_bench_link}
    velto_fake_backend velto_screen_bench)
velto_import_qml_plugins(activity_frame_bench CODE_LIBRARY)

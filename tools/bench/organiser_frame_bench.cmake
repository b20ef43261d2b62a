# The organiser's screens on screen (run by hand: build/bin/organiser_frame_bench): a frame of the
# month grid with 500 events, the notes screen's first frame over 5,000 notes (in a window of its
# own and inside one window) and a scroll frame of its columns, and one keystroke restyled in a
# 50,000-character note body. It loads the screens' QML, so the program links the shared code
# library with the QML plugins.
add_executable(organiser_frame_bench organiser_frame_bench.cpp)
velto_target_options(organiser_frame_bench)
velto_code_link(organiser_frame_bench_link velto_calendar velto_notes)
target_link_libraries(organiser_frame_bench PRIVATE ${organiser_frame_bench_link}
    velto_fake_backend velto_screen_bench)
velto_import_qml_plugins(organiser_frame_bench CODE_LIBRARY)

# The storage benchmark (run by hand: build/bin/drive_bench): a 5,000-file listing to its frame,
# the summary and tags of 2,000,000 characters, the memory of a 200 MB upload and the first page
# of a 200-page PDF.
find_package(Qt6 REQUIRED COMPONENTS Pdf)
add_executable(drive_bench drive_bench.cpp)
velto_target_options(drive_bench)
velto_code_link(drive_bench_link velto_drive)
target_link_libraries(drive_bench PRIVATE ${drive_bench_link} velto_fake_backend velto_screen_bench
    Qt6::Pdf)
velto_import_qml_plugins(drive_bench CODE_LIBRARY)

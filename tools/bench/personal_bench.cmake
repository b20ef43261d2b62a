# The personal-data benchmarks (run by hand: build/bin/personal_bench): HR's people tab with
# 5,000 employees to its first frame, and the memory a 25 MB document upload and download and a
# 50 MB payroll export add. The first-frame benchmark loads the HR console's QML, so the program
# links the shared code library with the QML plugins.
add_executable(personal_bench personal_bench.cpp)
velto_target_options(personal_bench)
velto_code_link(personal_bench_link velto_personal)
target_link_libraries(personal_bench PRIVATE ${personal_bench_link} velto_fake_backend
    velto_screen_bench)
velto_import_qml_plugins(personal_bench CODE_LIBRARY)

# The superadmin console's flags tab (run by hand: build/bin/superadmin_bench): the first frame
# after 2,000 flags arrive, and a frame after one search keystroke.
add_executable(superadmin_bench superadmin_bench.cpp)
velto_target_options(superadmin_bench)
velto_code_link(superadmin_bench_link velto_superadmin)
target_link_libraries(superadmin_bench PRIVATE ${superadmin_bench_link} velto_fake_backend
    velto_screen_bench)
velto_import_qml_plugins(superadmin_bench CODE_LIBRARY)

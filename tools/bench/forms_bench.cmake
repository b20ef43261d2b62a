# The forms screens' heavy paths (run by hand: build/bin/forms_bench): the fill screen's and the
# builder canvas's first frame with a 300-question form, one whole-body save serialised, and the
# responses summary's first frame over 10,000 responses; the first frames also in a window and
# engine kept for the run (InWindow), as the program opens a screen.
add_executable(forms_bench forms_bench.cpp)
velto_target_options(forms_bench)
velto_code_link(forms_bench_link velto_forms)
target_link_libraries(forms_bench PRIVATE ${forms_bench_link} velto_fake_backend velto_screen_bench)
velto_import_qml_plugins(forms_bench CODE_LIBRARY)

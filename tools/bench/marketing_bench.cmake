# The leads pipeline (run by hand: build/bin/marketing_bench): a board of 2,000 lead cards in six
# columns, from the pipeline's answer to its next frame on screen; a WhatsApp log page of 30
# appended to 10,000 rows.
add_executable(marketing_bench marketing_bench.cpp)
velto_target_options(marketing_bench)
velto_code_link(marketing_bench_link velto_center_marketing velto_center_wa)
target_link_libraries(marketing_bench PRIVATE ${marketing_bench_link} velto_fake_backend
    velto_screen_bench)
velto_import_qml_plugins(marketing_bench CODE_LIBRARY)

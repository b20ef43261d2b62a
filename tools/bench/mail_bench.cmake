# The mail assistant's benchmarks (run by hand: build/bin/mail_bench): cleaning a megabyte of
# deeply quoted mail, taking one more page of 30 into an inbox that already holds 10,000, and the
# inbox screen's first frame after that page. The screen benchmark loads the inbox's QML, so the
# program links the shared code library with the QML plugins.
add_executable(mail_bench mail_bench.cpp)
velto_target_options(mail_bench)
velto_code_link(mail_bench_link velto_mail)
target_link_libraries(mail_bench PRIVATE ${mail_bench_link} velto_screen_bench velto_fake_backend
    nlohmann_json::nlohmann_json)
velto_import_qml_plugins(mail_bench CODE_LIBRARY)

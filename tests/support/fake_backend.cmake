# The fake back-end's server as a library of its own: the tests and the demo back-end share it.
# Included from tests/support, or from tools when the tests are not built.
add_library(velto_fake_backend STATIC
    ${CMAKE_CURRENT_LIST_DIR}/fake_backend.cpp ${CMAKE_CURRENT_LIST_DIR}/fake_backend.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_calls.cpp ${CMAKE_CURRENT_LIST_DIR}/fake_calls.h
    ${CMAKE_CURRENT_LIST_DIR}/http_wire.cpp ${CMAKE_CURRENT_LIST_DIR}/http_wire.h)
velto_target_options(velto_fake_backend)
velto_use_pch(velto_fake_backend velto_pch)
target_link_libraries(velto_fake_backend PUBLIC
    velto_code Qt6::Core Qt6::Network Qt6::WebSockets
    PRIVATE nlohmann_json::nlohmann_json)

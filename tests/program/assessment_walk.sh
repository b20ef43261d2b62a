# The way both assessment walks reach the assessment hub once signed in: a wide window through
# Home's "Semua fitur" and the apps grid, a narrow one through Ctrl+K's search (the grid's entry
# is not reachable there). Needs x_session.sh's helpers and the walk's own `shown`.
open_assessment_hub() {
    poll 15 requested GET /me/features || fail "the feature set was not loaded"
    if [ -z "${VELTO_SCREEN_SIZE:-}" ]; then
        local attempt
        for attempt in 1 2 3; do
            find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }
            wheel_into_window "Semua fitur" || fail "\"Semua fitur\" did not come into the window"
            click_element "Semua fitur"
            poll 10 shown /apps && break
        done
        shown /apps || fail "the apps grid did not open"
        wheel_into_window "Asesmen Kearsipan" --last ||
            fail "\"Asesmen Kearsipan\" is not in the apps grid"
        click_element_until "Asesmen Kearsipan" GET /assessment/hub --last ||
            fail "\"Asesmen Kearsipan\" did not open the hub"
        return
    fi
    settle 2
    find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }
    open_search_screen
    "$xtool" type "asesmen kearsipan"
    poll 15 requested GET /search || fail "the typed query did not reach the back-end"
    settle 2
    shot asm-search
    # The feature is the first result: the arrow selects it and Enter opens it.
    "$xtool" key Down
    settle 1
    "$xtool" key Return
    poll 15 requested GET /assessment/hub || fail "the search did not open the hub"
}

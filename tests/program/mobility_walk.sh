# The way the mobility walks reach the hub once signed in: Home's "Semua fitur", the apps grid's
# "Mobilisasi", and the hub's first load. Needs x_session.sh's helpers.
open_mobility_hub() {
    poll 15 requested GET /me/features || fail "the feature set was not loaded"
    settle 2
    find_element "Lewati" >/dev/null && { "$xtool" key Escape; settle 1; }
    open_apps_grid_from_home
    settle 1
    wheel_into_window "Mobilisasi" --last || fail "\"Mobilisasi\" is not in the apps grid"
    click_element_until "Mobilisasi" GET /mobility/overview --last ||
        fail "\"Mobilisasi\" did not open the hub"
}

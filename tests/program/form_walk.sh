# The way the form walks reach a form being filled once the program is started: sign-in, the
# first tour closed, Ctrl+K "Formulir" and the canteen survey open on its first, required
# question. Needs x_session.sh's helpers.
form_question="Apakah Anda makan siang di kantin minggu ini?"
open_survey_being_filled() {
    sign_in_with_code
    poll 15 requested GET /me/features || fail "the feature set was not loaded"
    close_first_tour
    settle 2
    open_by_search "Formulir"
    poll 20 requested GET /forms/inbox || fail "the search did not open the forms home"
    click_element_until "Survei Kantin Kantor 2026" GET /forms/fill/survei-kantin-2026 ||
        fail "the survey did not open"
    wait_for_element "$form_question wajib" ||
        fail "the required question's title is not read with \"wajib\""
}

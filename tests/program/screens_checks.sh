# Shared by the screen walks (sourced after x_session.sh): what the program's and the demo's logs
# may not say while a screen is shown, and the record of what a walk found.
#
# A QML message in the program's log fails the screen it appeared on: every message the rules of
# tests/support/qml_errors.txt name as QML's, its allowed lines left out, as at every walk's end.
# Each is reported with the message, which names the file and the line.
qml_rule_files || fail "the QML fault rules $qml_rules are missing"
# Requests the demo does not serve that are not a screen's fault, with the reason for each.
screens_allowed_unserved=(
    # The program reports its own QML errors here; the error itself is what fails the screen.
    'POST /telemetry/errors'
)

screens_failures=()

# Records a failure of the screen being walked ($1: what failed); the walk goes on, so that one
# run lists every fault it meets.
screens_fail() {
    screens_failures+=("$1")
    printf '%s FAIL %s\n' "$(date +%T)" "$1" >>"$work/steps.log"
    printf 'FAIL %s\n' "$1" >&2
}

# How many lines a log has now: the mark from which the next check reads.
screens_mark() { wc -l <"$1" | tr -d ' '; }

# The QML faults of the program's log after line $1, the allowed lines left out.
screens_new_qml_errors() {
    tail -n +"$(($1 + 1))" "$work/program.log" | qml_fault_lines
}

# The demo's unserved requests after line $1, the allowed ones left out.
screens_new_unserved() {
    local from=$1 pattern
    local -a args=()
    for pattern in "${screens_allowed_unserved[@]}"; do args+=(-e "^unserved $pattern"); done
    tail -n +"$((from + 1))" "$work/demo.log" | grep '^unserved ' | grep -v -E "${args[@]}" |
        sort -u || true
}

# Checks both logs after the marks $2 (program) and $3 (demo) for the step named $1.
screens_check_logs() {
    local step=$1 line
    while IFS= read -r line; do
        [ -n "$line" ] && screens_fail "$step: QML error: $line"
    done < <(screens_new_qml_errors "$2")
    while IFS= read -r line; do
        [ -n "$line" ] && screens_fail "$step: the demo did not serve \"${line#unserved }\""
    done < <(screens_new_unserved "$3")
    return 0
}

# Ends the walk: every failure with the logs, or success.
screens_finish() {
    if [ "${#screens_failures[@]}" -gt 0 ]; then
        {
            echo "$test_name: ${#screens_failures[@]} failures:"
            printf '  %s\n' "${screens_failures[@]}"
        } >&2
        [ -n "${shots:-}" ] && printf '%s\n' "${screens_failures[@]}" >"$shots/failures.txt"
        fail "${#screens_failures[@]} failures (listed above)"
    fi
    return 0
}

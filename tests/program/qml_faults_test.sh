#!/usr/bin/env bash
# The walks' check of the program's log, without a program: any QML message in the log (or among
# the errors the program reported to the demo), of a kind named before or not, fails a walk that
# passed its own steps, naming the message with its file and line, each fault once; an allowed
# line, a C++ category's line and a walk with a clean log pass.
set -euo pipefail
test_name="qml faults test"
here=$(dirname "$0")
. "$here/x_session.sh"

fault="qrc:/qt/qml/Velto/Features/Activity/ActivityDetail.qml:40:9: TypeError: Property 'popup' of object KitMenu_QMLTYPE_3(0x55d0c101) is not a function"
bound="qrc:/qt/qml/Velto/Insights/CostsSheet.qml: Cannot instantiate bound component outside its creation context"
cat >"$work/program.log" <<LOG
velto.startup: first frame
default: $fault
qml: peringatan: daftar kosong
velto.drive: TypeError: not a QML message
default: ${fault/0x55d0c101/0x7f00aa01}
default: qrc:/qt/qml/Velto/Widgets/KitCard.qml:12:5: QML Item: Binding loop detected for property "width"
default: $bound
default: QQuickItem: Cannot set activeFocusOnTab to false once item is the active focus item.
default: qrc:/qt/qml/Velto/Widgets/Avatar.qml:20:5: QML Image: Error transferring http://127.0.0.1:4000/a/u1 - server replied: Not Found
LOG
printf 'GET /me\ntelemetry build /games: QQmlError: TypeError: joinLocation is not a function (qrc:/qt/qml/Velto/Features/Games/GameRoom.qml:88:13)\n' >"$work/demo.log"

expected="  default: ${fault/0x55d0c101/0x...}  [2 times]
  qml: peringatan: daftar kosong
  default: qrc:/qt/qml/Velto/Widgets/KitCard.qml:12:5: QML Item: Binding loop detected for property \"width\"
  default: $bound
  default: QQuickItem: Cannot set activeFocusOnTab to false once item is the active focus item.
  telemetry build /games: QQmlError: TypeError: joinLocation is not a function (qrc:/qt/qml/Velto/Features/Games/GameRoom.qml:88:13)"
found=$(qml_faults)
if [ "$found" != "$expected" ]; then
    echo "$test_name: the faults found were"
    printf '%s\n' "$found"
    exit 1
fi
# This test's own end reads the same logs.
: >"$work/program.log"
: >"$work/demo.log"

# A walk that passes its steps: with the fault in its log it fails and names it; with a clean log
# it passes.
walk() {
    bash -c 'test_name="a walk"; . "$1/x_session.sh"; printf "%s\n" "$2" >"$work/program.log"' \
        walk "$here" "$1"
}
status=0
output=$(walk "default: $fault" 2>&1) || status=$?
[ "$status" -eq 1 ] || { echo "$test_name: a walk with a fault ended with $status"; exit 1; }
case $output in
*"a walk: QML errors in the program's log:"*"ActivityDetail.qml:40:9: TypeError: Property 'popup'"*) ;;
*) echo "$test_name: the walk's failure did not name the fault:"; printf '%s\n' "$output"; exit 1 ;;
esac
status=0
output=$(walk "default: $bound" 2>&1) || status=$?
[ "$status" -eq 1 ] || { echo "$test_name: a walk with the costs sheet's message ended with $status"; exit 1; }
walk "velto.drive: TypeError: not a QML message" >/dev/null 2>&1 ||
    { echo "$test_name: a clean walk failed"; exit 1; }
echo "$test_name: passed"

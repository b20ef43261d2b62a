import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Office.Requests
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its parts reach the page's objects by id.
// qmllint disable unqualified

// Files one request of a kind: the form laid out from the server's request meta, checked when
// sent; closed carries true once the request reached the server.
Item {
    id: root

    required property var route
    // Opened by the requests screen, which closes the page; on its own route the router does.
    property bool embedded: false
    // Where toasts go, so that the one shown as the page closes stays visible.
    property var toastHost: null
    readonly property string kind: root.route.args?.kind ?? "cuti"

    signal closed(bool sent)

    function close(sent: bool) {
        root.closed(sent);
        if (!root.embedded && !VeltoOneAppState.router.pop())
            VeltoOneAppState.router.go("/work");
    }

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Pengajuan baru"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: formPage

            // The page's own ways out (its back arrow, Escape in a field): at once when nothing
            // typed would be lost, else after "Buang".
            function leave() {
                guard.tryLeave(() => filing.discard());
            }

            color: VeltoColors.paper
            focus: true
            Keys.onEscapePressed: formPage.leave()

            // Every way out asks while something typed would be lost: the back arrow, Escape,
            // Alt+Left, the mouse's back button and the sidebar.
            LeaveGuard {
                id: guard

                objectName: "formLeaveGuard"
                active: filing.dirty
                question: leaveDialog
                onAsked: leaveDialog.open()
            }
            RequestFormState {
                id: filing

                objectName: "requestForm"
                // The last text shown here; the outcome of a send is shown again by the window
                // when this page closes with it, so that it does not leave with the page.
                property string lastToast
                property bool lastToastBad

                onToast: (message, bad) => {
                    filing.lastToast = message;
                    filing.lastToastBad = bad;
                    (root.toastHost ?? toasts).show(message, bad, "", null);
                }
                onFinished: sent => {
                    if (sent && !root.toastHost && filing.lastToast.length > 0)
                        VeltoOneAppState.showToast(filing.lastToast, filing.lastToastBad);
                    root.close(sent);
                }
                Component.onCompleted: filing.open(root.kind)
            }
            BigAppBar {
                id: bar

                objectName: "formBar"
                width: parent.width
                title: filing.title
                canGoBack: true
                onBack: formPage.leave()
            }
            SkeletonList {
                visible: filing.phase === "loading"
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Theme.spaceL
                rowCount: 3
            }
            CenterErrorView {
                visible: filing.phase === "failed"
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Theme.spaceL
                failure: filing.failure
                canRetry: true
                onRetry: filing.reload()
            }
            Flickable {
                id: scroller

                visible: filing.phase === "ready"
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: sendBar.top
                contentHeight: fields.implicitHeight + 2 * Theme.spaceL
                clip: true
                ScrollBar.vertical: ScrollBar {
                }

                RequestFormFields {
                    id: fields

                    x: (scroller.width - width) / 2
                    y: Theme.spaceL
                    width: Math.min(scroller.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
                    form: filing
                    onPickDates: {
                        const picker = filing.datePicker();
                        if (picker.single) {
                            startPicker.firstDay = picker.first;
                            startPicker.lastDay = picker.last;
                            startPicker.openOn(picker.start);
                            return;
                        }
                        rangePicker.firstDay = picker.first;
                        rangePicker.lastDay = picker.last;
                        rangePicker.title = picker.help;
                        rangePicker.openOn(picker.start, picker.end);
                    }
                    onPickTime: start => {
                        timePicker.forStart = start;
                        timePicker.openAt(filing.timeFor(start));
                    }
                    onPickPeriod: first => {
                        monthPicker.first = first;
                        monthPicker.title = first ? "Periode awal" : "Periode akhir";
                        monthPicker.openOn(filing.periodFor(first));
                    }
                    onAddFiles: sources.open()
                }
            }
            Rectangle {
                id: sendBar

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: filing.phase === "ready"
                height: visible ? send.implicitHeight + 2 * Theme.spaceL : 0
                color: VeltoColors.paper

                AccentButton {
                    id: send

                    objectName: "sendRequest"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
                    text: filing.sending ? "Mengirim…" : "Kirim pengajuan"
                    glyph: Theme.iconSend
                    busy: filing.sending
                    enabled: !filing.sending
                    onClicked: {
                        send.forceActiveFocus();
                        filing.submit();
                    }
                }
            }
            DatePickerDialog {
                id: startPicker

                objectName: "startPicker"
                title: "Pilih tanggal"
                onPicked: day => filing.setDates(day, "")
            }
            DateRangePickerDialog {
                id: rangePicker

                objectName: "rangePicker"
                onPicked: (start, end) => filing.setDates(start, end)
            }
            TimePickerDialog {
                id: timePicker

                property bool forStart: true

                onPicked: (hour, minute) => filing.setTime(timePicker.forStart, hour, minute)
            }
            MonthPickerDialog {
                id: monthPicker

                property bool first: true

                onPicked: key => filing.setPeriod(monthPicker.first, key)
            }
            AttachmentSourceSheet {
                id: sources

                parent: Overlay.overlay
                title: filing.form["attachment"]?.sheetTitle ?? "Tambah lampiran" // qmllint disable
                onFinished: value => {
                    if (value !== undefined)
                        filing.addFrom(value);
                }
            }
            ConfirmDialog {
                id: leaveDialog

                objectName: "leaveDialog"
                title: "Buang pengajuan?"
                message: "Isian dan lampiran yang belum dikirim akan hilang."
                cancelLabel: "Lanjut mengisi"
                confirmLabel: "Buang"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        guard.proceed();
                    else
                        guard.cancel();
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}

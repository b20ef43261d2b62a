import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// Not continuing with one or several candidates: an internal reason and whether they get the
// polite e-mail. Every opening starts empty with the e-mail on.
VeltoSheet {
    id: root

    property int count: 1

    signal confirmed(string reason, bool notify)

    function openFor(count: int) {
        root.count = count;
        reason.text = "";
        notify.checked = true;
        root.open();
    }

    parent: Overlay.overlay
    title: CareersUi.rejectTitle(root.count)

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceM

        ChipChoice {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            options: CareersUi.rejectReasons()
            onSelected: value => reason.text = value
        }
        KitScrollingTextArea {
            id: reason

            objectName: "rejectReason"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            label: "Alasan (catatan internal)"
            lines: 1
            maxLines: 3
        }
        KitSwitch {
            id: notify

            Layout.fillWidth: true
            text: "Kirim email \u201cTidak dilanjutkan\u201d"
            subtitle: "Templat sopan dari Pengaturan Careers"
            checked: true
        }
        KitButton {
            objectName: "rejectConfirm"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            text: "Tidak dilanjutkan"
            fill: VeltoColors.bad
            ink: CareersUi.onFill(VeltoColors.bad)
            onClicked: {
                const text = reason.text.trim();
                const send = notify.checked;
                root.close();
                root.confirmed(text, send);
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' map members.
// qmllint disable

// The approval of a trip: the leader's with an optional note, or finance's with the budget it
// approves (the requester's estimate proposed) and an optional note.
VeltoSheet {
    id: root

    required property TripDetailScreenState detail
    property var look: ({})

    // Opens the sheet for the stage the trip stands at.
    function ask() {
        root.look = root.detail.approvalSheet();
        budget.text = root.look.budget;
        notes.text = "";
        root.open();
    }

    objectName: "tripApprovalSheet"
    parent: Overlay.overlay
    title: root.look.title ?? ""
    onFinished: value => {
        if (value === true)
            root.detail.approve(budget.text, notes.text);
    }

    ColumnLayout {
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            text: root.look.line ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        KitTextField {
            id: budget

            objectName: "approvedBudget"
            visible: root.look.finance === true
            Layout.fillWidth: true
            label: "Anggaran disetujui (Rp)"
            inputMethodHints: Qt.ImhDigitsOnly
            color: VeltoColors.text
            validator: RegularExpressionValidator {
                regularExpression: /[0-9]*/
            }
        }
        Label {
            visible: root.look.finance === true
            Layout.fillWidth: true
            text: root.look.estimate ?? ""
            textFormat: Text.PlainText
            font: Theme.captionRegular
            color: VeltoColors.muted
        }
        KitTextArea {
            id: notes

            objectName: "approvalNotes"
            Layout.fillWidth: true
            Layout.maximumHeight: 3 * font.pixelSize * 1.6 + topPadding + bottomPadding
            label: "Catatan (opsional)"
            wrapMode: TextEdit.Wrap
            color: VeltoColors.text
        }
        KitButton {
            objectName: "approveButton"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL
            text: "Setujui"
            glyph: "check"
            fill: CenterUi.tone("accent")
            ink: Theme.textOnAccent
            onClicked: root.closeWith(true)
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// One field of a data card: its label and status chip, the value (masked with its reveal), and
// the lines of an open change, a rejection or, for HR, where the value came from.
Control {
    id: root

    // A field row map: {key, label, status, masked, display, versionId, pendingLine, rejectedLine,
    // sourceLine, last}.
    property var field: ({})
    // HR reveals by the stored version; the employee by the field's key.
    property bool hr: false
    property bool tappable: !root.hr

    signal tapped

    padding: Theme.spaceL
    Accessible.role: root.tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: root.field.label ?? ""

    background: Item {
        TapHandler {
            enabled: root.tappable
            onTapped: root.tapped()
        }
        Rectangle {
            visible: !root.field.last
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: VeltoColors.lineSoft
        }
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: root.field.label ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            StatusPill {
                chip: PersonalLook.fieldChip(root.field.status ?? "empty")
            }
        }
        MaskedValue {
            visible: root.field.masked === true && (!root.hr || (root.field.versionId ?? "").length > 0)
            display: root.field.display ?? ""
            fieldKey: root.hr ? "" : (root.field.key ?? "")
            versionId: root.hr ? (root.field.versionId ?? "") : ""
            textFont: Theme.listTitle
        }
        Label {
            Layout.fillWidth: true
            visible: !(root.field.masked === true && (!root.hr || (root.field.versionId ?? "").length > 0))
            text: (root.field.display ?? "").length > 0 ? root.field.display : "—"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.listTitle
            color: (root.field.display ?? "").length > 0 ? VeltoColors.text : VeltoColors.faint
        }
        Label {
            Layout.fillWidth: true
            visible: !root.hr && (root.field.pendingLine ?? "").length > 0
            text: root.field.pendingLine ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.warn
        }
        Label {
            Layout.fillWidth: true
            visible: !root.hr && (root.field.rejectedLine ?? "").length > 0
            text: root.field.rejectedLine ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.bad
        }
        Label {
            Layout.fillWidth: true
            visible: root.hr && (root.field.sourceLine ?? "").length > 0
            text: root.field.sourceLine ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
    }
}

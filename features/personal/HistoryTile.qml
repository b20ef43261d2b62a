import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout and dialog-button attached types, Qt enums and
// easing groups, nor deferred contents.
// qmllint disable

// One version in the history timeline: a dot in the status's colour on a line, the title with the
// status chip, the change, the detail line and the reason.
Item {
    id: root

    // A map of a history entry.
    property var entry: ({})
    property bool showField: true
    default property alias trailing: trailingSlot.data
    // Whether the action put under the tile shows.
    property bool actionShown: true
    readonly property string tone: PersonalLook.historyTone(root.entry.status ?? "")
    readonly property bool hasChange: (root.entry.previous ?? "").length > 0 || (root.entry.display ?? "").length > 0

    implicitHeight: body.implicitHeight + Theme.spaceL

    Rectangle {
        x: 6
        y: Theme.spaceXs
        width: 10
        height: 10
        radius: 5
        color: root.tone === "ok" ? VeltoColors.ok : root.tone === "warn" ? VeltoColors.warn : root.tone === "bad" ? VeltoColors.bad : root.tone === "faint" ? VeltoColors.faint : VeltoColors.info
    }
    Rectangle {
        x: 10
        y: Theme.spaceXs + 12
        width: 2
        height: root.height - y
        color: VeltoColors.lineSoft
    }
    ColumnLayout {
        id: body

        x: 22 + Theme.spaceS
        width: root.width - x
        spacing: Theme.spaceXxs

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: root.showField ? (root.entry.label ?? "") : PersonalLook.formatDate(root.entry.createdAt ?? "", true)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleSmall
                color: VeltoColors.text
            }
            StatusPill {
                chip: PersonalLook.requestChip(root.entry.status ?? "")
            }
        }
        Flow {
            Layout.fillWidth: true
            visible: root.hasChange
            spacing: 0

            Label {
                visible: (root.entry.previous ?? "").length > 0
                text: root.entry.previous ?? ""
                textFormat: Text.PlainText
                font.family: Theme.bodyMedium.family
                font.pixelSize: Theme.bodyMedium.pixelSize
                font.strikeout: true
                color: VeltoColors.muted
            }
            Label {
                visible: (root.entry.previous ?? "").length > 0
                text: "  →  "
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.muted
            }
            Label {
                text: (root.entry.display ?? "").length > 0 ? root.entry.display : "(dikosongkan)"
                textFormat: Text.PlainText
                font.family: Theme.bodyMedium.family
                font.pixelSize: Theme.bodyMedium.pixelSize
                font.weight: Font.DemiBold
                color: VeltoColors.text
            }
        }
        Label {
            Layout.fillWidth: true
            text: PersonalLook.historyDetail(root.entry, root.showField)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Label {
            Layout.fillWidth: true
            visible: (root.entry.reason ?? "").length > 0
            text: "Alasan: " + (root.entry.reason ?? "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: root.entry.status === "rejected" ? VeltoColors.bad : VeltoColors.muted
        }
        Item {
            id: trailingSlot

            objectName: "historyAction"
            Layout.fillWidth: true
            implicitHeight: childrenRect.height
            // Hidden, it takes no room: a hidden action inside it would still count in its
            // children's bounds.
            visible: root.actionShown && children.length > 0
        }
    }
}

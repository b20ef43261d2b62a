pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// One changed field of a request: old and new side by side (stacked at 420 or narrower), masked
// values revealable by their stored version, and the item's warnings.
Control {
    id: root

    // {label, before, after, beforeVersionId, versionId, sensitive, warnings, last}
    property var item: ({})
    readonly property bool wide: root.width > 420

    padding: Theme.spaceL

    background: Item {
        Rectangle {
            visible: !root.item.last
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: VeltoColors.lineSoft
        }
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceXs

        Label {
            Layout.fillWidth: true
            text: root.item.label ?? ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        GridLayout {
            Layout.fillWidth: true
            columns: root.wide ? 3 : 1
            columnSpacing: Theme.spaceS
            rowSpacing: 6

            ReviewValue {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                caption: "Lama"
                text: root.item.before ?? ""
                versionId: root.item.beforeVersionId ?? ""
                sensitive: root.item.sensitive === true
                old: true
            }
            KitIcon {
                visible: root.wide
                glyph: "arrow_forward"
                size: 18
                tone: VeltoColors.muted
            }
            ReviewValue {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                caption: "Baru"
                text: root.item.after ?? ""
                versionId: root.item.versionId ?? ""
                sensitive: root.item.sensitive === true
                old: false
            }
        }
        Repeater {
            model: root.item.warnings ?? []

            RowLayout {
                id: warning

                required property string modelData

                Layout.fillWidth: true
                spacing: Theme.spaceXs

                KitIcon {
                    glyph: Theme.iconWarning
                    size: 16
                    tone: VeltoColors.warn
                }
                Label {
                    Layout.fillWidth: true
                    text: warning.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.warn
                }
            }
        }
    }
}

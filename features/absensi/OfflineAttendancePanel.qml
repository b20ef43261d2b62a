pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// The user's clock-ins made without a network: the state of the queue, "Kirim sekarang", the six
// newest entries and how the queue works. Takes no space while the user has none.
SoftCard {
    id: root

    // The signed-in user's subject id, or "".
    property string sub

    readonly property color tone: VeltoColors[panel.tone]

    visible: panel.shown
    innerPadding: Theme.spaceM

    OfflineAttendancePanelState {
        id: panel

        objectName: "panelState"
        sub: root.sub
    }
    Component.onCompleted: panel.start()

    ColumnLayout {
        width: root.availableWidth
        spacing: Theme.spaceS

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: line.implicitHeight + 2 * Theme.spaceSM
            radius: Theme.radiusNote
            color: VeltoColors.tint(root.tone, 0.12)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: panel.title + ". " + panel.subtitle

            RowLayout {
                id: line

                x: Theme.spaceSM
                y: Theme.spaceSM
                width: parent.width - 2 * Theme.spaceSM
                spacing: Theme.spaceSM

                Rectangle {
                    Layout.preferredWidth: 34
                    Layout.preferredHeight: 34
                    radius: width / 2
                    color: root.tone

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: panel.glyph
                        size: 18
                        tone: Theme.textOnDark
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        objectName: "panelTitle"
                        Layout.fillWidth: true
                        text: panel.title
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                    }
                    Label {
                        Layout.fillWidth: true
                        text: panel.subtitle
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                        wrapMode: Text.Wrap
                    }
                }
                TextLinkButton {
                    objectName: "sendNow"
                    visible: panel.canSend
                    text: "Kirim sekarang"
                    onClicked: panel.sendNow()
                }
            }
        }
        ProgressBar {
            Layout.fillWidth: true
            visible: panel.syncing
            indeterminate: true
            Material.accent: VeltoColors.info
        }
        Repeater {
            model: panel.rows

            delegate: OfflineEntryRow {
                required property var modelData

                Layout.fillWidth: true
                row: modelData
                onRemove: id => panel.dismiss(id)
            }
        }
        Label {
            Layout.fillWidth: true
            text: "Disimpan terenkripsi di perangkat dan dikirim otomatis saat ada sinyal (maks. 72 jam). Waktu dihitung dari jam server yang tersinkron, bukan jam ponsel."
            textFormat: Text.PlainText
            font: Theme.captionRegular
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
    }
}

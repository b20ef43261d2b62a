pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// One exception in full: the day's times and remark, the exception card, the photos, and the
// decision for a reviewer who may make it.
VeltoSheet {
    id: root

    // ReviewTabState.detail()
    property var record: ({})

    signal decide(int index, string decision)

    objectName: "reviewSheet"
    parent: Overlay.overlay

    Flickable {
        width: root.width
        height: Math.min(content.implicitHeight + Theme.spaceXl, (root.parent ? root.parent.height : 800) * 0.85)
        implicitHeight: height
        contentHeight: content.implicitHeight + Theme.spaceXl
        clip: true

        ColumnLayout {
            id: content

            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            spacing: Theme.spaceM

            Label {
                Layout.fillWidth: true
                text: root.record.name ?? ""
                textFormat: Text.PlainText
                font: Theme.titleLarge
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                text: root.record.dateLine ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                text: root.record.timesLine ?? ""
                textFormat: Text.PlainText
                font: Theme.titleMedium
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                visible: (root.record.remark ?? "").length > 0
                text: root.record.remark ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            ExceptionDetailCard {
                Layout.fillWidth: true
                card: root.record.card ?? ({
                        "title": "",
                        "status": "",
                        "tone": "warn",
                        "rows": []
                    })
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceSM

                AbsPhoto {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 240
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    label: "Foto masuk"
                    source: root.record.photoIn ?? ""
                }
                AbsPhoto {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 240
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    label: "Foto pulang"
                    source: root.record.photoOut ?? ""
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: root.record.canReview === true
                spacing: Theme.spaceSM

                KitButton {
                    objectName: "sheetReject"
                    Layout.fillWidth: true
                    glyph: Theme.iconClose
                    ink: VeltoColors.bad
                    text: "Tolak"
                    onClicked: {
                        const index = root.record.index;
                        root.close();
                        root.decide(index, "reject");
                    }
                }
                AccentButton {
                    objectName: "sheetApprove"
                    Layout.fillWidth: true
                    glyph: Theme.iconCheck
                    text: "Setujui"
                    onClicked: {
                        const index = root.record.index;
                        root.close();
                        root.decide(index, "approve");
                    }
                }
            }
            Label {
                objectName: "ownNote"
                Layout.fillWidth: true
                visible: root.record.ownNote === true
                text: "Pengecualian milik Anda sendiri ditinjau atasan/HR lain."
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }
}

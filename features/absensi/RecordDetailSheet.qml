pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// One day of the history in full: the date and status, the clock times, the note, the
// exception and the two photos.
VeltoSheet {
    id: root

    // {date, label, tone, inTime, outTime, remark, hasCard, card, attachment, photoIn, photoOut}
    property var record: ({})

    signal openAttachment(var target)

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
            spacing: Theme.spaceL

            RowLayout {
                Layout.fillWidth: true

                Label {
                    objectName: "sheetDate"
                    Layout.fillWidth: true
                    text: root.record.date ?? ""
                    textFormat: Text.PlainText
                    font: Theme.titleMedium
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
                Badge2 {
                    objectName: "sheetStatus"
                    text: root.record.label ?? ""
                    tone: VeltoColors[root.record.tone ?? "ok"]
                }
            }
            RowLayout {
                Layout.fillWidth: true

                KeyValue {
                    Layout.fillWidth: true
                    label: "Masuk"
                    value: root.record.inTime ?? ""
                }
                KeyValue {
                    Layout.fillWidth: true
                    label: "Pulang"
                    value: root.record.outTime ?? ""
                }
            }
            KeyValue {
                objectName: "sheetRemark"
                Layout.fillWidth: true
                visible: (root.record.remark ?? "").length > 0
                label: "Keterangan"
                value: root.record.remark ?? ""
            }
            ExceptionDetailCard {
                objectName: "sheetException"
                Layout.fillWidth: true
                visible: root.record.hasCard === true
                card: root.record.hasCard === true ? root.record.card : ({
                        "title": "",
                        "status": "",
                        "tone": "warn",
                        "rows": []
                    })
                onOpenAttachment: root.openAttachment(root.record.attachment)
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
        }
    }
}

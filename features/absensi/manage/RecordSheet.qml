pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// One attendance record in full, with "Hapus" (for those allowed) and "Koreksi".
VeltoSheet {
    id: root

    // AttendanceTabState.detail()
    property var record: ({})

    signal correct(var record)
    signal remove(var record)

    objectName: "recordSheet"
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

            RowLayout {
                Layout.fillWidth: true

                Label {
                    objectName: "recordName"
                    Layout.fillWidth: true
                    text: root.record.name ?? ""
                    textFormat: Text.PlainText
                    font: Theme.titleLarge
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
                Badge2 {
                    objectName: "recordStatus"
                    text: root.record.label ?? ""
                    tone: VeltoColors[root.record.tone ?? "ok"]
                }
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
                objectName: "recordTimes"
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
                visible: root.record.hasCard === true
                card: root.record.hasCard === true ? root.record.card : ({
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
                spacing: Theme.spaceSM

                KitButton {
                    objectName: "recordDelete"
                    Layout.fillWidth: true
                    visible: root.record.canDelete === true
                    glyph: "delete"
                    ink: VeltoColors.bad
                    text: "Hapus"
                    onClicked: {
                        const record = root.record;
                        root.close();
                        root.remove(record);
                    }
                }
                AccentButton {
                    objectName: "recordCorrect"
                    Layout.fillWidth: true
                    glyph: "edit_calendar"
                    text: "Koreksi"
                    onClicked: {
                        const record = root.record;
                        root.close();
                        root.correct(record);
                    }
                }
            }
        }
    }
}

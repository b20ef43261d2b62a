pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// The export of the user's own attendance: the period sheet (presets or a calendar range), then
// the download, then the "File siap" sheet with "Bagikan" and "Buka".
Item {
    id: root

    required property AbsensiFiles files

    // Asks for a period, then downloads it.
    function start() {
        rangeSheet.presets = root.files.rangePresets();
        rangeSheet.open();
    }

    VeltoSheet {
        id: rangeSheet

        property var presets: []

        objectName: "rangeSheet"
        parent: Overlay.overlay
        title: "Export kehadiran ke Excel"
        onFinished: value => {
            if (value !== undefined && value !== null)
                root.files.exportSelf(value.from, value.to);
        }

        ColumnLayout {
            width: rangeSheet.width
            spacing: Theme.spaceM

            Flow {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                spacing: Theme.spaceS

                Repeater {
                    model: rangeSheet.presets

                    delegate: KitChip {
                        required property var modelData

                        objectName: "preset"
                        text: modelData.label
                        onClicked: rangeSheet.closeWith({
                            "from": modelData.from,
                            "to": modelData.to
                        })
                    }
                }
            }
            KitButton {
                objectName: "customRange"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                glyph: "date_range"
                text: "Pilih tanggal sendiri"
                onClicked: rangeDialog.openWith(rangeSheet.title)
            }
        }
    }
    DateRangeDialog {
        id: rangeDialog

        parent: Overlay.overlay
        lastDay: root.files.today()
        onChosen: (from, to) => {
            if (rangeSheet.opened)
                rangeSheet.closeWith({
                    "from": from,
                    "to": to
                });
        }
        onCancelled: {
            if (rangeSheet.opened)
                rangeSheet.closeWith(null);
        }
    }
    // The Qt 6.4 linter does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        target: root.files

        function onReadyChanged() {
            if (root.files.readyFile.length > 0)
                readySheet.open();
        }
    }
    // qmllint enable
    VeltoSheet {
        id: readySheet

        objectName: "readySheet"
        parent: Overlay.overlay
        onFinished: root.files.dismissReady()

        ColumnLayout {
            width: readySheet.width
            spacing: Theme.spaceL

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                spacing: Theme.spaceM

                Rectangle {
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                    radius: Theme.radiusControl
                    color: VeltoColors.okSoft

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: Theme.iconSheet
                        tone: VeltoColors.ok
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        text: "File siap"
                        textFormat: Text.PlainText
                        font: Theme.titleMedium
                        color: VeltoColors.text
                    }
                    Label {
                        objectName: "readyFileName"
                        Layout.fillWidth: true
                        text: root.files.readyFile
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                        elide: Text.ElideRight
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                spacing: Theme.spaceSM

                KitButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    glyph: Theme.iconShare
                    text: "Bagikan"
                    onClicked: root.files.shareReady()
                }
                AccentButton {
                    objectName: "readyOpen"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    glyph: Theme.iconOpenExternal
                    text: "Buka"
                    onClicked: root.files.openReady()
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter does not resolve the members of the rows' maps.
// qmllint disable

// A vehicle's fill-up log: the latest fill-ups, each deletable by whoever recorded it, and the
// action that records a new one.
ColumnLayout {
    id: root

    // The form state's rows: [{id, full, title, subtitle, mine}].
    property var rows: []

    signal record
    signal remove(string id)

    spacing: Theme.spaceS

    SectionTitle {
        Layout.fillWidth: true
        title: "Catatan isi BBM"
        actionLabel: "Catat"
        onAction: root.record()
    }
    Label {
        Layout.fillWidth: true
        text: "Isi penuh dua kali berturut-turut dengan odometer → efisiensi nyata dipakai otomatis (setelah ≥2 interval)."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.captionRegular
        color: VeltoColors.muted
    }
    Repeater {
        model: root.rows

        delegate: RowLayout {
            id: fillRow

            required property var modelData

            Layout.fillWidth: true
            spacing: Theme.spaceM

            KitIcon {
                glyph: "local_gas_station"
                // The outlined pump stands for a partial fill.
                opacity: fillRow.modelData.full ? 1 : 0.45
                tone: VeltoColors.ink3
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: fillRow.modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: fillRow.modelData.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
            }
            IconToolButton {
                visible: fillRow.modelData.mine === true
                glyph: "delete"
                tooltip: "Hapus catatan"
                onClicked: root.remove(fillRow.modelData.id)
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The number the letter has, or the one the next letter of its type would get.
HeroCard {
    id: root

    required property var number

    RowLayout {
        width: parent.width

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Label {
                text: root.number.caption
                textFormat: Text.PlainText
                font: Theme.groupLabel
                color: Theme.textOnDarkMuted
            }
            BusyIndicator {
                visible: root.number.busy === true
                running: visible
                Layout.preferredWidth: Theme.sizeSpinnerSmall
                Layout.preferredHeight: Theme.sizeSpinnerSmall
                Accessible.name: "Memuat nomor"
            }
            Label {
                objectName: "numberPreview"
                visible: root.number.busy !== true
                Layout.fillWidth: true
                text: root.number.text
                textFormat: Text.PlainText
                font: Theme.codeLarge
                color: Theme.textOnDark
                wrapMode: Text.WrapAnywhere
            }
            Label {
                Layout.fillWidth: true
                text: root.number.note
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.textOnDarkMuted
                wrapMode: Text.Wrap
            }
        }
        CenterIcon {
            Layout.alignment: Qt.AlignTop // qmllint disable
            name: "sell"
            size: Theme.sizeIcon
            tone: Theme.textOnDarkMuted
        }
    }
}

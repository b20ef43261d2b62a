// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The link just made: the buttons that add it to Google Calendar or open it in the calendar
// application, and the address to copy.
SoftCard {
    id: root

    // {url, webcal, google} as the subscription state gives it.
    required property var link

    signal openRequested(string which)
    signal copyRequested

    innerPadding: Theme.spaceL
    implicitHeight: column.implicitHeight + 2 * Theme.spaceL

    ColumnLayout {
        id: column

        width: parent.width
        spacing: Theme.spaceM

        RowLayout {
            spacing: Theme.spaceS

            KitIcon {
                glyph: "check_circle"
                tone: VeltoColors.ok
            }
            Label {
                text: "Tautan siap"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.titleMediumBold
            }
        }
        KitButton {
            visible: (root.link.google ?? "") !== ""
            objectName: "freshGoogle"
            Layout.fillWidth: true
            buttonHeight: Theme.sizeOutlinedButton
            fill: VeltoColors.ink
            ink: Theme.lightInk
            glyph: "calendar_month"
            text: "Tambahkan ke Google Calendar"
            onClicked: root.openRequested("google")
        }
        KitButton {
            visible: (root.link.webcal ?? "") !== ""
            objectName: "freshWebcal"
            Layout.fillWidth: true
            buttonHeight: Theme.sizeOutlinedButton
            glyph: "smartphone"
            text: "Buka di aplikasi kalender"
            onClicked: root.openRequested("webcal")
        }
        Label {
            Layout.fillWidth: true
            text: "Atau salin tautan (jangan dibagikan ke orang lain):"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: box.implicitHeight + 2 * Theme.spaceS
            radius: 10
            color: VeltoColors.paper2

            RowLayout {
                id: box

                x: Theme.spaceM
                y: Theme.spaceS
                width: parent.width - Theme.spaceM - Theme.spaceXs
                spacing: Theme.spaceS

                TextEdit {
                    objectName: "feedUrl"
                    Layout.fillWidth: true
                    text: root.link.url ?? ""
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    color: VeltoColors.text
                    font: Theme.sans(12.5, Font.Normal, 0)
                    // A long address shows three lines; the copy button takes the whole of it.
                    Layout.maximumHeight: Math.ceil(feedUrlMetrics.lineSpacing * 3)
                    clip: true

                    FontMetrics {
                        id: feedUrlMetrics

                        font: Theme.sans(12.5, Font.Normal, 0)
                    }
                }
                IconToolButton {
                    glyph: Theme.iconCopy
                    tooltip: "Salin tautan"
                    onClicked: root.copyRequested()
                }
            }
        }
    }
}

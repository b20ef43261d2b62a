import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Maps

// The Qt 6.4 linter resolves no Layout attached type.
// qmllint disable

// The map of this desktop program: the place, its point and a way to open it on a web map in
// the browser. Without a height given it fills what the layout gives it.
Rectangle {
    id: root

    // The point, each a number or undefined.
    property var lat: undefined
    property var lng: undefined
    property string title
    property string message

    implicitHeight: column.implicitHeight + 2 * Theme.spaceL
    radius: Theme.radiusCard
    color: VeltoColors.paper2
    border.width: 1
    border.color: VeltoColors.lineSoft

    DesktopMapCard {
        id: card

        lat: root.lat
        lng: root.lng
    }

    ColumnLayout {
        id: column

        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        KitIcon {
            Layout.alignment: Qt.AlignHCenter
            glyph: "location_on"
            size: 30
            tone: card.pinTone
        }
        Label {
            objectName: "mapCardTitle"
            Layout.fillWidth: true
            visible: root.title.length > 0
            text: root.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.titleSmall
            color: VeltoColors.text
        }
        Label {
            objectName: "mapCardCoords"
            Layout.fillWidth: true
            visible: card.hasPoint
            text: card.coordsLine
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Label {
            Layout.fillWidth: true
            visible: root.message.length > 0
            text: root.message
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        TextLinkButton {
            objectName: "mapCardOpen"
            Layout.alignment: Qt.AlignHCenter
            visible: card.hasPoint
            glyph: "open_in_new"
            text: "Buka di peta peramban"
            onClicked: card.open()
        }
    }
}

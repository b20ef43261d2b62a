import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The search field of the browser with its clear button, and the filter button with the number
// of active filters.
RowLayout {
    id: root

    required property DriveScreenState drive

    signal filterSheet

    spacing: Theme.spaceS

    TextField {
        id: field

        objectName: "driveSearch"
        Layout.fillWidth: true
        placeholderText: root.drive.searchHint
        placeholderTextColor: VeltoColors.faint
        color: VeltoColors.text
        leftPadding: Theme.sizeIcon + Theme.spaceL
        rightPadding: clear.visible ? Theme.sizeTap : Theme.spaceM
        text: root.drive.query
        Accessible.name: root.drive.searchHint
        onTextEdited: root.drive.setQuery(field.text)
        onAccepted: root.drive.submitSearch()

        KitIcon {
            anchors.left: parent.left
            anchors.leftMargin: Theme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            glyph: "search"
            tone: VeltoColors.muted
        }
        KitToolButton {
            id: clear

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: field.text.length > 0
            text: "✕"
            Accessible.name: "Hapus pencarian"
            ToolTip.visible: hovered
            ToolTip.text: "Hapus pencarian"
            onClicked: root.drive.clearSearch()
        }
    }
    Item {
        Layout.preferredWidth: 48
        Layout.preferredHeight: 48

        RoundIconButton {
            objectName: "driveFilterButton"
            anchors.fill: parent
            glyph: "tune"
            tooltip: "Filter lanjutan"
            // A square tile beside the search field, with the field's corners.
            cornerRadius: Theme.radiusControl
            outline: VeltoColors.line
            fill: root.drive.filterCount > 0 ? VeltoColors.infoSoft : VeltoColors.surface
            Accessible.name: root.drive.filterCount > 0 ? root.drive.filterCount + " filter aktif" : ""
            onClicked: root.filterSheet()
        }
        CountBadge {
            anchors.right: parent.right
            anchors.top: parent.top
            visible: root.drive.filterCount > 0
            count: root.drive.filterCount
        }
    }
}

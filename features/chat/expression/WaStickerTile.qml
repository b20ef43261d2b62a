import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves no members of maps from C++.
// qmllint disable

// One scanned sticker of the import grid: the picture, a check circle at the top right, a motion
// mark for an animated one and a cloud mark for one imported before.
AbstractButton {
    id: root

    // {path, hash, animated, imported}.
    property var sticker: ({})
    property bool selected: false
    readonly property bool imported: !!root.sticker.imported

    signal toggled

    padding: 3
    checkable: false
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.name: (root.sticker.animated ? "Stiker animasi" : "Stiker") + (root.imported ? ", sudah diimpor" : "")
    onClicked: root.toggled()

    contentItem: Rectangle {
        radius: Theme.radiusSmall
        color: root.selected ? VeltoColors.paper2 : VeltoColors.surface
        border.width: root.selected ? 2 : 1
        border.color: root.selected ? VeltoColors.accentChat : VeltoColors.lineSoft

        Behavior on color  {
            ColorAnimation {
                duration: Motion.duration(140)
            }
        }

        Image {
            id: picture

            anchors.fill: parent
            anchors.margins: root.selected ? 7 : 4
            source: root.sticker.path ?? ""
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            sourceSize.width: 192
            sourceSize.height: 192
            opacity: root.imported && !root.selected ? 0.45 : 1
            Accessible.ignored: true
        }
        KitIcon {
            anchors.centerIn: parent
            visible: picture.status === Image.Error
            glyph: "broken_image"
            tone: VeltoColors.faint
        }
        KitIcon {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 4
            glyph: root.selected ? "check_circle" : "radio_button_unchecked"
            size: 20
            tone: root.selected ? VeltoColors.accentChat : VeltoColors.faint
        }
        KitIcon {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 4
            visible: !!root.sticker.animated
            glyph: "motion_photos_on"
            size: 16
            tone: VeltoColors.muted
        }
        KitIcon {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 4
            visible: root.imported
            glyph: "cloud_done"
            size: 16
            tone: VeltoColors.ok
        }
    }
}

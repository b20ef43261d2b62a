import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// One medium's sheet: its name, size, when, with what and where it was taken; open it, or take
// it out of the album.
VeltoSheet {
    id: root

    property var menu: ({})
    property string mediumId

    function show(m, id) {
        root.menu = m;
        root.mediumId = id;
        root.open();
    }

    objectName: "driveMediaSheet"

    SheetHeader {
        width: root.width
        title: root.menu.title ?? ""
        subtitle: root.menu.subtitle ?? ""

        DriveThumb {
            side: 48
            source: root.menu.thumb ?? ""
            glyph: root.menu.glyph ?? "image"
        }
    }
    SheetAction {
        width: root.width
        glyph: "open_in_full"
        label: "Buka"
        onClicked: root.closeWith("open")
    }
    SheetAction {
        visible: root.menu.canRemove === true
        width: root.width
        glyph: "remove_circle_outline"
        label: "Keluarkan dari album"
        tone: VeltoColors.bad
        plain: false
        onClicked: root.closeWith("remove")
    }
    Item {
        width: 1
        height: Theme.spaceL
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The titled form sheet of the master data: its fields, "Simpan", and in edit mode a delete
// button. It stays open while its save is on the way and closes when the save succeeded, so a
// refusal keeps what was entered.
VeltoSheet {
    id: root

    default property alias fields: column.data
    property bool busy: false
    // Checks show their messages once "Simpan" was pressed.
    property bool checked: false
    property string deleteLabel

    // "Simpan" with every field valid.
    signal submit
    signal deleteRequested

    parent: Overlay.overlay
    onAboutToShow: root.checked = false

    ColumnLayout {
        width: root.width
        spacing: 0

        ColumnLayout {
            id: column

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            spacing: 0
        }
        TextLinkButton {
            objectName: "sheetDelete"
            visible: root.deleteLabel.length > 0
            Layout.leftMargin: Theme.spaceS
            Layout.topMargin: Theme.spaceS
            text: root.deleteLabel
            glyph: "delete_outline"
            ink: VeltoColors.bad
            onClicked: {
                root.close();
                root.deleteRequested();
            }
        }
        AccentButton {
            objectName: "sheetSave"
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.topMargin: 14
            Layout.bottomMargin: 20
            text: "Simpan"
            busy: root.busy
            onClicked: {
                root.checked = true;
                root.submit();
            }
        }
    }
}

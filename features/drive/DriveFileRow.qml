import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// One file of the list: its thumbnail (a check mark while selected), name, size, place or owner,
// age and marks, and its menu button; a long press selects it. Outside the trash and a selection it
// slides open to send, move or trash the file (a drag or right click at a desk).
SwipeRow {
    id: root

    // The row of the listing model and its selection mark.
    required property var row
    required property bool chosen
    required property DriveScreenState drive
    readonly property bool selecting: root.drive.selectedCount > 0
    readonly property bool swipes: !root.selecting && !root.drive.trash

    signal tapped(string id)
    signal menu(string id)

    property SwipeAction sendAction: SwipeAction {
        glyph: "share"
        label: "Kirim"
        onTriggered: root.drive.fileAction(root.row.id, "sharefile")
    }
    property SwipeAction moveAction: SwipeAction {
        glyph: "drive_file_move"
        label: "Pindahkan"
        onTriggered: root.drive.fileAction(root.row.id, "move")
    }
    property SwipeAction trashAction: SwipeAction {
        glyph: "delete_outline"
        label: "Sampah"
        destructive: true
        onTriggered: root.drive.fileAction(root.row.id, "trash")
    }

    objectName: "driveFile_" + root.row.name
    group: "drive-files"
    fill: root.chosen ? VeltoColors.infoSoft : (root.hovered ? Theme.hover : Theme.transparent)
    startActions: root.swipes ? [root.sendAction] : []
    endActions: {
        if (!root.swipes)
            return [];
        const actions = [];
        if (root.row.modifiable)
            actions.push(root.moveAction);
        if (root.row.owned)
            actions.push(root.trashAction);
        return actions;
    }
    Accessible.name: root.row.name
    // Reached with Tab; Enter opens the file as a click does.
    focusPolicy: Qt.StrongFocus
    Accessible.checkable: root.selecting
    Accessible.checked: root.chosen
    onClicked: root.tapped(root.row.id)
    onPressAndHold: root.drive.toggleSelect(root.row.id)
    onSwipesChanged: if (!root.swipes)
        root.swipe.close()

    Item {
        width: parent ? parent.width : implicitWidth
        height: parent ? parent.height : implicitHeight
        implicitWidth: line.implicitWidth + Theme.spaceL + Theme.spaceS
        implicitHeight: line.implicitHeight + 2 * Theme.spaceS

        RowLayout {
            id: line

            anchors.fill: parent
            anchors.leftMargin: Theme.spaceL
            anchors.rightMargin: Theme.spaceS
            anchors.topMargin: Theme.spaceS
            anchors.bottomMargin: Theme.spaceS
            spacing: Theme.spaceM

            Item {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44

                DriveThumb {
                    visible: !root.chosen
                    source: root.row.thumb
                    glyph: root.row.glyph
                    tone: root.row.tone
                }
                Rectangle {
                    anchors.fill: parent
                    visible: root.chosen
                    radius: 44 * 0.26
                    color: VeltoColors.isDark ? Theme.lightInk : VeltoColors.ink

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: Theme.iconCheck
                        tone: VeltoColors.isDark ? Theme.nearBlack : Theme.textOnDark
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: root.row.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: root.row.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            RoundIconButton {
                visible: !root.selecting
                glyph: "more_vert"
                tooltip: "Opsi file"
                fill: Theme.transparent
                onClicked: root.menu(root.row.id)
            }
        }
    }
}

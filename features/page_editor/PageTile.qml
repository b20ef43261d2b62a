import QtQuick
import Velto.Core
import Velto.PageEditor
import Velto.Widgets

// qmllint disable

// One page of the grid: its thumbnail, selection mark, file-start badge, zoom button and footer
// with its number, origin or output files, and in organise mode its turn and delete buttons.
Item {
    id: root

    required property var editor
    required property var doc
    required property int pageIndex
    required property int turns
    required property int position
    required property string origin
    required property string groupsLabel
    required property int groupColor
    required property bool selected
    required property bool excluded
    required property bool cutMark
    required property bool groupStart
    required property string description
    property bool ghost: false
    property bool dropBar: false
    // What every tile shows alike, given by the grid: a selection is shown, organise mode (the
    // turn and delete buttons), more than one page (delete), a long operation runs.
    property bool selecting: false
    property bool organizing: false
    property bool deletable: false
    property bool busy: false
    readonly property color tint: root.groupColor >= 0 ? root.editor.groupColor(root.groupColor) : Theme.transparent

    signal tapped(bool shift)
    signal zoomed

    opacity: root.ghost ? 0.25 : (root.excluded ? 0.4 : 1)
    Accessible.role: Accessible.Button
    Accessible.name: root.description
    Accessible.checkable: true
    Accessible.checked: root.selected

    Behavior on opacity  {
        NumberAnimation {
            duration: Motion.reduced ? 0 : 150
        }
    }

    // Its content lies inside it by its anchors, the texts eliding: it does not clip, as a clip
    // of each tile would draw every tile apart from the others, a few hundred draws a frame.
    Rectangle {
        id: frame

        anchors.fill: parent
        radius: Theme.radiusTiny
        color: root.selected ? VeltoColors.infoSoft : Qt.alpha(root.tint, root.groupColor >= 0 ? 0.07 : 0)
        border.width: root.selected ? 2.5 : 1.5
        border.color: root.selected ? VeltoColors.info : root.tint

        PdfPageThumb {
            id: thumb

            objectName: "pageThumb_" + root.position
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: footer.top
            anchors.margins: Theme.spaceXs
            document: root.doc
            pageIndex: root.pageIndex
            turns: root.turns
        }
        // Two marks shown in turn rather than one whose glyph changes: a dropped block selects
        // every tile in view at once, and each new glyph would be shaped again there.
        KitIcon {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Theme.spaceXs
            visible: root.selected
            glyph: "check_circle"
            tone: VeltoColors.info
            size: Theme.sizeIcon
        }
        KitIcon {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Theme.spaceXs
            visible: root.selecting && !root.selected
            glyph: "radio_button_unchecked"
            tone: VeltoColors.faint
            size: Theme.sizeIcon
        }
        Rectangle {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: Theme.spaceXs
            visible: root.cutMark || (root.groupStart && root.groupsLabel.length > 0 && root.position > 0)
            width: cut.width + Theme.spaceS
            height: cut.height + Theme.spaceXxs
            radius: Theme.radiusTag
            color: root.groupColor >= 0 ? root.tint : VeltoColors.info

            KitIcon {
                id: cut

                anchors.centerIn: parent
                glyph: "content_cut"
                tone: Theme.textOnPrimary
                size: 13
            }
        }
        PageTileButton {
            objectName: "pageZoom_" + root.position
            anchors.right: parent.right
            anchors.bottom: footer.top
            anchors.margins: Theme.spaceXs
            width: 26
            height: 26
            glyph: "zoom_in"
            tooltip: "Perbesar"
            fill: Qt.alpha(VeltoColors.surface, 0.85)
            onClicked: root.zoomed()
        }
        Item {
            id: footer

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: Theme.spaceS
            anchors.rightMargin: Theme.spaceXxs
            height: 30

            Text {
                id: number

                anchors.verticalCenter: parent.verticalCenter
                text: String(root.position + 1)
                textFormat: Text.PlainText
                font: Theme.sans(13, Font.Bold, 0)
                color: VeltoColors.text
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: number.right
                anchors.leftMargin: Theme.spaceXs
                anchors.right: turn.visible ? turn.left : parent.right
                text: root.groupsLabel.length > 0 ? root.groupsLabel : root.origin
                textFormat: Text.PlainText
                font: root.groupsLabel.length > 0 ? Theme.badge : Theme.micro
                color: root.groupsLabel.length > 0 ? root.tint : VeltoColors.muted
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            PageTileButton {
                id: turn

                anchors.verticalCenter: parent.verticalCenter
                anchors.right: bin.visible ? bin.left : parent.right
                visible: root.organizing
                glyph: "rotate_right"
                tooltip: "Putar"
                enabled: !root.busy
                onClicked: root.editor.rotate(1, root.position)
            }
            PageTileButton {
                id: bin

                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                visible: root.organizing && root.deletable
                glyph: "delete"
                tone: VeltoColors.bad
                tooltip: "Hapus halaman"
                enabled: !root.busy
                onClicked: root.editor.remove(root.position)
            }
        }
    }
    // Where a dragged block will land: before this page.
    Rectangle {
        visible: root.dropBar
        x: -3 - width / 2
        y: Theme.spaceS
        width: 4
        height: parent.height - 2 * Theme.spaceS
        radius: 2
        color: VeltoColors.info
    }
    TapHandler {
        id: tapper

        acceptedButtons: Qt.LeftButton
        onTapped: {
            // A tap that marks a cut waits to be sure it is no double tap: both taps of one
            // would mark and unmark the page, two undo steps for nothing. A selection answers at
            // once; a double tap toggles it twice, which leaves it as it was.
            const marksCut = root.editor.mode === 1 && root.editor.splitMode === 0 && root.position > 0;
            if (marksCut) {
                if (tapper.tapCount === 1)
                    cutLater.restart();
                return;
            }
            root.tapped((tapper.point.modifiers & Qt.ShiftModifier) !== 0);
        }
        onDoubleTapped: {
            cutLater.stop();
            root.zoomed();
        }
    }
    Timer {
        id: cutLater

        interval: Qt.styleHints.mouseDoubleClickInterval
        onTriggered: root.tapped(false)
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor C++ singletons of this module.
// qmllint disable

// An attached file: its kind's icon, its name and a line with the size and the type, on a
// soft card that the whole of is tapped to open the file. Taps only: a long press or a right
// click still reaches the bubble's menu.
Rectangle {
    id: root

    required property string name
    required property string mime
    required property double size
    // The card sits on a dark bubble.
    property bool dark: false

    readonly property color ink: root.dark ? Theme.chatInkOnAccent : Theme.chatInk
    readonly property real padding: 10

    signal clicked

    objectName: "fileCard"
    implicitWidth: row.implicitWidth + 2 * root.padding
    implicitHeight: row.implicitHeight + 2 * root.padding
    radius: 10
    color: root.dark ? Theme.fade(Theme.cropInk, tap.pressed ? 0.14 : 0.08) : Theme.fade(Theme.chatInk, tap.pressed ? 0.1 : 0.05)
    Accessible.role: Accessible.Button
    Accessible.name: root.name + (detail.text.length > 0 ? ", " + detail.text : "")
    Accessible.onPressAction: root.clicked()

    TapHandler {
        id: tap

        onTapped: root.clicked()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    RowLayout {
        id: row

        x: root.padding
        y: root.padding
        spacing: 10

        KitIcon {
            objectName: "fileCardIcon"
            Layout.alignment: Qt.AlignVCenter
            glyph: MediaFiles.icon(root.name, root.mime)
            size: 28
            tone: root.dark ? VeltoColors.kraft : VeltoColors.kraftDark
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                objectName: "fileCardName"
                Layout.fillWidth: true
                Layout.maximumWidth: 220
                text: root.name
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.floatingLabel
                color: root.ink
            }
            Label {
                id: detail

                objectName: "fileCardDetail"
                Layout.fillWidth: true
                Layout.maximumWidth: 220
                visible: text.length > 0
                text: MediaFiles.detail(root.name, root.mime, root.size)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.captionRegular
                color: Theme.fade(root.ink, 0.7)
            }
        }
    }
}

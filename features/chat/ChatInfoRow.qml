import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// A row of a settings card: an icon, a title with a subtitle, and an optional trailing control;
// a hairline under it.
KitItemDelegate {
    id: root

    property string glyph
    property string title
    property string subtitle
    property bool last: false
    default property alias trailing: trailingHolder.data

    Layout.fillWidth: true
    padding: Theme.spaceML
    Accessible.name: root.title

    contentItem: RowLayout {
        spacing: Theme.spaceML

        KitIcon {
            visible: root.glyph.length > 0
            glyph: root.glyph
            tone: VeltoColors.muted
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font.pointSize: Theme.listTitle.pointSize
            }
            Label {
                Layout.fillWidth: true
                visible: root.subtitle.length > 0
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font.pointSize: Theme.chip.pointSize
            }
        }
        Item {
            id: trailingHolder

            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        visible: !root.last
        color: VeltoColors.lineSoft
    }
}

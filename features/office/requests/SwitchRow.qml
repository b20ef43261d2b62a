import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A switch with an icon, a title and an optional second line; a tap anywhere on the row flips it.
Item {
    id: root

    property string glyph
    property string title
    property string subtitle
    property bool checked: false

    signal switched(bool on)

    width: parent ? parent.width : implicitWidth
    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    height: visible ? implicitHeight : 0

    TapHandler {
        onTapped: root.switched(!root.checked)
    }
    RowLayout {
        id: row

        anchors.verticalCenter: parent.verticalCenter
        x: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        spacing: Theme.spaceM

        KitIcon {
            glyph: root.glyph
            tone: VeltoColors.muted
        }
        Column {
            Layout.fillWidth: true

            Label {
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Label {
                visible: root.subtitle.length > 0
                width: parent.width
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
        }
        KitSwitch {
            id: control

            objectName: root.objectName + "Switch"
            checked: root.checked
            Accessible.name: root.title
            onToggled: {
                root.switched(control.checked);
                // The state decides: the switch shows what it holds, also after this tap.
                control.checked = Qt.binding(() => root.checked);
            }
        }
    }
}

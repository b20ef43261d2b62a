import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.VideoEditor

// qmllint disable

// The editor's outlined button: white text and a faint white border on the dark page, with an
// icon or a small spinner before the label.
Button {
    id: dark

    // The editor screen: its colours, its state and its player actions.
    required property Item page
    property string glyph
    property bool busy: false

    flat: true
    implicitHeight: 44
    contentItem: Item {
        implicitWidth: darkRow.implicitWidth
        implicitHeight: darkRow.implicitHeight

        Row {
            id: darkRow

            anchors.centerIn: parent
            spacing: Theme.spaceS

            BusyIndicator {
                width: 16
                height: 16
                visible: dark.busy
                running: dark.busy
                anchors.verticalCenter: parent.verticalCenter
            }
            KitIcon {
                visible: !dark.busy && dark.glyph.length > 0
                glyph: dark.glyph
                size: 18
                tone: dark.enabled ? page.ink : page.faint
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: dark.text
                textFormat: Text.PlainText
                color: dark.enabled ? page.ink : page.faint
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    background: Rectangle {
        color: Theme.transparent
        radius: Theme.radiusControl
        border.width: 1
        border.color: page.faint
    }
}

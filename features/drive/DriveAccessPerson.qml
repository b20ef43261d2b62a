import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One account in the access sheet: its initials, name and e-mail; a member carries its
// permission choice and a remove button, a found account an add mark (the whole row adds it).
ItemDelegate {
    id: root

    property string name
    property string email
    property string initials
    property bool member: false
    property bool editor: false

    signal toggled
    signal editorChosen(bool editor)

    leftPadding: Theme.spaceXl
    rightPadding: Theme.spaceL
    Accessible.name: root.member ? root.name : root.name + ", Tambahkan"
    onClicked: if (!root.member)
        root.toggled()

    background: Rectangle {
        color: !root.member && root.hovered ? Theme.hover : Theme.transparent
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        AvatarCircle {
            size: 38
            initials: root.initials
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                Layout.fillWidth: true
                text: root.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                text: root.email
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        SegmentedControl {
            visible: root.member
            Layout.preferredWidth: 190
            options: [
                {
                    "value": false,
                    "label": "Melihat"
                },
                {
                    "value": true,
                    "label": "Mengedit"
                }
            ]
            value: root.editor
            onSelected: value => root.editorChosen(value)
        }
        RoundIconButton {
            visible: root.member
            glyph: "close"
            tooltip: "Hapus akses " + root.name
            fill: Theme.transparent
            onClicked: root.toggled()
        }
        KitIcon {
            visible: !root.member
            glyph: "person_add"
            tone: Theme.accent
        }
    }
}

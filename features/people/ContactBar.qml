pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The ways to reach the person: up to five round buttons in one card, the rest as rows of a
// second card below.
ColumnLayout {
    id: root

    property var actions: []

    signal triggered(string key)

    function toneOf(tone: string): color {
        return tone === "green" ? VeltoColors.ok : tone === "whatsapp" ? Theme.whatsApp : tone === "email" ? Theme.accent : tone === "purple" ? VeltoColors.accentAi : VeltoColors.info;
    }

    visible: root.actions.length > 0
    spacing: Theme.spaceS

    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceM

        // A positioner, not a layout: the actions are made anew with every reload of the person,
        // and a Qt 6.4 layout moved while its Repeater replaces its items reads an item already
        // being destroyed (a crash).
        Row {
            id: contactRow

            width: parent.width
            spacing: 0

            Repeater {
                id: contactButtons

                model: root.actions.slice(0, 5)

                AbstractButton {
                    id: button

                    required property var modelData
                    readonly property color ink: root.toneOf(button.modelData.tone)

                    objectName: "contact_" + button.modelData.key
                    width: contactRow.width / Math.max(1, contactButtons.count)
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: button.modelData.label
                    onClicked: root.triggered(button.modelData.key)

                    contentItem: ColumnLayout {
                        spacing: Theme.spaceXs

                        Rectangle {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: Theme.sizeTap
                            implicitHeight: Theme.sizeTap
                            radius: width / 2
                            color: VeltoColors.tint(button.ink)
                            border.width: button.visualFocus ? Theme.sizeFocusRing : 0
                            border.color: Theme.focusRing

                            KitIcon {
                                anchors.centerIn: parent
                                glyph: button.modelData.glyph
                                tone: button.ink
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: button.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.labelSmall
                            color: VeltoColors.text
                        }
                    }
                    background: Item {}
                }
            }
        }
    }
    SoftCard {
        Layout.fillWidth: true
        visible: root.actions.length > 5

        Column {
            width: parent.width

            Repeater {
                model: root.actions.slice(5)

                MenuRow {
                    required property var modelData
                    required property int index

                    objectName: "contact_" + modelData.key
                    width: parent.width
                    glyph: modelData.glyph
                    tone: root.toneOf(modelData.tone)
                    title: modelData.label
                    tappable: true
                    last: index === root.actions.length - 6
                    onActivated: root.triggered(modelData.key)
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// One department card on the chart's connector line: the name, the head and the member count;
// closed it shows the members' avatars, open the head's row and the members' rows.
Item {
    id: root

    required property var modelData
    property bool open: root.modelData.open
    // Only a toggle slides the card: a card made open (or laid out anew) stands at its height.
    property bool slides: false

    signal toggled(string key)
    signal personOpened(string id)

    // The avatar stack: 30 px faces in a 2 px ring, each 24 px right of the one before.
    readonly property real stackRing: Theme.sizeChip - Theme.sizeFocusRing
    readonly property real stackStep: root.stackRing - Theme.sizeDot

    implicitHeight: card.implicitHeight + Theme.spaceS

    // Opening and closing slide the card's height (none when motion is reduced).
    Behavior on implicitHeight {
        enabled: root.slides

        NumberAnimation {
            duration: Theme.motionNormal
            easing.type: Easing.OutCubic
        }
    }

    // The connector line and the card's dot: decoration only.
    Rectangle {
        x: Theme.spaceXs
        width: Theme.sizeHairline * 2
        height: parent.height
        color: VeltoColors.line
        Accessible.ignored: true
    }
    Rectangle {
        x: Theme.spaceXs - Theme.spaceXxs
        y: Theme.spaceXl
        width: Theme.spaceS
        height: width
        radius: width / 2
        color: VeltoColors.kraft
        Accessible.ignored: true
    }
    SoftCard {
        id: card

        objectName: "dept_" + root.modelData.key
        x: Theme.spaceL
        width: parent.width - Theme.spaceL
        height: root.height - Theme.spaceS
        clip: true
        innerPadding: Theme.spaceM

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            AbstractButton {
                id: header

                objectName: "deptHeader_" + root.modelData.key
                Layout.fillWidth: true
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: root.modelData.name
                // Return and Enter open and close the card as Space does.
                Keys.onReturnPressed: event => UiKit.pressFromKeys(header, event)
                Keys.onEnterPressed: event => UiKit.pressFromKeys(header, event)
                Accessible.description: root.open ? "Ketuk untuk menutup" : "Ketuk untuk melihat anggota"
                onClicked: {
                    root.slides = true;
                    root.toggled(root.modelData.key);
                }
                background: Item {}

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: "apartment"
                        tone: VeltoColors.kraft
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: root.modelData.name
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Theme.titleSmall
                            color: VeltoColors.text
                        }
                        Label {
                            objectName: "deptLine_" + root.modelData.key
                            Layout.fillWidth: true
                            text: root.modelData.line
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: VeltoColors.ink3
                        }
                    }
                    KitIcon {
                        glyph: Theme.iconChevron
                        rotation: root.open ? 270 : 90
                        tone: VeltoColors.ink3

                        Behavior on rotation {
                            NumberAnimation {
                                duration: Theme.motionNormal
                                easing.type: Easing.OutCubic
                            }
                        }
                    }
                }
            }
            Row {
                visible: !root.open && root.modelData.stack.length > 0
                Layout.preferredHeight: root.stackRing
                spacing: root.stackStep - root.stackRing
                Accessible.ignored: true

                Repeater {
                    model: root.modelData.stack

                    Rectangle {
                        required property var modelData

                        width: root.stackRing
                        height: width
                        radius: width / 2
                        color: VeltoColors.surface

                        AvatarCircle {
                            anchors.centerIn: parent
                            size: parent.width - 2 * Theme.sizeFocusRing
                            source: modelData.avatarUrl
                            initials: modelData.initials
                        }
                    }
                }
                Rectangle {
                    visible: root.modelData.more > 0
                    width: root.stackRing
                    height: width
                    radius: width / 2
                    color: VeltoColors.paper2

                    Label {
                        anchors.centerIn: parent
                        text: "+" + root.modelData.more
                        textFormat: Text.PlainText
                        font.family: Theme.badge.family
                        font.pixelSize: Theme.badge.pixelSize
                        font.bold: true
                        color: VeltoColors.text
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                visible: root.open && root.modelData.description.length > 0
                text: root.modelData.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.ink3
            }
            MemberRow {
                Layout.fillWidth: true
                visible: root.open && root.modelData.head.id !== undefined
                person: root.modelData.head
                isHead: true
                onOpened: id => root.personOpened(id)
            }
            // A positioner, not the layout: these items are made anew whenever the data reloads,
            // and a Qt 6.4 layout moved while its Repeater replaces its items reads an item already
            // being destroyed (a crash).
            Column {
                id: memberRowsBox

                Layout.fillWidth: true
                visible: memberRows.count > 0
                spacing: Theme.spaceS

                Repeater {
                    id: memberRows

                    model: root.open ? root.modelData.members : []

                    MemberRow {
                        required property var modelData

                        width: memberRowsBox.width
                        person: modelData
                        onOpened: id => root.personOpened(id)
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The attendance card of an event: the headline and capacity bar, the small counts and the
// user's answer.
SoftCard {
    id: root

    required property EventDetailState detail
    readonly property var info: root.detail.attendance

    innerPadding: Theme.spaceL

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true

            Label {
                objectName: "eventHeadline"
                Layout.fillWidth: true
                text: root.info.headline ?? ""
                textFormat: Text.PlainText
                font: Theme.titleMedium
                color: VeltoColors.text
            }
            Pill {
                visible: (root.info.checkins ?? 0) > 0
                text: (root.info.checkins ?? 0) + " check-in"
                tone: UiKit.Ok
            }
        }
        Rectangle {
            Layout.fillWidth: true
            visible: root.info.hasBar ?? false
            height: 8
            radius: 6
            color: VeltoColors.paper2

            Rectangle {
                property real shown: 0

                height: parent.height
                radius: parent.radius
                width: parent.width * shown
                color: root.info.full ? VeltoColors.warn : VeltoColors.ok
                Component.onCompleted: shown = Qt.binding(() => root.info.fill ?? 0)

                Behavior on shown  {
                    NumberAnimation {
                        duration: Motion.duration(700)
                        easing.type: Easing.OutCubic
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.info.line ?? ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.ink3
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "eventSignupClosed"
            Layout.fillWidth: true
            visible: root.info.rsvp === "closed"
            text: "Pendaftaran sudah ditutup."
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.bad
        }
        // A positioner, not a layout: the answers are made anew with every reload of the event,
        // and a Qt 6.4 layout moved while its Repeater replaces its items reads an item already
        // being destroyed (a crash).
        Row {
            id: answers

            Layout.fillWidth: true
            visible: root.info.rsvp === "buttons"
            spacing: Theme.spaceS

            Repeater {
                id: answerButtons

                model: root.detail.buttons

                Button {
                    id: answer

                    required property var modelData
                    // The answer given, chosen by the event, never by the button's own check
                    // state: the tree tells it as chosen (a press of it again changes nothing).
                    readonly property bool chosen: answer.modelData.selected

                    objectName: "rsvp_" + answer.modelData.status
                    width: (answers.width - answers.spacing * Math.max(0, answerButtons.count - 1)) / Math.max(1, answerButtons.count)
                    implicitHeight: Math.max(48, contentItem.implicitHeight + 2 * Theme.spaceS)
                    // The whole 48 is the button: the style's insets would draw it 36 high.
                    topInset: 0
                    bottomInset: 0
                    checkable: false
                    Accessible.name: "RSVP " + answer.modelData.label
                    onClicked: root.detail.rsvp(answer.modelData.status)

                    background: Rectangle {
                        radius: 14
                        color: answer.modelData.selected ? VeltoColors.ink : VeltoColors.surface
                        border.color: answer.modelData.selected ? VeltoColors.text : VeltoColors.line
                        border.width: 1

                        Behavior on color  {
                            ColorAnimation {
                                duration: Theme.motionNormal
                            }
                        }
                    }
                    contentItem: Item {
                        implicitHeight: answerRow.implicitHeight

                        Row {
                            id: answerRow

                            anchors.centerIn: parent
                            spacing: Theme.spaceXs

                            Item {
                                width: 18
                                height: 18
                                anchors.verticalCenter: parent.verticalCenter

                                KitIcon {
                                    anchors.centerIn: parent
                                    visible: !answer.modelData.busy
                                    glyph: answer.modelData.glyph
                                    size: 18
                                    tone: answer.modelData.selected ? Theme.textOnDark : VeltoColors.text
                                }
                                BusyIndicator {
                                    anchors.centerIn: parent
                                    visible: answer.modelData.busy
                                    running: visible
                                    width: 16
                                    height: 16
                                }
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: answer.modelData.label
                                textFormat: Text.PlainText
                                font: Theme.sans(15, Font.Bold, 0)
                                color: answer.modelData.selected ? Theme.textOnDark : VeltoColors.text
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
        Label {
            objectName: "eventWaitNote"
            Layout.fillWidth: true
            visible: root.info.waitNote ?? false
            text: "Kamu di daftar tunggu — otomatis naik bila ada yang batal."
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.info
            wrapMode: Text.Wrap
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// One kudos as a card on its template's gradient: whom it thanks, the message, the values, the
// sender and when.
Item {
    id: root

    required property var template
    property string message
    property var values: []
    property var recipients: []
    property string recipientsLabel
    property var sender: null
    property string timeText
    property bool large: false
    property bool tappable: false
    readonly property color ink: root.template?.onColor ?? Theme.textOnDark
    readonly property color white: Theme.lightInk

    signal tapped

    implicitHeight: content.implicitHeight + 2 * content.anchors.margins
    // A card that opens is reached with Tab and opened with Enter or Space as well.
    activeFocusOnTab: root.tappable
    Keys.onReturnPressed: root.tapped()
    Keys.onEnterPressed: root.tapped()
    Keys.onSpacePressed: root.tapped()
    Accessible.role: root.tappable ? Accessible.Button : Accessible.Grouping
    Accessible.name: "Kudos " + (root.template?.name ?? "") + " untuk " + root.recipientsLabel
    Accessible.onPressAction: if (root.tappable)
        root.tapped()

    // The card glows in its own colour rather than the theme's grey.
    SoftShadow {
        anchors.fill: parent
        radius: face.radius
        color: root.template?.from ?? Theme.accent
        strength: 0.28
        offsetY: 8
        blur: 18
    }
    DiagonalGradient {
        id: face

        anchors.fill: parent
        radius: 22
        clip: true
        startColor: root.template?.from ?? Theme.accent
        endColor: root.template?.to ?? Theme.accent

        Text {
            text: root.template?.emoji ?? ""
            textFormat: Text.PlainText
            font: Theme.emoji(root.large ? 150 : 110)
            color: root.white
            opacity: 0.16
            // Partly past the top right corner, cut off by the card.
            x: root.width - width + 24
            y: -24
            Accessible.ignored: true
        }
        ColumnLayout {
            id: content

            anchors.fill: parent
            anchors.margins: root.large ? 22 : 18
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                Rectangle {
                    implicitWidth: root.large ? 52 : 44
                    implicitHeight: implicitWidth
                    radius: width / 2
                    color: Qt.alpha(root.white, 0.22)

                    Text {
                        anchors.centerIn: parent
                        text: root.template?.emoji ?? ""
                        textFormat: Text.PlainText
                        font: Theme.emoji(root.large ? 28 : 23)
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        text: (root.template?.name ?? "").toUpperCase()
                        textFormat: Text.PlainText
                        font: Theme.sans(11.5, Font.ExtraBold, 1.4)
                        color: root.ink
                        opacity: 0.85
                    }
                    Label {
                        objectName: "kudosFor"
                        Layout.fillWidth: true
                        visible: root.recipientsLabel.length > 0
                        text: "untuk " + root.recipientsLabel
                        textFormat: Text.PlainText
                        font: Theme.sans(16, Font.ExtraBold, -0.1)
                        color: root.ink
                        elide: Text.ElideRight
                    }
                }
                Item {
                    visible: root.recipients.length > 0
                    implicitWidth: 18 * (Math.min(3, root.recipients.length) - 1) + 30
                    implicitHeight: 32

                    Repeater {
                        model: root.recipients.slice(0, 3)

                        Rectangle {
                            required property var modelData
                            required property int index

                            // A white ring two wide, so each avatar stands out from the one below.
                            x: 18 * index
                            width: 32
                            height: 32
                            radius: 16
                            color: root.white

                            PersonAvatar {
                                anchors.centerIn: parent
                                person: parent.modelData
                                size: 28
                            }
                        }
                    }
                }
            }
            Label {
                objectName: "kudosMessage"
                Layout.fillWidth: true
                Layout.topMargin: 14
                visible: root.message.length > 0
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: root.large ? 1000 : 5
                elide: Text.ElideRight
                font: root.large ? Theme.sans(16, Font.Medium, -0.1) : Theme.sans(16, Font.Medium, 0)
                lineHeight: 1.45
                color: root.ink
            }
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 12
                visible: root.values.length > 0
                spacing: 6

                Repeater {
                    model: root.values

                    Rectangle {
                        required property string modelData

                        width: valueText.implicitWidth + 2 * Theme.spaceM
                        height: valueText.implicitHeight + Theme.spaceXs * 2
                        radius: height / 2
                        // A veil of white over any gradient, so the value reads on every card.
                        color: Qt.alpha(root.white, 0.22)
                        border.color: Qt.alpha(root.white, 0.35)

                        Label {
                            id: valueText

                            anchors.centerIn: parent
                            text: "#" + parent.modelData
                            textFormat: Text.PlainText
                            font: Theme.sans(12, Font.Bold, 0)
                            color: root.ink
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 14
                visible: root.sender !== null
                spacing: Theme.spaceS

                PersonAvatar {
                    person: root.sender
                    size: 24
                }
                Label {
                    Layout.fillWidth: true
                    text: "dari " + (root.sender?.name ?? "")
                    textFormat: Text.PlainText
                    font: Theme.sans(12.5, Font.DemiBold, 0)
                    color: root.ink
                    opacity: 0.9
                    elide: Text.ElideRight
                }
                Label {
                    visible: root.timeText.length > 0
                    text: root.timeText
                    textFormat: Text.PlainText
                    font: Theme.sans(12, Font.Normal, 0)
                    color: root.ink
                    opacity: 0.75
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.tappable
            cursorShape: Qt.PointingHandCursor
            onClicked: root.tapped()
        }
    }
    // The window's focus ring follows controls only; the card, a plain item, draws its own.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -(Theme.sizeFocusRing + 1)
        visible: root.activeFocus
        radius: 22 + Theme.sizeFocusRing + 1
        color: Theme.transparent
        border.width: Theme.sizeFocusRing
        border.color: Theme.focusRing
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// One kudos as a card on its template's gradient: whom it thanks, the message, the values, the
// sender and when.
Rectangle {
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

    signal tapped

    implicitHeight: content.implicitHeight + 2 * content.anchors.margins
    radius: Theme.radiusSheet
    clip: true
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop {
            position: 0
            color: root.template?.from ?? Theme.accent
        }
        GradientStop {
            position: 1
            color: root.template?.to ?? Theme.accent
        }
    }
    Accessible.role: root.tappable ? Accessible.Button : Accessible.Grouping
    Accessible.name: "Kudos " + (root.template?.name ?? "") + " untuk " + root.recipientsLabel
    Accessible.onPressAction: if (root.tappable)
        root.tapped()

    Text {
        text: root.template?.emoji ?? ""
        textFormat: Text.PlainText
        font.pixelSize: Theme.displayLarge.pixelSize * (root.large ? 2.6 : 1.9)
        opacity: 0.16
        x: root.width - width + Theme.spaceXl
        y: -Theme.spaceXl
        Accessible.ignored: true
    }
    ColumnLayout {
        id: content

        anchors.fill: parent
        anchors.margins: root.large ? Theme.spaceXl : Theme.spaceL
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                implicitWidth: root.large ? Theme.sizeTap + Theme.spaceS : Theme.sizeTap
                implicitHeight: implicitWidth
                radius: width / 2
                color: Theme.darkFill

                Text {
                    anchors.centerIn: parent
                    text: root.template?.emoji ?? ""
                    textFormat: Text.PlainText
                    font: root.large ? Theme.headlineMedium : Theme.headlineSmall
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    text: (root.template?.name ?? "").toUpperCase()
                    textFormat: Text.PlainText
                    font: Theme.eyebrow
                    color: root.ink
                    opacity: 0.85
                }
                Label {
                    objectName: "kudosFor"
                    Layout.fillWidth: true
                    visible: root.recipientsLabel.length > 0
                    text: "untuk " + root.recipientsLabel
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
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

                        x: 18 * index
                        width: 30
                        height: 30
                        radius: 15
                        color: Theme.textOnDark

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
            visible: root.message.length > 0
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: root.large ? 1000 : 5
            elide: Text.ElideRight
            font: root.large ? Theme.titleMedium : Theme.bodyLarge
            lineHeight: 1.45
            color: root.ink
        }
        Flow {
            Layout.fillWidth: true
            visible: root.values.length > 0
            spacing: Theme.spaceXs

            Repeater {
                model: root.values

                Rectangle {
                    required property string modelData

                    width: valueText.implicitWidth + 2 * Theme.spaceM
                    height: valueText.implicitHeight + Theme.spaceXs * 2
                    radius: height / 2
                    color: Theme.darkFill
                    border.color: Theme.darkHairline

                    Label {
                        id: valueText

                        anchors.centerIn: parent
                        text: "#" + parent.modelData
                        textFormat: Text.PlainText
                        font: Theme.labelLarge
                        color: root.ink
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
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
                font: Theme.labelLarge
                color: root.ink
                opacity: 0.9
                elide: Text.ElideRight
            }
            Label {
                visible: root.timeText.length > 0
                text: root.timeText
                textFormat: Text.PlainText
                font: Theme.caption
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

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The microphone: a tap switches hands-free listening, holding it talks (push-to-talk). The
// halo grows with the microphone's level while listening.
Item {
    id: root

    required property var view
    property real level: 0

    signal toggled
    signal holdStarted
    signal holdEnded

    implicitWidth: 102
    implicitHeight: 102

    Rectangle {
        anchors.centerIn: parent
        width: root.view.listening ? 76 + 26 * root.level : 76
        height: width
        radius: width / 2
        color: root.view.listening ? root.view.halo : Theme.transparent

        Behavior on width  {
            NumberAnimation {
                duration: Motion.duration(90)
            }
        }
    }
    AbstractButton {
        id: mic

        objectName: "assistantMic"
        anchors.centerIn: parent
        width: 66
        height: 66
        checkable: false
        Accessible.role: Accessible.Button
        Accessible.checkable: true
        Accessible.checked: root.view.handsFree
        Accessible.name: root.view.micLabel
        property bool held: false
        onPressAndHold: {
            mic.held = true;
            root.holdStarted();
        }
        onReleased: {
            if (mic.held) {
                mic.held = false;
                root.holdEnded();
            }
        }
        onCanceled: {
            if (mic.held) {
                mic.held = false;
                root.holdEnded();
            }
        }
        onClicked: {
            if (!mic.held)
                root.toggled();
        }

        background: Rectangle {
            radius: width / 2
            border.width: 3
            border.color: VeltoColors.surface
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: root.view.listening ? root.view.micHotTop : root.view.micCoolTop
                }
                GradientStop {
                    position: 1
                    color: root.view.listening ? root.view.micHotBottom : root.view.micCoolBottom
                }
            }
        }
        contentItem: KitIcon {
            glyph: root.view.listening ? "graphic_eq" : (root.view.handsFree ? "hearing" : "mic")
            size: 28
            tone: root.view.micInk
        }
    }
    Rectangle {
        visible: root.view.handsFree
        anchors.horizontalCenter: mic.horizontalCenter
        anchors.verticalCenter: mic.bottom
        width: autoText.implicitWidth + Theme.spaceS
        height: autoText.implicitHeight + 2
        radius: height / 2
        color: root.view.autoFill
        Accessible.ignored: true

        Text {
            id: autoText

            anchors.centerIn: parent
            text: "AUTO"
            font: Theme.navLabel
            color: Theme.textOnPrimary
        }
    }
}

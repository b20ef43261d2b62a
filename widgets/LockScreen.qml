import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The full-window unlock screen: the PIN pad when an app PIN is set, else the device
// authentication button, or the recovery view when the device can no longer authenticate.
// Its colours are fixed dark ones whatever the palette; only the lock icon and the dots take
// the palette's kraft.
Rectangle {
    id: root

    readonly property bool wide: screenState.isWide(width, height)
    readonly property bool compact: screenState.isCompact(width, height)
    readonly property real keySize: screenState.keySize(width, height)

    objectName: "lockScreen"
    color: VeltoTheme.nearBlack
    focus: true
    // At a desk the PIN is typed: the digit keys (the number row and the keypad) press the
    // pad's digits and Backspace deletes, as the pad's own keys do.
    Keys.onPressed: event => {
        if (!AppLock.hasPin)
            return;
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9 && (event.modifiers & ~Qt.KeypadModifier) === 0) {
            event.accepted = true;
            screenState.press(event.key - Qt.Key_0);
        } else if (event.key === Qt.Key_Backspace && event.modifiers === Qt.NoModifier) {
            event.accepted = true;
            screenState.deleteLast();
        }
    }
    Component.onCompleted: {
        // Works around qmllint 6.4, which does not know QInputMethod's methods.
        Qt.inputMethod.hide(); // qmllint disable
        root.forceActiveFocus();
        screenState.start();
    }

    LockScreenState {
        id: screenState

        objectName: "lockState"
    }

    // Nothing under the lock screen can be reached by pointer or wheel.
    MouseArea {
        anchors.fill: parent
        // Works around qmllint 6.4, which cannot resolve Qt.MouseButtons.
        acceptedButtons: Qt.AllButtons // qmllint disable
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    // The views below reach the screen's state from inline components. The pragma that makes such
    // access checkable (ComponentBehavior: Bound) breaks these Loader components in Qt 6.4
    // ("Cannot instantiate bound component outside its creation context"), so the check is off from
    // here on (after the line-level directives above, which end every directive).
    // qmllint disable unqualified
    Loader {
        anchors.fill: parent
        sourceComponent: AppLock.hasPin ? (root.wide ? pinWide : pinTall) : screenState.stuck ? recovery : deviceUnlock
    }

    Component {
        id: pinWide

        Row {
            Flickable {
                width: parent.width / 2
                height: parent.height
                contentHeight: Math.max(height, wideHeader.implicitHeight + 2 * LockMetrics.widePadding)
                boundsBehavior: Flickable.StopAtBounds

                LockHeader {
                    id: wideHeader

                    anchors.centerIn: parent
                    width: parent.width - 2 * LockMetrics.widePadding
                    compact: root.compact
                    hasPin: true
                    enteredCount: screenState.enteredCount
                    message: screenState.message
                }
            }
            Flickable {
                width: parent.width / 2
                height: parent.height
                contentHeight: Math.max(height, wideKeypad.height + LockMetrics.keypadGap)
                boundsBehavior: Flickable.StopAtBounds

                LockKeypad {
                    id: wideKeypad

                    anchors.centerIn: parent
                    keySize: root.keySize
                    onDigit: value => screenState.press(value)
                    onErase: screenState.deleteLast()
                    onBiometric: screenState.biometricKey()
                }
            }
        }
    }

    Component {
        id: pinTall

        Item {
            Flickable {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: tallKeypad.top
                anchors.leftMargin: LockMetrics.tallSidePadding
                anchors.rightMargin: LockMetrics.tallSidePadding
                contentHeight: Math.max(height, tallHeader.implicitHeight + 2 * LockMetrics.tallTopPadding)
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                LockHeader {
                    id: tallHeader

                    anchors.centerIn: parent
                    width: parent.width
                    compact: root.compact
                    hasPin: true
                    enteredCount: screenState.enteredCount
                    message: screenState.message
                }
            }
            LockKeypad {
                id: tallKeypad

                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: LockMetrics.keypadBottom
                keySize: root.keySize
                onDigit: value => screenState.press(value)
                onErase: screenState.deleteLast()
                onBiometric: screenState.biometricKey()
            }
        }
    }

    Component {
        id: deviceUnlock

        Item {
            Column {
                anchors.centerIn: parent
                width: parent.width - 2 * LockMetrics.viewPadding
                spacing: LockMetrics.deviceGap

                LockHeader {
                    width: parent.width
                    compact: root.compact
                    hasPin: false
                    enteredCount: 0
                    message: screenState.message
                }
                LockActionButton {
                    objectName: "bioUnlockButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Buka dengan biometrik"
                    glyph: LockMetrics.fingerprintGlyph
                    onClicked: screenState.bioUnlock()
                }
            }
        }
    }

    Component {
        id: recovery

        LockRecovery {
            lockState: screenState
        }
    }
}

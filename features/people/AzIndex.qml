pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.People

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The letter index along a long list: a tap or a drag picks the nearest letter that has
// people; the list jumps there. At a desk the strip takes the focus with Tab: a typed letter, the
// arrow keys, Home and End choose as a touch does.
Item {
    id: root

    property alias letters: index.letters

    signal letterChosen(string letter)

    implicitWidth: 28
    activeFocusOnTab: true
    onActiveFocusChanged: {
        if (!root.activeFocus)
            index.release();
    }
    Keys.onUpPressed: index.step(-1)
    Keys.onDownPressed: index.step(1)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Home) {
            index.release();
            index.step(1);
        } else if (event.key === Qt.Key_End) {
            index.release();
            index.step(-1);
        } else if (event.text.length === 1 && index.alphabet.indexOf(event.text.toUpperCase()) >= 0) {
            index.key(event.text);
        } else {
            return;
        }
        event.accepted = true;
    }
    Accessible.role: Accessible.Slider
    Accessible.name: "Indeks huruf"
    Accessible.description: "Seret ke atas atau ke bawah untuk melompat ke huruf"

    AzIndexState {
        id: index

        onLetterChosen: letter => root.letterChosen(letter)
    }
    Rectangle {
        anchors.fill: parent
        visible: root.activeFocus
        color: Theme.transparent
        radius: width / 2
        border.width: Theme.sizeFocusRing
        border.color: Theme.focusRing
    }
    Column {
        anchors.fill: parent

        Repeater {
            model: index.alphabet

            Label {
                required property string modelData

                width: root.width
                height: root.height / 27
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: modelData
                textFormat: Text.PlainText
                font: Theme.sans(10.5, modelData === index.active ? Font.ExtraBold : Font.DemiBold, 0)
                color: modelData === index.active ? VeltoColors.tabDark : (index.letters.indexOf(modelData) >= 0 ? VeltoColors.ink3 : VeltoColors.faint)
                opacity: modelData === index.active || index.letters.indexOf(modelData) >= 0 ? 1 : 0.5
            }
        }
    }
    MouseArea {
        objectName: "azTouch"
        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => index.touch(mouse.y, root.height)
        onPositionChanged: mouse => {
            if (pressed)
                index.touch(mouse.y, root.height);
        }
        onReleased: index.release()
        onCanceled: index.release()
    }
}

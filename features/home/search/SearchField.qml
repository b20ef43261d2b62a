import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Home.Search
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The search field of the app bar: its hint, the clear button or the Esc key cap, and the keys
// that move the selection.
Rectangle {
    id: root

    required property SearchScreenState screenState
    readonly property alias input: edit

    signal closeRequested

    implicitHeight: Theme.sizeField
    radius: Theme.radiusControl
    color: VeltoColors.surface2
    border.width: edit.activeFocus ? Theme.sizeOutlineStrong * 0.75 : 0
    border.color: VeltoColors.line

    KitIcon {
        id: lead

        x: Theme.spaceM
        anchors.verticalCenter: parent.verticalCenter
        glyph: "search"
        tone: VeltoColors.muted
    }
    TextField {
        id: edit

        objectName: "searchField"
        anchors.left: lead.right
        anchors.right: tail.left
        anchors.leftMargin: Theme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        placeholderText: "Cari orang, pesan, file, projek, surat…"
        font: Theme.bodyLarge
        color: VeltoColors.text
        placeholderTextColor: VeltoColors.muted
        background: null
        focus: true
        inputMethodHints: Qt.ImhNoPredictiveText
        Accessible.name: "Cari"
        onTextChanged: root.screenState.setQuery(edit.text)
        onAccepted: {
            root.screenState.submit();
            edit.forceActiveFocus();
        }
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Down) {
                root.screenState.moveActive(1);
                event.accepted = true;
            } else if (event.key === Qt.Key_Up) {
                root.screenState.moveActive(-1);
                event.accepted = true;
            } else if (event.key === Qt.Key_Escape) {
                if (!root.screenState.escape())
                    root.closeRequested();
                event.accepted = true;
            }
        }
    }
    Item {
        id: tail

        anchors.right: parent.right
        anchors.rightMargin: Theme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(clear.visible ? clear.width : 0, esc.visible ? esc.width : 0)
        height: Theme.sizeTap

        RoundIconButton {
            id: clear

            objectName: "searchClear"
            anchors.centerIn: parent
            visible: edit.text.length > 0
            glyph: Theme.iconClose
            tooltip: "Hapus kata kunci"
            fill: Theme.transparent
            implicitWidth: Theme.sizeRowIcon
            implicitHeight: Theme.sizeRowIcon
            onClicked: {
                edit.clear();
                edit.forceActiveFocus();
            }
        }
        SearchKeyCap {
            id: esc

            anchors.centerIn: parent
            visible: edit.text.length === 0
            label: "Esc"
        }
    }
}

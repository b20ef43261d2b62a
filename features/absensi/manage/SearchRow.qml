import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The search of the administration lists: typing only edits; the search key or the clear button
// asks the list again.
TextField {
    id: root

    signal search

    placeholderText: "Cari nama / kode pegawai"
    // Read out as its hint says, also once a search stands in it.
    Accessible.name: root.placeholderText
    leftPadding: Theme.spaceXxxl
    rightPadding: root.text.length > 0 ? Theme.spaceXxxl + Theme.spaceS : Theme.spaceM
    inputMethodHints: Qt.ImhNoPredictiveText // qmllint disable
    EnterKey.type: Qt.EnterKeySearch // qmllint disable
    onAccepted: root.search()

    KitIcon {
        anchors.left: parent.left
        anchors.leftMargin: Theme.spaceM
        anchors.verticalCenter: parent.verticalCenter
        glyph: "search"
        size: Theme.sizeIconSmall
        tone: VeltoColors.muted
    }
    RoundIconButton {
        objectName: "clearSearch"
        visible: root.text.length > 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        glyph: Theme.iconClose
        tooltip: "Hapus pencarian"
        fill: Theme.transparent
        iconSize: Theme.sizeIconSmall
        onClicked: {
            root.clear();
            root.search();
        }
    }
}

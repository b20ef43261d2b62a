import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The six filters with a small preview of the current page each; a tap picks one.
VeltoSheet {
    id: root

    property int current: -1
    property bool manyPages: false
    property bool applyAll: false
    property var previews: ["", "", "", "", "", ""]
    readonly property var labels: ["Asli", "Ajaib", "Hitam-putih", "Grayscale", "Hemat tinta", "Foto"]

    signal chosen(int filter, bool all)

    function ask(current: int, manyPages: bool) {
        root.current = current;
        root.manyPages = manyPages;
        root.applyAll = false;
        root.previews = ["", "", "", "", "", ""];
        root.open();
    }
    function setPreview(filter: int, image: string) {
        const next = root.previews.slice();
        next[filter] = image;
        root.previews = next;
    }

    objectName: "scanFilterSheet"
    onFinished: value => {
        if (value !== undefined)
            root.chosen(value, root.applyAll);
    }

    ListView {
        width: root.width
        height: 150
        orientation: ListView.Horizontal
        spacing: Theme.spaceS
        leftMargin: Theme.spaceL
        rightMargin: Theme.spaceL
        clip: true
        model: 6

        delegate: AbstractButton {
            id: tile

            required property int index
            readonly property bool chosen: tile.index === root.current

            objectName: "scanFilter" + root.labels[tile.index]
            width: 84
            height: 150
            Accessible.name: root.labels[tile.index]
            onClicked: root.closeWith(tile.index)

            contentItem: Column {
                spacing: Theme.spaceXs

                Rectangle {
                    width: 84
                    height: 112
                    radius: Theme.radiusSmall
                    color: Theme.lightInk
                    border.width: tile.chosen ? 3 : 1
                    border.color: tile.chosen ? Theme.accent : VeltoColors.line
                    clip: true

                    Image {
                        anchors.fill: parent
                        anchors.margins: parent.border.width
                        source: root.previews[tile.index]
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        cache: false
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 18
                        height: 18
                        running: root.previews[tile.index] === ""
                        visible: running
                    }
                }
                Label {
                    width: 84
                    horizontalAlignment: Text.AlignHCenter
                    text: root.labels[tile.index]
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.labelMedium.pixelSize
                    font.weight: tile.chosen ? Font.ExtraBold : Font.Medium
                    color: VeltoColors.text
                }
            }
        }
    }
    KitCheckRow {
        objectName: "scanFilterAll"
        x: Theme.spaceL
        visible: root.manyPages
        text: "Terapkan ke semua halaman"
        checked: root.applyAll
        onToggled: root.applyAll = checked
    }
}

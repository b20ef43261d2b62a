import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.VideoEditor

// qmllint disable

// The bottom bar: "Potong", "Sampul" and "Teks", always labelled; the chosen one opens its panel.
Rectangle {
    id: tabsBar

    // The editor screen: its colours and the open panel.
    required property Item page

    implicitHeight: 64
    color: tabsBar.page.bottomBar

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: [{
                    "label": "Potong",
                    "glyph": "content_cut"
                }, {
                    "label": "Sampul",
                    "glyph": "image"
                }, {
                    "label": "Teks",
                    "glyph": "title"
                }]

            AbstractButton {
                id: tab

                required property var modelData
                required property int index
                readonly property bool chosen: tabsBar.page.panel === tab.index

                objectName: "videoTab-" + tab.modelData.label
                Layout.fillWidth: true
                Layout.fillHeight: true
                Accessible.name: tab.modelData.label
                Accessible.selected: tab.chosen
                onClicked: tabsBar.page.panel = tab.index

                contentItem: Column {
                    spacing: 2

                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: tab.modelData.glyph
                        tone: tab.chosen ? tabsBar.page.accent : tabsBar.page.ink
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tab.modelData.label
                        textFormat: Text.PlainText
                        color: tab.chosen ? tabsBar.page.accent : tabsBar.page.ink
                        font: tab.chosen ? Theme.studioToolSelected : Theme.studioTool
                    }
                }
                background: Item {
                }
            }
        }
    }
}

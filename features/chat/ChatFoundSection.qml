pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Message hits of the chat search under the heading "Pesan".
Column {
    id: root

    required property var hits

    signal openHit(int index)

    SectionHeader {
        width: root.width
        title: "Pesan"
        padLeft: 16
        padTop: 16
        padBottom: 8
        Accessible.role: Accessible.Heading
    }
    Repeater {
        model: root.hits
        delegate: KitItemDelegate {
            id: hit

            required property var modelData
            required property int index

            width: root.width
            onClicked: root.openHit(hit.index)
            contentItem: RowLayout {
                spacing: Theme.spaceM

                KitIcon {
                    glyph: "chat_bubble_outline"
                    size: Theme.spaceXl
                    tone: VeltoColors.muted
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: hit.modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: VeltoColors.text
                        font.weight: Font.DemiBold
                    }
                    Label {
                        Layout.fillWidth: true
                        text: hit.modelData.line
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        maximumLineCount: 2
                        color: VeltoColors.muted
                    }
                }
                Label {
                    text: UiKit.relativeTime(hit.modelData.createdAt)
                    textFormat: Text.PlainText
                    color: VeltoColors.faint
                    font.pointSize: Theme.caption.pointSize
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// "Jejak audit": the first four entries, or all of them.
CardSection {
    id: root

    required property var rows
    property bool whole: false

    objectName: "auditCard"
    title: "Jejak audit · " + root.rows.length
    trailing: root.rows.length > 4 ? toggle : null

    Component {
        id: toggle

        TextLinkButton {
            text: root.whole ? "Ringkas" : "Semua"
            onClicked: root.whole = !root.whole
        }
    }
    Repeater {
        model: root.whole ? root.rows : root.rows.slice(0, 4)

        delegate: RowLayout {
            id: entry

            required property var modelData

            width: parent.width
            spacing: Theme.spaceS

            Rectangle {
                Layout.alignment: Qt.AlignTop // qmllint disable
                Layout.topMargin: Theme.spaceS
                width: Theme.sizeDot
                height: Theme.sizeDot
                radius: width / 2
                color: VeltoColors.faint
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceXs
                spacing: 0

                Label {
                    text: entry.modelData.label
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: entry.modelData.line
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.muted
                    wrapMode: Text.Wrap
                }
                Label {
                    visible: text.length > 0
                    text: entry.modelData.hash
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
                Label {
                    visible: text.length > 0
                    Layout.fillWidth: true
                    text: entry.modelData.reason
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}

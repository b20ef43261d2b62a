import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// The documents attached to a letter, each with its size and age; a row opens its options.
CardSection {
    id: root

    required property var card
    property bool busy: false

    signal addRequested
    signal optionsRequested(var attachment)

    objectName: "attachmentsCard"
    title: root.card.title ?? ""
    trailing: root.card.canAdd ? addButton : null

    Component {
        id: addButton

        TextLinkButton {
            objectName: "attachmentAdd"
            text: "Tambah"
            glyph: CenterUi.glyph("add")
            enabled: !root.busy
            onClicked: root.addRequested()
        }
    }
    Label {
        visible: (root.card.rows ?? []).length === 0
        width: parent.width
        topPadding: Theme.spaceS
        text: "Belum ada lampiran."
        textFormat: Text.PlainText
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
    Repeater {
        model: root.card.rows ?? []

        delegate: ItemDelegate {
            id: row

            required property var modelData

            objectName: "attachmentRow_" + row.modelData.fileName
            width: parent.width
            leftPadding: 0
            rightPadding: 0
            Accessible.name: row.modelData.fileName
            onClicked: root.optionsRequested(row.modelData.record)

            background: Rectangle {
                radius: Theme.radiusControl
                color: row.down ? Theme.pressed : row.hovered ? Theme.hover : Theme.transparent
            }
            contentItem: RowLayout {
                spacing: Theme.spaceM

                Rectangle {
                    implicitWidth: Theme.sizeMark
                    implicitHeight: Theme.sizeMark
                    radius: Theme.radiusControl
                    color: VeltoColors.paper2
                    Accessible.ignored: true

                    CenterIcon {
                        anchors.centerIn: parent
                        name: row.modelData.icon
                        tone: VeltoColors.ink3
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.fileName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
                RoundIconButton {
                    glyph: CenterUi.glyph("more_vert")
                    fill: Theme.transparent
                    tooltip: "Opsi lampiran"
                    Accessible.name: "Opsi lampiran"
                    onClicked: root.optionsRequested(row.modelData.record)
                }
            }
        }
    }
}

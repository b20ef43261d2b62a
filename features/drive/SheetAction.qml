import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One action row of a storage sheet: a tinted square with the icon, the label and an optional
// subtitle; destructive rows come in the error colour.
ItemDelegate {
    id: root

    property string glyph
    property string label
    property string subtitle
    property color tone: VeltoColors.ink3
    property bool plain: true

    objectName: "sheetAction_" + root.label
    leftPadding: 20
    rightPadding: 20
    Accessible.name: root.label
    // At a desk the sheet's rows are reached with Tab like its tiles, and Return or Enter chooses
    // one as Space does.
    focusPolicy: Qt.StrongFocus // qmllint disable
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        // A chosen row (the folder picker's current top level) stands on the same band as the
        // kit's chosen rows beside it.
        color: root.down || root.highlighted ? Theme.pressed : (root.hovered || root.visualFocus ? Theme.hover : Theme.transparent)
        border.width: root.visualFocus ? Theme.sizeFocusRing : 0
        border.color: Theme.focusRing
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 10
            color: Qt.alpha(root.tone, VeltoColors.isDark ? 0.16 : 0.1)

            KitIcon {
                anchors.centerIn: parent
                glyph: root.glyph
                size: 19
                tone: root.tone
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.listTitle
                color: root.plain ? VeltoColors.text : root.tone
            }
            Label {
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
}

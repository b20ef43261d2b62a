import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The compact error box inside a card: the failure's friendly text, warning colours when there
// is no connection, and "Coba lagi" with a retry action. Read out whenever it changes.
Rectangle {
    id: root

    property var error
    property bool canRetry: false

    signal retry

    readonly property bool offline: UiKit.isOffline(root.error)
    readonly property color accent: root.offline ? VeltoColors.warn : VeltoColors.bad

    implicitHeight: row.implicitHeight + 2 * Theme.spaceSM
    radius: Theme.radiusNote
    color: root.offline ? VeltoColors.warnSoft : VeltoColors.badSoft
    border.width: 1
    border.color: Theme.fade(root.accent, 0.25)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: UiKit.friendlyError(root.error)

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: Theme.spaceML
        anchors.topMargin: Theme.spaceSM
        anchors.rightMargin: Theme.spaceXsS
        anchors.bottomMargin: Theme.spaceSM
        spacing: Theme.spaceSM

        KitIcon {
            glyph: root.offline ? Theme.iconOffline : Theme.iconWarning
            size: 20
            tone: root.accent
        }
        Label {
            objectName: "errorNoteText"
            Layout.fillWidth: true
            text: UiKit.friendlyError(root.error)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.bodyCompact
            lineHeight: 1.35
        }
        TextLinkButton {
            objectName: "errorNoteRetry"
            visible: root.canRetry
            glyph: Theme.iconRetry
            text: "Coba lagi"
            onClicked: root.retry()
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The attempt still running: its title, its deadline, and "Lanjutkan".
SoftCard {
    id: root

    required property var attempt

    objectName: "asmActiveBanner"
    tappable: true
    tone: VeltoColors.tabSoft
    innerPadding: Theme.spaceL
    accessibleLabel: "Tes sedang berlangsung " + (root.attempt.title ?? "")

    RowLayout {
        width: parent.width
        spacing: Theme.spaceM

        Rectangle {
            implicitWidth: Theme.sizeRowIcon
            implicitHeight: Theme.sizeRowIcon
            radius: Theme.radiusControl
            color: AsmStyle.accent

            KitIcon {
                anchors.centerIn: parent
                glyph: "play_arrow"
                tone: AsmStyle.white
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                text: "Tes sedang berlangsung"
                font: Theme.badgeLabel
                color: VeltoColors.tabDark
            }
            Label {
                Layout.fillWidth: true
                text: root.attempt.title ?? ""
                textFormat: Text.PlainText
                font: Theme.titleSmall
                color: VeltoColors.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.attempt.deadline ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
        }
        Label {
            text: "Lanjutkan"
            font: Theme.textButton
            color: VeltoColors.tabDark
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Mail
import Velto.Widgets

// Home's mail card: how many mails wait for a reply, or an invitation to connect a mailbox. It
// takes no space while the user has no mail (a column, whose height follows what it shows:
// Home's loader takes its item's height).
Column {
    id: root

    objectName: "mailHomeEntry"
    width: parent ? parent.width : implicitWidth

    MailHomeState {
        id: home

        onOpenLocation: location => VeltoOneAppState.router.push(location)
    }
    Component.onCompleted: home.probe()

    SoftCard {
        id: card

        visible: home.shown
        width: root.width
        innerPadding: Theme.spaceM
        tappable: true
        accessibleLabel: "Email, " + home.subtitle
        onTapped: home.open()

        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: 38
                Layout.preferredHeight: 38
                radius: 12
                color: Qt.alpha(VeltoColors.info, VeltoColors.isDark ? 0.2 : 0.12)
                Accessible.ignored: true

                KitIcon {
                    anchors.centerIn: parent
                    glyph: "mail"
                    size: 20
                    tone: VeltoColors.info
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    text: "Email"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font.pointSize: Theme.listTitle.pointSize
                    font.weight: Font.Bold
                    font.family: Theme.titleMedium.family
                }
                Label {
                    objectName: "mailHomeSubtitle"
                    Layout.fillWidth: true
                    text: home.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: home.waiting >= 1 ? VeltoColors.tabDark : VeltoColors.muted
                    font.pixelSize: Theme.caption.pixelSize
                    font.family: Theme.caption.family
                    font.weight: home.waiting >= 1 ? Font.DemiBold : Font.Normal
                }
            }
            CountBadge {
                visible: home.waiting >= 1
                count: Math.max(0, home.waiting)
                Accessible.ignored: true
            }
            KitIcon {
                glyph: Theme.iconChevron
                size: 20
                tone: VeltoColors.faint
                Accessible.ignored: true
            }
        }
    }
}

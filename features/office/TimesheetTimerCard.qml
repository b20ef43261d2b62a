import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The timer card: a start card when no timer runs (tappable only when a timer may start), else
// the running timer with its clock, its work and the stop and discard buttons.
Item {
    id: root

    // {running, canStart, subtitle, work, description}
    required property var timer
    required property string clock
    required property string clockSpoken

    signal startRequested
    signal stopRequested
    signal discardRequested

    implicitHeight: root.timer.running ? hero.implicitHeight : startCard.implicitHeight

    SoftCard {
        id: startCard

        objectName: "timerStart"
        visible: !root.timer.running
        width: parent.width
        innerPadding: Theme.spaceL
        tappable: root.timer.canStart ?? false
        accessibleLabel: "Mulai timer. Catat jam otomatis saat Anda bekerja"
        onTapped: root.startRequested()

        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: Theme.sizeRowIcon
                Layout.preferredHeight: Theme.sizeRowIcon
                radius: Theme.radiusControl
                color: VeltoColors.okSoft

                KitIcon {
                    anchors.centerIn: parent
                    glyph: "play_arrow"
                    tone: VeltoColors.ok
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    width: parent.width
                    text: "Mulai timer"
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Label {
                    objectName: "timerStartSubtitle"
                    width: parent.width
                    text: root.timer.subtitle ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            KitIcon {
                visible: root.timer.canStart ?? false
                glyph: Theme.iconChevron
                tone: VeltoColors.muted
            }
        }
    }
    HeroCard {
        id: hero

        objectName: "timerRunning"
        visible: root.timer.running ?? false
        width: parent.width
        startColor: Theme.timerHeroStart
        endColor: Theme.timerHeroEnd

        Column {
            width: parent.width
            spacing: Theme.spaceS

            Row {
                spacing: Theme.spaceS

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.sizeDot
                    height: Theme.sizeDot
                    radius: height / 2
                    color: Theme.successOnDark
                }
                Label {
                    text: "TIMER BERJALAN"
                    textFormat: Text.PlainText
                    font: Theme.eyebrow
                    color: Theme.textOnDarkMuted
                }
            }
            Label {
                objectName: "timerClock"
                text: root.clock
                textFormat: Text.PlainText
                font.family: Theme.displayMedium.family
                font.pixelSize: Theme.displayMedium.pixelSize
                font.weight: Font.Bold
                color: Theme.textOnDark
                Accessible.name: root.clockSpoken
            }
            Label {
                objectName: "timerWork"
                width: parent.width
                text: root.timer.work ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleMedium
                color: Theme.textOnDark
            }
            Label {
                visible: (root.timer.description ?? "").length > 0
                width: parent.width
                text: root.timer.description ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: Theme.textOnDarkMuted
            }
            Row {
                spacing: Theme.spaceS

                KitButton {
                    objectName: "timerStop"
                    text: "Stop"
                    glyph: "stop"
                    fill: Theme.textOnDark
                    ink: Theme.nearBlack
                    onClicked: root.stopRequested()
                }
                KitButton {
                    objectName: "timerDiscard"
                    text: "Buang"
                    fill: Theme.darkFillStrong
                    ink: Theme.textOnDark
                    onClicked: root.discardRequested()
                }
            }
        }
    }
}

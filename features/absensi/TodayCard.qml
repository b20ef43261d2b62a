import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The hub's hero card: today's date and state, the clock-in and clock-out times, what to do
// next and the button to clocking.
HeroCard {
    id: root

    // {date, badge, badgeTone, inTime, outTime, sentence, button, buttonEnabled}
    property var today: ({})
    property bool busy: false

    signal clock

    ColumnLayout {
        width: root.availableWidth
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true

            Label {
                objectName: "todayDate"
                Layout.fillWidth: true
                text: root.today.date ?? ""
                textFormat: Text.PlainText
                font: Theme.listTitle
                color: Theme.textOnDark
                elide: Text.ElideRight
            }
            Badge2 {
                objectName: "todayBadge"
                text: root.today.badge ?? ""
                tone: root.today.badgeTone === "light" ? Theme.textOnDark : VeltoColors[root.today.badgeTone ?? "ok"]
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceL

            TimeBlock {
                Layout.fillWidth: true
                label: "Masuk"
                value: root.today.inTime ?? "—"
            }
            Rectangle {
                Layout.preferredWidth: Theme.sizeHairline
                Layout.fillHeight: true
                color: Theme.darkHairline
            }
            TimeBlock {
                Layout.fillWidth: true
                label: "Pulang"
                value: root.today.outTime ?? "—"
            }
        }
        Label {
            objectName: "todaySentence"
            Layout.fillWidth: true
            text: root.today.sentence ?? ""
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: Theme.textOnDarkMuted
            wrapMode: Text.Wrap
        }
        AccentButton {
            objectName: "clockButton"
            glyph: Theme.iconFingerprint
            text: root.today.button ?? ""
            hasAction: root.today.buttonEnabled === true
            busy: root.busy
            onClicked: root.clock()
        }
        Label {
            Layout.fillWidth: true
            text: "GPS + foto wajah, aturan radius dan jam sama dengan Hadiro web."
            textFormat: Text.PlainText
            font: Theme.captionRegular
            color: Theme.textOnDarkFaint
            wrapMode: Text.Wrap
        }
    }
}

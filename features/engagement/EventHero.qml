import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The event's hero card: its kind and status, title, time, place, organiser and map button.
HeroCard {
    id: root

    required property var hero

    signal openMap

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Repeater {
                model: root.hero.chips ?? []

                Rectangle {
                    id: chip

                    required property var modelData
                    readonly property color ink: chip.modelData.tone === "cancelled" ? Theme.warningOnDark : chip.modelData.tone === "done" ? Theme.textOnDark : VeltoColors.kraft

                    width: chipText.implicitWidth + 2 * Theme.spaceS
                    height: chipText.implicitHeight + Theme.spaceXs
                    radius: Theme.radiusPill
                    color: VeltoColors.tint(chip.ink, 0.18)

                    Label {
                        id: chipText

                        anchors.centerIn: parent
                        text: chip.modelData.text
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: chip.ink
                    }
                }
            }
        }
        Label {
            objectName: "eventTitle"
            Layout.fillWidth: true
            text: root.hero.title ?? ""
            textFormat: Text.PlainText
            font: Theme.titleLarge
            color: Theme.textOnDark
            wrapMode: Text.Wrap
        }
        // A positioner, not the layout: the facts are made anew with every reload of the event,
        // and a Qt 6.4 layout moved while its Repeater replaces its items reads an item already
        // being destroyed (a crash).
        Column {
            Layout.fillWidth: true
            visible: ((root.hero.timeText ?? "") + (root.hero.location ?? "") + (root.hero.organizer ?? "")).length > 0
            spacing: Theme.spaceS

            Repeater {
                model: [{
                        "glyph": Theme.iconClock,
                        "text": root.hero.timeText ?? ""
                    }, {
                        "glyph": "place",
                        "text": root.hero.location ?? ""
                    }, {
                        "glyph": Theme.iconPerson,
                        "text": root.hero.organizer ?? ""
                    }]

                RowLayout {
                    id: fact

                    required property var modelData

                    width: parent ? parent.width : 0
                    visible: fact.modelData.text.length > 0
                    spacing: Theme.spaceS

                    KitIcon {
                        Layout.alignment: Qt.AlignTop
                        glyph: fact.modelData.glyph
                        size: 16
                        tone: VeltoColors.kraft
                    }
                    Label {
                        Layout.fillWidth: true
                        text: fact.modelData.text
                        textFormat: Text.PlainText
                        font: Theme.sans(13.5, Font.Normal, 0)
                        color: Theme.textOnDark
                        opacity: 0.85
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
        KitButton {
            objectName: "eventMap"
            visible: (root.hero.mapLink ?? "").length > 0
            text: "Buka peta"
            glyph: "map"
            fill: Theme.darkFillStrong
            ink: Theme.textOnDark
            buttonHeight: 44
            onClicked: root.openMap()
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// "Peserta": the going, maybe and waiting lists of an event, with manual check-in for the
// organiser on the going list.
Column {
    id: root

    required property EventDetailState detail

    signal checkin(string sub)

    spacing: Theme.spaceM

    SectionHeader {
        width: parent.width
        title: "Peserta"
    }
    SegmentedControl {
        objectName: "eventAttendeeTabs"
        width: parent.width
        value: root.detail.tab
        options: root.detail.segments
        onSelected: value => root.detail.tab = value
    }
    EmptyNote {
        width: parent.width
        visible: root.detail.attendees.length === 0
        glyph: "people_outline"
        title: "Belum ada"
        message: "Belum ada peserta di daftar ini."
    }
    SoftCard {
        width: parent.width
        visible: root.detail.attendees.length > 0

        Column {
            width: parent.width

            Repeater {
                model: root.detail.attendees

                RowLayout {
                    id: person

                    required property var modelData

                    objectName: "attendee_" + person.modelData.sub
                    width: parent.width
                    height: Math.max(56, implicitHeight + Theme.spaceS)
                    spacing: Theme.spaceM

                    Item {
                        Layout.preferredWidth: Theme.spaceXs
                    }
                    PersonAvatar {
                        person: person.modelData.person
                        size: 38
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: person.modelData.name
                            textFormat: Text.PlainText
                            font: Theme.listTitle
                            color: VeltoColors.text
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: person.modelData.subtitle
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.ink3
                            elide: Text.ElideRight
                        }
                    }
                    KitIcon {
                        visible: person.modelData.verified
                        glyph: "verified"
                        tone: VeltoColors.ok
                        Accessible.name: "Sudah check-in"
                    }
                    RoundIconButton {
                        objectName: "checkin_" + person.modelData.sub
                        visible: person.modelData.canCheckin
                        glyph: "how_to_reg"
                        tooltip: "Check-in manual " + person.modelData.name
                        fill: Theme.transparent
                        onClicked: root.checkin(person.modelData.sub)
                    }
                    Item {
                        Layout.preferredWidth: Theme.spaceXs
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Meet
import Velto.Widgets

// Choosing the owner of a follow-up among the meeting's participants.
VeltoSheet {
    id: root

    property var people: []
    property string current
    property string mentioned

    signal picked(string identity)

    objectName: "ownerPicker"
    // At most 70 % of the window; more people scroll.
    maxHeight: root.windowHeight * 0.7
    onFinished: value => {
        if (value)
            root.picked(value);
    }

    ColumnLayout {
        width: parent.width
        spacing: 0

        MeetSheetHeader {
            Layout.fillWidth: true
            title: "Pilih PIC"
            subtitle: "Peserta meeting yang ber-akun VELTO"
        }
        Label {
            Layout.leftMargin: Theme.spaceXl
            visible: root.mentioned.length > 0
            text: "Disebut di notulen: \"" + root.mentioned + "\""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Repeater {
            model: root.people

            delegate: KitItemDelegate {
                id: person

                required property var modelData

                Layout.fillWidth: true
                highlighted: person.modelData.identity === root.current
                onClicked: root.closeWith(person.modelData.identity)

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    Rectangle {
                        implicitWidth: 36
                        implicitHeight: 36
                        radius: 18
                        color: person.modelData.color

                        Label {
                            anchors.centerIn: parent
                            text: person.modelData.initials
                            textFormat: Text.PlainText
                            font: Theme.labelMedium
                            color: Theme.textOnDark
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: person.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: person.modelData.email
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                    KitIcon {
                        visible: person.highlighted
                        glyph: Theme.iconCheck
                        tone: VeltoColors.ok
                        Accessible.name: "Terpilih"
                    }
                }
            }
        }
    }
}

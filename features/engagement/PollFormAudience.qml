import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Where a new poll goes: the chat it came from, or an audience, some people and whether it is
// an important one.
Column {
    id: root

    required property PollFormState form
    required property var rules
    readonly property bool people: root.form.audience?.type === "people"

    spacing: Theme.spaceS

    FieldLabel {
        text: root.form.chatMode ? "Dikirim ke" : "Untuk siapa"
    }
    RowLayout {
        width: parent.width
        visible: root.form.chatMode
        spacing: Theme.spaceS

        KitIcon {
            glyph: "chat"
            tone: VeltoColors.muted
        }
        Label {
            objectName: "pollChatLabel"
            Layout.fillWidth: true
            text: root.form.audience?.label ?? "Chat VeChat"
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.text
            elide: Text.ElideRight
        }
    }
    AudiencePicker {
        width: parent.width
        visible: !root.form.chatMode
        options: root.form.audiences
        value: root.people ? ({}) : root.form.audience
        onChosen: audience => root.form.chooseAudience(audience)
    }
    KitChip {
        objectName: "pollPeopleChip"
        visible: !root.form.chatMode
        text: root.form.peopleChip
        glyph: "group"
        chosen: root.people
        onClicked: root.form.choosePeople()
    }
    Flow {
        width: parent.width
        visible: !root.form.chatMode && root.people
        spacing: Theme.spaceXs

        Repeater {
            model: root.form.people

            KitChip {
                id: person

                required property var modelData

                text: person.modelData.name
                glyph: Theme.iconClose
                Accessible.name: "Hapus " + person.modelData.name
                onClicked: root.form.removePerson(person.modelData.sub)
            }
        }
        KitChip {
            text: "Tambah"
            glyph: Theme.iconAdd
            onClicked: root.form.askPerson()
        }
    }
    MenuRow {
        width: parent.width
        visible: !root.form.chatMode && root.form.canPublishCompany
        glyph: "campaign"
        title: "Polling penting (kampanye)"
        subtitle: "Disematkan di Beranda & paling atas daftar sampai penerima memilih atau polling ditutup"
        tappable: true
        last: true
        onActivated: root.form.setRule("campaign", !root.rules.campaign)
        trailing: Component {
            KitSwitch {
                checked: root.rules.campaign ?? false
                Accessible.name: "Polling penting (kampanye)"
                onToggled: root.form.setRule("campaign", checked)
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves no members of the maps handed over from C++.
// qmllint disable

// The ringtone sheet: the default ringtone, or one conversation's when conversationId is set.
// A row chosen is stored at once and the sheet shows the new choice.
VeltoSheet {
    id: root

    property alias conversationId: picker.conversationId
    property alias contactName: picker.contactName

    objectName: "ringtoneSheet"
    parent: Overlay.overlay

    RingtonePickerState {
        id: picker

        objectName: "ringtonePicker"
        onToast: text => VeltoOneAppState.showToast(text)
    }

    Label {
        objectName: "ringtoneTitle"
        width: root.width
        leftPadding: Theme.spaceL
        rightPadding: Theme.spaceL
        bottomPadding: Theme.spaceS
        text: picker.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.titleMediumBold
        color: VeltoColors.text
        Accessible.role: Accessible.Heading
    }
    Flickable {
        width: root.width
        height: Math.min(list.implicitHeight, (root.parent ? root.parent.height * 0.8 : 600) - 80)
        contentHeight: list.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: list

            width: parent.width

            Repeater {
                model: picker.options
                delegate: MenuRow {
                    id: option

                    required property var modelData

                    objectName: "ringtone_" + (modelData.action ? "pick" : modelData.key)
                    width: list.width
                    glyph: modelData.glyph
                    title: modelData.label
                    subtitle: modelData.subtitle
                    tappable: true
                    tone: modelData.selected ? VeltoColors.ok : VeltoColors.text
                    trailing: option.modelData.selected ? selectedMark : null
                    onActivated: option.modelData.action ? picker.pickFile() : picker.choose(option.modelData.key)
                }
            }
        }
    }
    Component {
        id: selectedMark

        KitIcon {
            glyph: "check_circle"
            size: 22
            tone: VeltoColors.ok
            Accessible.ignored: false
            Accessible.role: Accessible.StaticText
            Accessible.name: "Dipilih"
        }
    }
}

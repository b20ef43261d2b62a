import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The profile of one holder of a position: photo, name, role, unit and, for a second post,
// the position it is held alongside.
VeltoSheet {
    id: root

    property var person: ({})

    function show(person: var) {
        if (person.name === undefined)
            return;
        root.person = person;
        root.open();
    }

    objectName: "orgProfile"
    parent: Overlay.overlay

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceS

        AvatarCircle {
            Layout.alignment: Qt.AlignHCenter
            size: Theme.sizeAvatarProfile + Theme.spaceXl
            source: root.person.avatarUrl ?? ""
            initials: root.person.initials ?? ""
        }
        Label {
            objectName: "orgProfileName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.person.name ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.headlineSmall
            color: VeltoColors.text
        }
        Label {
            objectName: "orgProfileRole"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.person.role ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: VeltoColors.ink3
        }
        Label {
            Layout.fillWidth: true
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: root.person.unit ?? ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.ink3
        }
        Pill {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: Theme.spaceXl
            visible: (root.person.rangkap ?? "").length > 0
            text: root.person.rangkap ?? ""
            tone: UiKit.Info
        }
        Item {
            Layout.preferredHeight: Theme.spaceXl
            visible: (root.person.rangkap ?? "").length === 0
        }
    }
}

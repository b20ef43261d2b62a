import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// One member's actions: a role for the member, and suspending or reactivating the account
// (withheld on the user's own row).
VeltoSheet {
    id: root

    property DriveTeamState team: null
    property string memberId
    property var menu: ({})

    // Opens the sheet of one member of team.
    function show(t, id) {
        root.team = t;
        root.memberId = id;
        root.menu = t.memberMenu(id);
        root.open();
    }

    objectName: "driveTeamMemberSheet"
    onFinished: value => {
        if (value !== undefined && root.team)
            root.team.choose(root.memberId, value);
    }

    SheetHeader {
        width: root.width
        title: root.menu.name ?? ""
        subtitle: root.menu.email ?? ""

        AvatarCircle {
            size: 44
            initials: root.menu.initials ?? ""
        }
    }
    Repeater {
        model: root.menu.entries ?? []

        Column {
            id: entry

            required property var modelData

            width: root.width

            Rectangle {
                visible: entry.modelData.key.startsWith("status:")
                width: parent.width
                height: 1
                color: VeltoColors.line
            }
            SheetAction {
                width: parent.width
                glyph: entry.modelData.glyph
                label: entry.modelData.label
                tone: entry.modelData.tone === "accent" ? Theme.accent : (entry.modelData.tone === "ok" ? VeltoColors.ok : (entry.modelData.tone === "bad" ? VeltoColors.bad : VeltoColors.ink3))
                plain: entry.modelData.tone === ""
                onClicked: root.closeWith(entry.modelData.key)
            }
        }
    }
    Item {
        width: 1
        height: Theme.spaceL
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The delegates are components that the list view creates; a bound component cannot be created by
// it, so they reach the page's state by id.
// qmllint disable unqualified

// The members of one department: its HR employees with their photo and employment type.
Rectangle {
    id: root

    property string name

    signal closed
    // A member was tapped: the department page opens the employee's page.
    signal memberOpened(string id, var row)

    color: VeltoColors.paper

    DepartmentMembersState {
        id: members

        name: root.name
    }
    BigAppBar {
        id: bar

        objectName: "membersBar"
        width: parent.width
        title: root.name
        canGoBack: true
        onBack: root.closed()
    }
    CenterListView {
        id: list

        objectName: "membersList"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        pager: members.list
        model: members.list
        rowGap: Theme.spaceSM

        delegate: SoftCard {
            id: member

            required property int index
            readonly property var card: members.card(member.index)

            objectName: "member_" + member.card.title
            x: Theme.spaceL
            width: list.width - 2 * Theme.spaceL
            innerPadding: Theme.spaceML
            accessibleLabel: member.card.title
            tappable: true
            onTapped: root.memberOpened(member.card.id, member.card.row)

            RowLayout {
                width: member.availableWidth
                spacing: Theme.spaceM

                AvatarCircle {
                    size: 42
                    source: member.card.avatar.length > 0 ? AuthImage.source(CenterUi.fileUrl(member.card.avatar)) : ""
                    initials: member.card.initials
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: member.card.title
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                    Label {
                        visible: text.length > 0
                        Layout.fillWidth: true
                        text: member.card.subtitle
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.ink3
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}

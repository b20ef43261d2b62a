pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The details of one conversation ("/chat/<id>/info"): a group with its members and the
// administrator's controls, or the other person's profile, and the conversation's settings.
Rectangle {
    id: root

    // The router's description of this page: args "id" (the conversation).
    property var route: ({})

    function ask(heading: string, text: string, label: string, onYes: var) {
        const dialog = confirmation.createObject(root, {
            title: heading,
            message: text,
            confirmLabel: label,
            onYes: onYes
        });
        dialog.open();
    }
    function confirmRemove(memberId: string) {
        const member = info.members.find(m => m.id === memberId);
        root.ask("Keluarkan " + (member ? member.name : "") + "?", "Anggota ini tidak akan menerima pesan grup lagi.", "Keluarkan", () => info.removeMember(memberId));
    }

    objectName: "conversationInfoScreen"
    color: VeltoColors.paper

    ConversationInfoScreenState {
        id: info

        objectName: "infoState"
        conversationId: root.route.args !== undefined && root.route.args.id !== undefined ? root.route.args.id : ""
    }
    // Back from a page it opened (adding members), the screen shows what changed.
    function shownAgain() {
        if (info.loaded)
            info.load();
    }

    Component.onCompleted: info.load()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 60
            color: VeltoColors.surface

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spaceXs
                anchors.rightMargin: Theme.spaceL

                KitToolButton {
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.sizeIcon
                    text: Theme.iconBack
                    ToolTip.visible: hovered
                    ToolTip.text: "Kembali"
                    Accessible.name: "Kembali"
                    onClicked: info.close()
                }
                Label {
                    objectName: "infoTitle"
                    Layout.fillWidth: true
                    text: info.title
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font.pointSize: Theme.appBarTitle.pointSize
                    font.weight: Font.Bold
                    Accessible.role: Accessible.Heading
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: VeltoColors.lineSoft
            }
        }
        ColumnLayout {
            objectName: "infoSkeleton"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: Theme.spaceXxl
            visible: !info.loaded && info.errorText.length === 0
            spacing: Theme.spaceM
            Accessible.name: "Memuat info"

            Skeleton {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 96
                implicitHeight: 96
                cornerRadius: 48
            }
            Skeleton {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 180
                implicitHeight: 16
            }
            Skeleton {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 120
                implicitHeight: 12
            }
            SkeletonList {
                Layout.fillWidth: true
                rowCount: 3
            }
            Item {
                Layout.fillHeight: true
            }
        }
        ErrorState {
            objectName: "infoError"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !info.loaded && info.errorText.length > 0
            error: info.errorText
            defaultTitle: "Gagal memuat"
            canRetry: true
            onRetry: info.retry()
        }
        // The content can always be pulled down to load it again.
        Flickable {
            id: scroller

            readonly property real availableWidth: scroller.width

            objectName: "infoContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: info.loaded
            clip: true
            contentWidth: width
            contentHeight: body.implicitHeight
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}

            PullToRefresh {
                target: scroller
                onTriggered: info.load()
            }
            ConversationInfoBody {
                id: body

                width: Math.min(scroller.availableWidth, 720)
                x: (scroller.availableWidth - width) / 2
                info: info
                onPickPhoto: pictureSheet.show()
                onEditAbout: editDialog.ask("Deskripsi grup", info.bio, 4)
                onEditName: editDialog.ask("Nama grup", info.groupName, 1)
                onOpenMember: memberId => {
                    memberSheet.memberId = memberId;
                    memberSheet.items = info.memberMenu(memberId);
                    memberSheet.open();
                }
                onLeaveAsked: root.ask("Keluar dari grup?", "Anda tidak akan menerima pesan grup ini lagi.", "Keluar", () => info.leave())
                onAppearance: fullPage.show("ChatAppearanceScreen.qml")
            }
        }
    }

    ChatPictureSheet {
        id: pictureSheet

        onPicked: path => info.changeAvatar(path)
    }
    ChatEditDialog {
        id: editDialog

        onSaved: value => {
            if (editDialog.title === "Nama grup")
                info.rename(value);
            else
                info.editBio(value);
        }
    }
    VeltoSheet {
        id: memberSheet

        property string memberId
        property var items: []

        objectName: "memberSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value === "remove")
                root.confirmRemove(memberSheet.memberId);
            else if (value !== undefined)
                info.memberAction(memberSheet.memberId, value);
        }

        // Whom the choices are about.
        Row {
            readonly property var member: info.members.find(m => m.id === memberSheet.memberId) ?? ({})

            x: Theme.spaceL
            height: 52
            spacing: Theme.spaceM

            ChatAvatar {
                anchors.verticalCenter: parent.verticalCenter
                size: 36
                name: parent.member.name ?? ""
                source: parent.member.avatarUrl ?? ""
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                width: memberSheet.width - 36 - 3 * Theme.spaceL
                text: parent.member.name ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.listTitle
            }
        }
        Rectangle {
            width: memberSheet.width
            height: 1
            color: VeltoColors.lineSoft
        }
        Repeater {
            model: memberSheet.items
            delegate: MenuRow {
                required property var modelData

                width: memberSheet.width
                glyph: modelData.glyph
                title: modelData.label
                tone: modelData.bad ? VeltoColors.bad : VeltoColors.text
                tappable: true
                onActivated: memberSheet.closeWith(modelData.action)
            }
        }
    }
    // The confirmations are made when asked, one at a time.
    Component {
        id: confirmation

        ConfirmDialog {
            id: dialog

            property var onYes: null

            parent: Overlay.overlay
            destructive: true
            onAnswered: yes => {
                if (yes && dialog.onYes)
                    dialog.onYes();
                dialog.destroy();
            }
        }
    }
    ConversationNotificationsSheet {
        sheet: info.notificationSheet
        onDismissed: info.closeNotifications()
    }
    ChatFullPage {
        id: fullPage
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// One Center role: its permissions by scope, its members, assigning it to a user for one module
// and withdrawing it.
ConsolePage {
    id: root

    property string roleId
    property var role: null
    readonly property string roleName: root.role && String(root.role.name ?? "").length > 0 ? String(root.role.name) : ""
    readonly property var detail: (load.data ?? {}).detail ?? {}
    readonly property var members: (load.data ?? {}).members ?? []
    readonly property var groups: SuperadminUi.scopeGroups(Array.isArray(root.detail.permission_ids) ? root.detail.permission_ids : [], (load.data ?? {}).descriptions ?? {})
    property var pendingWithdraw: null

    function scopeTone(scope) {
        if (scope === "hr")
            return VeltoColors.info;
        if (scope === "finance")
            return VeltoColors.ok;
        if (scope === "approval")
            return Theme.accent;
        return VeltoColors.ink3;
    }
    function unassign(member) {
        const modules = SuperadminUi.modulesWithRole(member, root.roleId);
        if (modules.length === 0)
            return;
        const name = SuperadminUi.memberName(member, "pengguna ini");
        root.pendingWithdraw = {
            "member": member,
            "modules": modules,
            "name": name
        };
        withdrawConfirm.title = "Cabut peran dari " + name + "?";
        withdrawConfirm.message = "Akses fitur yang bergantung pada peran ini ikut tertutup di semua aplikasi VELTO.";
        withdrawConfirm.open();
    }

    objectName: "roleDetailScreen"
    title: root.roleName.length > 0 ? root.roleName : "Peran"
    refreshing: load.loading && load.loaded
    onRefreshRequested: load.load()
    Component.onCompleted: {
        load.arg = root.roleId;
        load.load();
    }

    SuperadminLoad {
        id: load

        kind: "role"
    }
    SuperadminActions {
        id: actions

        onRoleChanged: message => {
            VeltoOneAppState.showToast(message, false);
            load.load();
        }
        onFailed: message => VeltoOneAppState.showToast(message, true)
    }
    AssignSheet {
        id: assign

        parent: Overlay.overlay
        roleName: root.roleName.length > 0 ? root.roleName : "peran ini"
        onFinished: value => {
            if (value && value.member)
                actions.assignRole(value.member, value.moduleId, root.roleId, assign.roleName);
        }
    }
    ConfirmDialog {
        id: withdrawConfirm

        objectName: "withdrawConfirm"
        parent: Overlay.overlay
        confirmLabel: "Cabut"
        destructive: true
        onAnswered: yes => {
            const pending = root.pendingWithdraw;
            root.pendingWithdraw = null;
            if (yes && pending)
                actions.withdrawRole(pending.member, pending.modules, pending.name);
        }
    }
    SkeletonList {
        Layout.fillWidth: true
        visible: load.loading && !load.loaded
        rowCount: 6
    }
    ErrorState {
        Layout.fillWidth: true
        visible: !load.loading && load.error.length > 0 && !load.loaded
        error: load.error
        message: load.error
        canRetry: true
        onRetry: load.load()
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: load.loaded
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            visible: text.length > 0
            text: String(root.detail.description ?? "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodyMedium
        }
        Flow {
            Layout.fillWidth: true
            visible: root.groups.length > 0
            spacing: Theme.spaceS

            Repeater {
                model: root.groups

                // A summary of the cards below, not a control: it takes no focus and shows no
                // hover. The accessibility tree leaves it out (the cards tell a reader the same):
                // a chip is a button there whatever role the view states, one that does nothing.
                delegate: KitChip {
                    required property var modelData

                    objectName: "roleScopeChip_" + modelData.scope
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: false
                    Accessible.ignored: true
                    glyph: modelData.glyph
                    iconTone: root.scopeTone(modelData.scope)
                    text: modelData.label + " · " + modelData.count
                }
            }
        }
        SectionHeader {
            Layout.fillWidth: true
            title: "Izin"
        }
        Repeater {
            model: root.groups

            delegate: SoftCard {
                id: scopeCard

                required property var modelData
                property bool expanded: scopeCard.modelData.expanded

                Layout.fillWidth: true

                Column {
                    width: parent.width

                    KitItemDelegate {
                        width: parent.width
                        Accessible.name: scopeCard.modelData.label
                        onClicked: scopeCard.expanded = !scopeCard.expanded
                        contentItem: RowLayout {
                            spacing: Theme.spaceM

                            KitIcon {
                                glyph: scopeCard.modelData.glyph
                                size: 20
                                tone: root.scopeTone(scopeCard.modelData.scope)
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                Label {
                                    Layout.fillWidth: true
                                    text: scopeCard.modelData.label
                                    textFormat: Text.PlainText
                                    color: VeltoColors.text
                                    font: Theme.listTitle
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: scopeCard.modelData.count + " izin"
                                    textFormat: Text.PlainText
                                    color: VeltoColors.muted
                                    font: Theme.bodySmall
                                }
                            }
                            KitIcon {
                                glyph: scopeCard.expanded ? "expand_less" : "expand_more"
                                size: 20
                                tone: VeltoColors.muted
                            }
                        }
                    }
                    Repeater {
                        model: scopeCard.expanded ? scopeCard.modelData.rows : []

                        delegate: Column {
                            required property var modelData

                            x: Theme.spaceXxl + Theme.spaceL
                            width: parent.width - x - Theme.spaceL
                            bottomPadding: Theme.spaceS

                            Label {
                                width: parent.width
                                text: modelData.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: VeltoColors.text
                                font: Theme.bodyMedium
                            }
                            Label {
                                width: parent.width
                                visible: modelData.subtitle.length > 0
                                text: modelData.subtitle
                                textFormat: Text.PlainText
                                color: VeltoColors.faint
                                font: Theme.captionRegular
                            }
                        }
                    }
                }
            }
        }
        EmptyState {
            Layout.fillWidth: true
            visible: root.groups.length === 0
            compact: true
            glyph: "key"
            title: "Belum ada izin"
            message: "Peran ini belum punya izin."
        }
        SectionHeader {
            Layout.fillWidth: true
            title: "Anggota (" + root.members.length + ")"
        }
        SoftCard {
            Layout.fillWidth: true

            Column {
                width: parent.width

                Label {
                    visible: root.members.length === 0
                    width: parent.width
                    padding: Theme.spaceL
                    text: "Belum ada anggota."
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.bodyMedium
                }
                Repeater {
                    model: root.members

                    delegate: Item {
                        id: memberRow

                        required property var modelData
                        readonly property bool holds: SuperadminUi.modulesWithRole(memberRow.modelData, root.roleId).length > 0

                        objectName: "member_" + String((memberRow.modelData.user ?? {}).id ?? "")
                        width: parent.width
                        implicitHeight: memberLine.implicitHeight + 2 * Theme.spaceS
                        height: implicitHeight

                        RowLayout {
                            id: memberLine

                            x: Theme.spaceL
                            y: Theme.spaceS
                            width: parent.width - 2 * Theme.spaceL
                            spacing: Theme.spaceM

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                Label {
                                    Layout.fillWidth: true
                                    text: SuperadminUi.memberName(memberRow.modelData, "")
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: VeltoColors.text
                                    font: Theme.listTitle
                                }
                                Label {
                                    objectName: "memberLine"
                                    Layout.fillWidth: true
                                    text: SuperadminUi.memberLine(memberRow.modelData, root.roleId)
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    color: VeltoColors.muted
                                    font: Theme.bodySmall
                                }
                            }
                            IconToolButton {
                                objectName: "memberWithdraw"
                                glyph: "person_remove"
                                tooltip: "Cabut peran"
                                tone: VeltoColors.bad
                                enabled: memberRow.holds && !actions.busy
                                onClicked: root.unassign(memberRow.modelData)
                            }
                        }
                    }
                }
            }
        }
        TextLinkButton {
            text: "Ubah izin peran di Center web"
            glyph: "open_in_new"
            onClicked: UiKit.openLink(SuperadminUi.centerWebUrl("/admin/roles"))
        }
        Item {
            Layout.preferredHeight: 72
        }
    }
    AccentButton {
        objectName: "assignRole"
        parent: root
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        fullWidth: false
        text: "Tetapkan"
        glyph: "person_add"
        enabled: !actions.busy
        onClicked: assign.open()
    }
}

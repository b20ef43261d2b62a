import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// "Peran & akses": the Center's roles, searchable; a role opens its detail.
ConsoleList {
    id: root

    property string search
    readonly property var roles: Array.isArray(load.data) ? load.data : []

    objectName: "rolesTab"
    // Back from a role's page, the counts show what was assigned or withdrawn there.
    function shownAgain() {
        if (load.loaded)
            load.load();
    }

    refreshing: load.loading && load.loaded
    onRefreshRequested: load.load()
    Component.onCompleted: load.load()

    SuperadminLoad {
        id: load

        kind: "roles"
    }
    SkeletonList {
        Layout.fillWidth: true
        visible: load.loading && !load.loaded
        rowCount: 6
    }
    EmptyState {
        objectName: "rolesError"
        Layout.fillWidth: true
        visible: !load.loading && load.error.length > 0 && !load.loaded
        glyph: "lock"
        title: "Peran Center tidak bisa dimuat"
        message: load.error
        hasAction: true
        actionLabel: "Buka Center web"
        actionGlyph: "open_in_new"
        onAction: UiKit.openLink(SuperadminUi.centerWebUrl("/admin/roles"))
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: load.loaded
        spacing: Theme.spaceM

        SoftCard {
            Layout.fillWidth: true
            innerPadding: Theme.spaceL

            RowLayout {
                width: parent.width
                spacing: Theme.spaceM

                KitIcon {
                    Layout.alignment: Qt.AlignTop
                    glyph: "info"
                    size: 20
                    tone: VeltoColors.info
                }
                Label {
                    Layout.fillWidth: true
                    text: "Peran & izin dikelola Velto Center (RBAC). Fitur Velto Duz mengikuti izin ini dan diperbarui di ponsel pengguna dalam ±2 menit. Akses aplikasi per orang diatur di VELTO ID → Pengguna."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                    font: Theme.bodySmall
                }
            }
        }
        KitTextField {
            objectName: "roleSearch"
            Layout.fillWidth: true
            hint: "Cari peran"
            glyph: "search"
            onTextChanged: root.search = text
        }
        Repeater {
            model: root.roles.filter(role => SuperadminUi.rolePasses(role, root.search))

            delegate: Entrance {
                id: entry

                required property var modelData
                required property int index

                Layout.fillWidth: true
                implicitHeight: card.implicitHeight
                index: entry.index

                SoftCard {
                    id: card

                    objectName: "roleCard_" + String(entry.modelData.id ?? "")
                    width: parent.width
                    innerPadding: Theme.spaceL
                    tappable: true
                    accessibleLabel: String(entry.modelData.name ?? "")
                    onTapped: VeltoOneAppState.router.push("/superadmin/roles/" + encodeURIComponent(String(entry.modelData.id ?? "")), entry.modelData)

                    RowLayout {
                        width: parent.width
                        spacing: Theme.spaceM

                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            width: 40
                            height: 40
                            radius: 12
                            color: VeltoColors.tint(Theme.accent, 0.12)

                            KitIcon {
                                anchors.centerIn: parent
                                glyph: "shield"
                                size: 22
                                tone: Theme.accent
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            RowLayout {
                                id: nameRow

                                Layout.fillWidth: true
                                spacing: Theme.spaceXs

                                Label {
                                    Layout.maximumWidth: Math.max(0, nameRow.width - 140)
                                    text: String(entry.modelData.name ?? "")
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: VeltoColors.text
                                    font: Theme.listTitle
                                }
                                Pill {
                                    visible: entry.modelData.is_active === false
                                    text: "Nonaktif"
                                    tone: UiKit.Warn
                                }
                                Pill {
                                    visible: entry.modelData.is_system === true
                                    text: "Sistem"
                                    tone: UiKit.Neutral
                                }
                                Item {
                                    Layout.fillWidth: true
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: text.length > 0
                                text: String(entry.modelData.description ?? "")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: VeltoColors.muted
                                font: Theme.bodySmall
                            }
                            Label {
                                Layout.fillWidth: true
                                text: (entry.modelData.users_count ?? 0) + " anggota · " + (entry.modelData.permissions_count ?? 0) + " izin"
                                textFormat: Text.PlainText
                                color: VeltoColors.faint
                                font: Theme.bodySmall
                            }
                        }
                        KitIcon {
                            glyph: "chevron_right"
                            size: 20
                            tone: VeltoColors.faint
                        }
                    }
                }
            }
        }
    }
}

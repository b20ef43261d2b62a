import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// "Persetujuan": who is responsible for each kind of approval; read only.
ConsoleList {
    id: root

    readonly property var answer: load.data ?? ({})
    readonly property var types: Array.isArray(root.answer.types) ? root.answer.types : []

    objectName: "approvalsTab"
    refreshing: load.loading && load.loaded
    onRefreshRequested: load.load()
    Component.onCompleted: load.load()

    SuperadminLoad {
        id: load

        kind: "approvals"
    }
    SkeletonList {
        Layout.fillWidth: true
        visible: load.loading && !load.loaded
        rowCount: 4
    }
    EmptyState {
        objectName: "approvalsError"
        Layout.fillWidth: true
        visible: !load.loading && load.error.length > 0 && !load.loaded
        glyph: "verified"
        title: load.status === 404 ? "Belum tersedia di Center" : "Tidak bisa dimuat"
        message: load.status === 404 ? "Pengaturan penanggung jawab persetujuan sedang disiapkan di Velto Center." : load.error
        hasAction: true
        actionLabel: "Buka Center web"
        actionGlyph: "open_in_new"
        onAction: UiKit.openLink(SuperadminUi.centerWebUrl("/admin/approvals"))
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: load.loaded
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            text: root.answer.can_edit === true ? "Anda pemilik: ubah penunjukan di Center web." : "Hanya pemilik yang bisa mengubah penunjukan."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        TextLinkButton {
            text: "Atur di Center web"
            glyph: "open_in_new"
            onClicked: UiKit.openLink(SuperadminUi.centerWebUrl("/admin/approvals"))
        }
        Repeater {
            model: root.types

            delegate: Entrance {
                id: entry

                required property var modelData
                required property int index
                readonly property var members: Array.isArray(entry.modelData.members) ? entry.modelData.members : []

                Layout.fillWidth: true
                implicitHeight: card.implicitHeight
                index: entry.index

                SoftCard {
                    id: card

                    objectName: "approvalType_" + String(entry.modelData.key ?? "")
                    width: parent.width
                    innerPadding: Theme.spaceL

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.spaceS

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceS

                            // Everything in the row keeps to its top: a wrapping title leaves
                            // the row's height behind for a moment while the width changes, and
                            // centred items would drop under the chips below.
                            KitIcon {
                                Layout.alignment: Qt.AlignTop
                                glyph: "verified"
                                size: 20
                                tone: Theme.accent
                            }
                            Label {
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignTop
                                text: String(entry.modelData.label ?? entry.modelData.key ?? "")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: VeltoColors.text
                                font: Theme.listTitle
                            }
                            Pill {
                                Layout.alignment: Qt.AlignTop
                                visible: entry.modelData.restrict === true
                                text: "Terbatas"
                                tone: UiKit.Kraft
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: String(entry.modelData.description ?? "")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: VeltoColors.muted
                            font: Theme.bodySmall
                        }
                        Flow {
                            Layout.fillWidth: true
                            visible: entry.members.length > 0
                            spacing: Theme.spaceS

                            Repeater {
                                model: entry.members

                                // Who is named, read only: no button that would do nothing
                                // when pressed. The toolkit gives a button back its role as the
                                // tree is read, so the chip steps out of the tree and its label
                                // reads the name.
                                delegate: KitChip {
                                    required property var modelData

                                    objectName: "approvalMember_" + text
                                    glyph: modelData.notify === true ? "notifications" : "person"
                                    text: String(modelData.full_name || modelData.email || "")
                                    focusPolicy: Qt.NoFocus
                                    hoverEnabled: false
                                    Accessible.ignored: true
                                }
                            }
                        }
                        Label {
                            visible: entry.members.length === 0
                            text: "Belum ditunjuk"
                            textFormat: Text.PlainText
                            color: VeltoColors.warn
                            font: Theme.bodySmall
                        }
                    }
                }
            }
        }
    }
}

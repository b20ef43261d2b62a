import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// "Audit": the latest changes of feature flags: what, when, before and after, who, where, why.
ConsoleList {
    id: root

    readonly property var entries: Array.isArray(load.data) ? load.data : []

    objectName: "flagAuditTab"
    spacing: Theme.spaceS
    refreshing: load.loading && load.loaded
    onRefreshRequested: load.load()
    Component.onCompleted: load.load()

    SuperadminLoad {
        id: load

        kind: "audit"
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
    EmptyState {
        Layout.fillWidth: true
        visible: load.loaded && root.entries.length === 0
        glyph: "history"
        title: "Belum ada perubahan"
        message: "Setiap perubahan saklar fitur tercatat di sini: siapa, kapan, sebelum → sesudah."
    }
    Repeater {
        model: load.loaded ? root.entries : []

        delegate: Entrance {
            id: entry

            required property var modelData
            required property int index

            Layout.fillWidth: true
            implicitHeight: card.implicitHeight
            index: entry.index

            SoftCard {
                id: card

                objectName: "auditEntry"
                width: parent.width
                innerPadding: Theme.spaceL

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceXs

                    RowLayout {
                        Layout.fillWidth: true

                        Label {
                            Layout.fillWidth: true
                            text: String(entry.modelData.label ?? "")
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font: Theme.titleSmall
                        }
                        Label {
                            text: UiKit.relativeTime(String(entry.modelData.at ?? ""))
                            textFormat: Text.PlainText
                            color: VeltoColors.faint
                            font: Theme.bodySmall
                        }
                    }
                    Label {
                        objectName: "auditChange"
                        Layout.fillWidth: true
                        text: SuperadminUi.auditChange(entry.modelData)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.text
                        font: Theme.bodyMedium
                    }
                    Label {
                        objectName: "auditFoot"
                        Layout.fillWidth: true
                        text: SuperadminUi.auditFoot(entry.modelData)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.muted
                        font: Theme.bodySmall
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// "Pratinjau pengguna": which features one user gets, which are beta, which are switched off and
// which the user is not entitled to.
ConsolePage {
    id: root

    property string sub
    readonly property var preview: (load.data ?? {}).preview ?? {}
    readonly property var sections: SuperadminUi.flagSections((load.data ?? {}).flags ?? [], "", "all")

    objectName: "previewScreen"
    title: "Pratinjau pengguna"
    refreshing: load.loading && load.loaded
    onRefreshRequested: load.load()
    Component.onCompleted: {
        load.arg = root.sub;
        load.load();
    }

    SuperadminLoad {
        id: load

        kind: "preview"
    }
    SkeletonList {
        Layout.fillWidth: true
        visible: load.loading && !load.loaded
        rowCount: 6
    }
    ErrorState {
        objectName: "previewError"
        Layout.fillWidth: true
        visible: !load.loading && load.error.length > 0 && !load.loaded
        error: load.error
        message: load.error
        canRetry: true
        onRetry: load.load()
    }
    FadeSlideIn {
        Layout.fillWidth: true
        visible: load.loaded
        implicitHeight: hero.implicitHeight

        HeroCard {
            id: hero

            width: parent.width

            RowLayout {
                width: parent.width
                spacing: Theme.spaceM

                AvatarCircle {
                    size: 48
                    source: String((root.preview.user ?? {}).picture ?? "")
                    initials: SuperadminUi.initials((root.preview.user ?? {}).name)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        objectName: "previewName"
                        Layout.fillWidth: true
                        text: String((root.preview.user ?? {}).name ?? "")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.textOnPrimary
                        font: Theme.titleMedium
                    }
                    Label {
                        Layout.fillWidth: true
                        text: SuperadminUi.previewKind(root.preview)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.textOnPrimary
                        font: Theme.bodySmall
                    }
                    Label {
                        Layout.fillWidth: true
                        text: SuperadminUi.previewCounts(root.preview)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.textOnPrimary
                        font: Theme.bodySmall
                    }
                }
            }
        }
    }
    Repeater {
        model: load.loaded ? root.sections : []

        delegate: ColumnLayout {
            id: section

            required property var modelData

            Layout.fillWidth: true
            spacing: Theme.spaceS

            SectionHeader {
                Layout.fillWidth: true
                title: section.modelData.title
            }
            SoftCard {
                Layout.fillWidth: true

                Column {
                    width: parent.width

                    Repeater {
                        model: section.modelData.flags

                        delegate: Item {
                            id: flagRow

                            required property var modelData
                            readonly property var pill: SuperadminUi.previewPill(flagRow.modelData, root.preview)

                            objectName: "previewRow_" + String(flagRow.modelData.key ?? "")
                            width: parent.width
                            implicitHeight: line.implicitHeight + 2 * Theme.spaceS

                            RowLayout {
                                id: line

                                x: Theme.spaceM
                                y: Theme.spaceS
                                width: parent.width - 2 * Theme.spaceM
                                spacing: Theme.spaceM

                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0

                                    Label {
                                        Layout.fillWidth: true
                                        text: String(flagRow.modelData.label ?? "")
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: VeltoColors.text
                                        font: Theme.bodyMedium
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        visible: text.length > 0
                                        text: String(flagRow.modelData.rule ?? "")
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        color: VeltoColors.muted
                                        font: Theme.bodySmall
                                    }
                                }
                                Pill {
                                    objectName: "previewPill"
                                    text: flagRow.pill.text
                                    tone: SuperadminUi.pillTone(flagRow.pill.tone)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

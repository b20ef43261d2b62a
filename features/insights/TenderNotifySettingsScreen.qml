import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps and lists as C++ types; the view uses them as QML
// does.
// qmllint disable

// Which radar notifications the user receives, and the team's defaults for a source manager.
// A control changes only once the server has stored the change.
Rectangle {
    id: root

    signal backRequested

    color: VeltoColors.paper

    TenderNotifySettingsState {
        id: settings

        objectName: "tenderNotifySettings"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Notifikasi radar"
        canGoBack: true
        onBack: root.backRequested()
    }
    Flickable {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + Theme.spaceXxl * 2
        clip: true

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceXs
            width: body.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            SkeletonList {
                visible: !settings.hasSettings && Object.keys(settings.failure).length === 0
                Layout.fillWidth: true
                rowCount: 4
            }
            CenterErrorView {
                visible: Object.keys(settings.failure).length > 0
                Layout.fillWidth: true
                failure: settings.failure
                canRetry: true
                onRetry: settings.load()
            }
            ProgressBar {
                objectName: "settingsSaving"
                visible: settings.saving
                indeterminate: true
                Layout.fillWidth: true
                Layout.preferredHeight: 2
            }
            // Counted models: each answer brings new maps, and delegates made again for them
            // would drop the keyboard's place on the page after every save.
            Repeater {
                model: settings.sections.length

                CardSection {
                    id: section

                    required property int index
                    readonly property var modelData: settings.sections[section.index] ?? ({})

                    objectName: "prefs_" + section.modelData.scope
                    Layout.fillWidth: true
                    title: section.modelData.title

                    Label {
                        width: parent ? parent.width : 0
                        text: section.modelData.note
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    Repeater {
                        model: (section.modelData.switches ?? []).length

                        KitSwitch {
                            id: toggle

                            required property int index
                            readonly property var modelData: section.modelData.switches[toggle.index] ?? ({})

                            objectName: "switch_" + section.modelData.scope + "_" + modelData.key
                            width: parent ? parent.width : 0
                            leftPadding: 0
                            enabled: !settings.saving
                            text: modelData.title
                            subtitle: modelData.subtitle
                            checked: modelData.on
                            Accessible.name: modelData.title
                            // The switch shows the stored value until the answer replaces it.
                            onToggled: {
                                const wanted = checked;
                                checked = Qt.binding(() => modelData.on);
                                settings.setSwitch(section.modelData.scope, modelData.key, wanted);
                            }
                        }
                    }
                    Label {
                        width: parent ? parent.width : 0
                        topPadding: Theme.spaceS
                        text: "Skor kecocokan minimum"
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    FilterChips {
                        width: parent ? parent.width : 0
                        showAll: false
                        options: ["40", "50", "60", "70", "80"].map(s => ({
                                    "value": s,
                                    "label": s
                                }))
                        value: section.modelData.minScore
                        onSelected: value => settings.setMinScore(section.modelData.scope, parseInt(value))
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Update

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums nor members of maps handed
// over from C++.
// qmllint disable

// One offer: its header, what is new, the progress of its download and installation, and the
// buttons. The sheet, the blocking screen and the update screen show it.
ColumnLayout {
    id: root

    property var info: ({})
    property bool mandatory: false
    property bool embedded: false
    // The notes' own height in the sheet or the blocking screen (they scroll within it).
    property real notesHeight: 220
    readonly property alias panel: panelState

    signal closeRequested(string result)

    spacing: Theme.spaceM

    UpdatePanelState {
        id: panelState

        info: root.info
    }
    Component.onCompleted: panelState.resume()

    HeroCard {
        visible: !root.embedded
        Layout.fillWidth: true
        startColor: root.mandatory ? Theme.accent : VeltoColors.heroStart
        endColor: root.mandatory ? Theme.updateRequiredEnd : VeltoColors.heroEnd

        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            KitIcon {
                glyph: root.mandatory ? "system_security_update_warning" : "system_update"
                tone: Theme.textOnDark
                size: 32
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    text: root.mandatory ? "Pembaruan wajib" : "Pembaruan tersedia"
                    textFormat: Text.PlainText
                    color: Theme.textOnDarkMuted
                    font: Theme.labelMedium
                }
                Label {
                    objectName: "updateTitle"
                    Layout.fillWidth: true
                    text: "Velto Duz " + panelState.version
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.textOnDark
                    font: Theme.headlineSmall
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Label {
                    Layout.fillWidth: true
                    text: panelState.currentLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.textOnDarkMuted
                    font: Theme.bodySmall
                }
            }
        }
    }
    Label {
        visible: root.mandatory
        Layout.fillWidth: true
        text: "Versi aplikasi ini sudah tidak didukung. Perbarui untuk melanjutkan — data dan login Anda tetap aman."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.text
        font: Theme.bodyMedium
    }
    Label {
        text: "Yang baru"
        textFormat: Text.PlainText
        color: VeltoColors.text
        font: Theme.titleMediumBold
    }
    Flickable {
        id: notes

        Layout.fillWidth: true
        Layout.preferredHeight: root.embedded ? changes.implicitHeight : Math.min(changes.implicitHeight, root.notesHeight)
        contentWidth: width
        contentHeight: changes.implicitHeight
        interactive: !root.embedded && contentHeight > height
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: changes

            width: notes.width
            spacing: Theme.spaceS

            Repeater {
                model: panelState.entries

                Column {
                    id: entry

                    required property var modelData

                    width: changes.width
                    spacing: Theme.spaceXs

                    Label {
                        visible: entry.modelData.heading.length > 0
                        text: entry.modelData.heading
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        font: Theme.titleSmall
                    }
                    Repeater {
                        model: entry.modelData.lines

                        Label {
                            required property string modelData

                            width: entry.width
                            text: "•  " + modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: VeltoColors.muted
                            font: Theme.bodyMedium
                        }
                    }
                }
            }
        }
    }
    ColumnLayout {
        visible: panelState.stage.length > 0 && panelState.stage !== "failed"
        Layout.fillWidth: true
        spacing: Theme.spaceS

        ProgressBar {
            objectName: "updateProgress"
            Layout.fillWidth: true
            from: 0
            to: 1
            value: Math.max(0, panelState.barValue)
            indeterminate: panelState.barValue < 0
            Material.accent: panelState.stage === "paused" ? VeltoColors.muted : Theme.accent
            Accessible.name: "Progres pembaruan"
            Accessible.description: panelState.percentText
        }
        Label {
            objectName: "updateStatus"
            Layout.fillWidth: true
            text: panelState.statusText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.bodyMedium
        }
        Label {
            visible: panelState.stage === "downloading" || panelState.stage === "paused" || panelState.stage === "verifying"
            Layout.fillWidth: true
            text: "Unduhan tetap berjalan selama Velto Duz terbuka atau di baki sistem, dan dilanjutkan bila terputus."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
    }
    ErrorNote {
        objectName: "updateError"
        visible: panelState.stage === "failed"
        Layout.fillWidth: true
        error: panelState.errorText
    }
    AccentButton {
        objectName: "updateMainButton"
        Layout.fillWidth: true
        text: panelState.buttonText
        glyph: panelState.buttonInstalls ? "install_desktop" : "download"
        hasAction: !(panelState.stage === "downloading" || panelState.stage === "paused" || panelState.stage === "verifying")
        onClicked: panelState.start()
    }
    RowLayout {
        visible: !root.mandatory && !root.embedded
        Layout.fillWidth: true

        TextLinkButton {
            objectName: "updateSkip"
            text: "Lewati versi ini"
            enabled: !panelState.busy
            onClicked: root.closeRequested("skip")
        }
        Item {
            Layout.fillWidth: true
        }
        TextLinkButton {
            objectName: "updateLater"
            text: panelState.busy ? "Lanjut di latar" : "Nanti"
            onClicked: root.closeRequested(panelState.busy ? "started" : "later")
        }
    }
}

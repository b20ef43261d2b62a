import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Share
import Velto.Widgets

// qmllint disable

// What was shared, the targets that fit it and the status of the running one.
Rectangle {
    id: root

    property alias location: screenState.location

    signal closeRequested
    signal unavailable(string label)
    signal storyRequested(string path, string text)
    signal driveAiRequested(var files)
    signal reimburse(var paths)

    function toneOf(role: string): color {
        if (role === "orange")
            return Theme.accent;
        // The trip receipt wears the attendance module's accent, which follows the palette.
        if (role === "attendance")
            return VeltoColors.accentAbsensi;
        return VeltoColors[role] ?? VeltoColors.muted;
    }

    objectName: "shareTargetScreen"
    color: VeltoColors.paper

    ShareTargetScreenState {
        id: screenState

        objectName: "shareTargetState"
        onToastRequested: (text, bad, actionLabel, actionRoute) => VeltoOneAppState.showToast(text, bad, actionLabel, actionRoute)
        onCloseRequested: root.closeRequested()
        onOpenRequested: (location, extra) => VeltoOneAppState.router.push(location, extra)
        onUnavailableRequested: label => root.unavailable(label)
        onChatPickRequested: (preselect, name) => chatSheet.ask(screenState.caption, screenState.fileCount > 0, preselect, name)
        onDrivePickRequested: driveSheet.ask()
        onAiMenuRequested: singleLink => aiMenu.ask(singleLink)
        onTaskPromptRequested: initial => taskSheet.ask(initial)
        onStoryRequested: (path, text) => root.storyRequested(path, text)
        onDriveAiRequested: files => root.driveAiRequested(files)
        onReimburseRequested: paths => root.reimburse(paths)
    }
    // No way back (Escape, Alt+Left, the mouse's back button) leaves the screen while a target
    // runs: the layer takes the request and does nothing with it.
    BackLayer {
        active: screenState.busy
    }
    // Escape is kept from the window altogether while a target runs.
    Shortcut {
        sequence: "Escape"
        enabled: screenState.busy
        onActivated: {}
    }
    BigAppBar {
        id: bar

        objectName: "shareAppBar"
        width: parent.width
        title: "Bagikan ke Velto Duz"
        canGoBack: true
        // The close button stays in its place, disabled, while a target runs.
        enabled: !screenState.busy
        backGlyph: Theme.iconClose
        backLabel: "Tutup"
        onBack: root.closeRequested()
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: screenState.loading
        visible: screenState.loading
    }
    EmptyState {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !screenState.loading && !screenState.found
        glyph: Theme.iconShare
        title: "Kiriman tidak ditemukan"
        message: "Kiriman sudah kedaluwarsa atau dibersihkan. Bagikan ulang dari aplikasi asal."
    }
    Flickable {
        id: list

        anchors.top: bar.bottom
        anchors.bottom: statusBar.top
        width: parent.width
        visible: !screenState.loading && screenState.found
        enabled: !screenState.busy
        contentHeight: body.implicitHeight + Theme.spaceXxl
        clip: true

        Column {
            id: body

            x: Theme.spaceL
            width: list.width - 2 * Theme.spaceL
            spacing: Theme.spaceM
            topPadding: Theme.spaceM

            SharePreview {
                width: body.width
                preview: screenState.preview
            }
            EmptyState {
                width: body.width
                visible: !screenState.hasTargets
                compact: true
                glyph: "block"
                title: "Belum ada tujuan untuk jenis ini"
                message: "Berkas ini belum bisa diproses di Velto Duz dengan akses akun Anda. Gunakan \"Aplikasi lain\"."
            }
            SectionHeader {
                width: body.width
                visible: screenState.suggestions.length > 0
                title: "Disarankan"
            }
            Row {
                width: body.width
                spacing: Theme.spaceSM
                visible: screenState.suggestions.length > 0

                Repeater {
                    model: screenState.suggestions

                    SoftCard {
                        required property var modelData

                        width: (body.width - Theme.spaceSM * (screenState.suggestions.length - 1)) / screenState.suggestions.length
                        height: Theme.spaceXxxxl * 2
                        tappable: true
                        innerPadding: Theme.spaceM
                        accessibleLabel: modelData.label
                        onTapped: screenState.run(modelData.action)

                        Row {
                            spacing: Theme.spaceM
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined

                            Rectangle {
                                width: Theme.spaceXxxxl
                                height: Theme.spaceXxxxl
                                radius: Theme.spaceM
                                color: Qt.alpha(root.toneOf(modelData.color), 0.12)

                                KitIcon {
                                    anchors.centerIn: parent
                                    glyph: modelData.icon
                                    tone: root.toneOf(modelData.color)
                                }
                            }
                            Column {
                                width: Math.max(0, (body.width / Math.max(1, screenState.suggestions.length)) - Theme.spaceXxxxl * 2)

                                Label {
                                    width: parent.width
                                    text: modelData.label
                                    textFormat: Text.PlainText
                                    font: Theme.titleSmall
                                    elide: Text.ElideRight
                                    color: VeltoColors.text
                                }
                                Label {
                                    width: parent.width
                                    text: modelData.subtitle
                                    textFormat: Text.PlainText
                                    font: Theme.bodySmall
                                    elide: Text.ElideRight
                                    color: VeltoColors.ink3
                                }
                            }
                        }
                    }
                }
            }
            Repeater {
                model: screenState.groups

                Column {
                    id: group

                    required property var modelData

                    width: body.width
                    spacing: Theme.spaceS

                    SectionHeader {
                        width: group.width
                        title: group.modelData.title
                    }
                    Flow {
                        width: group.width

                        Repeater {
                            model: group.modelData.targets

                            QuickAction {
                                required property var modelData

                                width: group.width / screenState.columnsFor(group.width)
                                glyph: modelData.icon
                                label: modelData.label
                                tone: root.toneOf(modelData.color)
                                onClicked: screenState.run(modelData.action)
                            }
                        }
                    }
                }
            }
            SoftCard {
                width: body.width

                MenuRow {
                    width: parent ? parent.width : 0
                    glyph: Theme.iconShare
                    tone: VeltoColors.muted
                    title: "Aplikasi lain"
                    subtitle: "Bagikan lewat lembar Bagikan sistem"
                    tappable: true
                    last: true
                    onActivated: screenState.systemShare()
                }
            }
        }
    }
    Rectangle {
        id: statusBar

        anchors.bottom: parent.bottom
        width: parent.width
        height: screenState.busy ? statusColumn.implicitHeight + 2 * Theme.spaceML : 0
        visible: screenState.busy
        color: VeltoColors.surface

        Rectangle {
            width: parent.width
            height: 1
            color: VeltoColors.line
        }
        Column {
            id: statusColumn

            x: Theme.spaceXl
            y: Theme.spaceML
            width: parent.width - 2 * Theme.spaceXl
            spacing: Theme.spaceSM

            Label {
                objectName: "shareStatus"
                width: parent.width
                text: screenState.status
                textFormat: Text.PlainText
                font: Theme.labelLarge
                elide: Text.ElideRight
                color: VeltoColors.text
            }
            // The brand orange over its own tint, whatever the palette.
            Rectangle {
                id: track

                objectName: "shareStatusTrack"
                width: parent.width
                height: 6
                radius: height / 2
                color: Qt.alpha(Theme.accent, 0.18)
                clip: true

                Rectangle {
                    id: fill

                    readonly property bool indeterminate: screenState.progress < 0

                    objectName: "shareStatusFill"
                    height: track.height
                    radius: track.radius
                    color: Theme.accent
                    width: fill.indeterminate ? track.width * 0.3 : track.width * Math.min(1, screenState.progress)

                    // The indeterminate bar: a segment running along the track.
                    NumberAnimation on x {
                        running: fill.indeterminate && statusBar.visible && !Motion.reduced
                        loops: Animation.Infinite
                        from: -track.width * 0.3
                        to: track.width
                        duration: 1400
                        onStopped: fill.x = 0
                    }
                }
            }
        }
    }
    ShareChatSheet {
        id: chatSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                screenState.sendToChats(value.conversations, value.caption);
        }
    }
    ShareDriveSheet {
        id: driveSheet

        parent: Overlay.overlay
        payloadSummary: screenState.preview.summary ?? ""
        payloadSize: screenState.preview.size ?? ""
        fileCount: screenState.fileCount
        firstPath: screenState.preview.firstPath ?? ""
        firstName: screenState.preview.firstName ?? ""
        onFinished: value => {
            if (value !== undefined)
                screenState.saveToDrive(value.folder, value.label, value.isPrivate, value.names);
        }
    }
    ShareTaskSheet {
        id: taskSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                screenState.createTask(value);
        }
    }
    ShareRecordPickers {
        share: screenState
    }
    ShareAiMenu {
        id: aiMenu

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                screenState.askAi(value);
        }
    }
}

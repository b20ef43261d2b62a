import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat
import Velto.Social

// qmllint disable

// "Postingan baru" / "Reels baru": the media strip (or a coloured text), the caption with
// suggestions, the audience and the comment switch; "Bagikan" uploads each medium with progress
// and publishes. Leaving with a draft asks first.
Rectangle {
    id: root

    property bool reel: false
    property var args: ({})

    signal backRequested

    function leave() {
        if (composer.busy)
            return;
        guard.tryLeave(() => root.backRequested());
    }

    objectName: "composerScreen"
    color: VeltoColors.paper
    Component.onCompleted: {
        composer.reel = root.reel;
        composer.start(root.args.paths ?? [], root.args.caption ?? "", root.args.videoEdit ?? {});
        if ((root.args.paths ?? []).length === 0)
            Qt.callLater(() => addSheet.open());
    }

    // Every way out asks while the draft holds something: the back arrow, Escape, the sidebar.
    LeaveGuard {
        id: guard

        objectName: "composerGuard"
        active: composer.hasContent
        question: discard
        // While it publishes the screen stays, whatever way out was taken: nothing to ask.
        onAsked: {
            if (composer.busy)
                guard.cancel();
            else
                discard.open();
        }
    }
    ComposerState {
        id: composer

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onPublished: {
            guard.release();
            root.backRequested();
        }
    }
    // Where the next medium comes from.
    VeltoSheet {
        id: addSheet

        objectName: "composerAddSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                composer.addFrom(String(value));
        }

        Repeater {
            model: composer.addChoices

            MenuRow {
                required property var modelData

                width: addSheet.width
                tappable: true
                glyph: modelData.glyph
                title: modelData.title
                subtitle: modelData.subtitle
                onActivated: addSheet.closeWith(modelData.key)
            }
        }
    }
    ConfirmDialog {
        id: discard

        objectName: "discardDialog"
        parent: Overlay.overlay
        title: "Buang draf?"
        message: "Foto, video, dan keterangan belum diterbitkan."
        cancelLabel: "Lanjut edit"
        confirmLabel: "Buang"
        destructive: true
        onAnswered: ok => {
            if (ok)
                guard.proceed();
            else
                guard.cancel();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: composer.reel ? "Reels baru" : "Postingan baru"
        canGoBack: true
        onBack: root.leave()

        KitButton {
            objectName: "publishButton"
            text: "Bagikan"
            fill: Theme.accent
            ink: Theme.textOnAccent
            enabled: !composer.busy && composer.hasContent
            onClicked: composer.publish()
        }
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + Theme.spaceXxl
        clip: true

        ColumnLayout {
            id: column

            width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeColumnWidth)
            x: (parent.width - width) / 2
            spacing: Theme.spaceM

            SegmentedControl {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceM
                enabled: !composer.busy
                options: [{
                        "value": false,
                        "label": "Postingan",
                        "glyph": "grid_on"
                    }, {
                        "value": true,
                        "label": "Reels",
                        "glyph": "slow_motion_video"
                    }]
                value: composer.reel
                onSelected: value => composer.reel = value
            }
            Rectangle {
                visible: composer.items.length === 0 && composer.background.length > 0
                Layout.fillWidth: true
                Layout.preferredHeight: width / 1.6
                radius: Theme.radiusCard
                color: composer.background.length > 0 ? composer.background : Theme.transparent

                Label {
                    anchors.fill: parent
                    anchors.margins: Theme.spaceXl
                    text: composer.caption.length > 0 ? composer.caption : "Tulis sesuatu…"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 6
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.textOnDark
                    font: Theme.sans(22, Font.Bold, 0)
                }
            }
            ListView {
                id: strip

                objectName: "mediaStrip"
                visible: !(composer.items.length === 0 && composer.background.length > 0)
                Layout.fillWidth: true
                Layout.preferredHeight: 140
                orientation: ListView.Horizontal
                spacing: Theme.spaceS
                clip: true
                model: composer.items

                MediaStripReorder {
                    view: strip
                    enabled: !composer.busy
                    onMoved: (from, to) => composer.moveItem(from, to)
                }

                footer: Item {
                    width: composer.canAdd ? 110 + Theme.spaceS : 0
                    height: 140

                    Rectangle {
                        visible: composer.canAdd
                        x: Theme.spaceS
                        width: 110
                        height: 140
                        radius: 12
                        color: VeltoColors.surface2
                        border.color: VeltoColors.line
                        Accessible.role: Accessible.Button
                        Accessible.name: composer.reel ? "Pilih video" : "Tambah"

                        Column {
                            anchors.centerIn: parent
                            spacing: Theme.spaceXs

                            KitIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                glyph: composer.reel ? "videocam" : "add_photo_alternate"
                                tone: VeltoColors.muted
                            }
                            Label {
                                text: composer.reel ? "Pilih video" : "Tambah"
                                textFormat: Text.PlainText
                                color: VeltoColors.muted
                                font: Theme.labelMedium
                            }
                        }
                        TapHandler {
                            enabled: !composer.busy
                            onTapped: addSheet.open()
                        }
                    }
                }
                delegate: Rectangle {
                    id: tile

                    required property var modelData
                    required property int index

                    width: 110
                    height: 140
                    radius: 12
                    clip: true
                    color: Theme.nearBlack
                    Accessible.name: (tile.modelData.video ? "Video " : "Foto ") + (tile.index + 1)

                    Loader {
                        active: tile.modelData.video
                        sourceComponent: VideoProbe {
                            source: tile.modelData.url
                            onProbed: (width, height, seconds) => composer.setProbe(tile.index, width, height, seconds)
                        }
                    }

                    Image {
                        anchors.fill: parent
                        visible: !tile.modelData.video
                        source: tile.modelData.video ? "" : tile.modelData.url
                        fillMode: Image.PreserveAspectCrop
                        sourceSize.width: 330
                        asynchronous: true
                    }
                    Image {
                        anchors.fill: parent
                        visible: tile.modelData.video && tile.modelData.coverUrl.length > 0
                        source: tile.modelData.video ? tile.modelData.coverUrl : ""
                        fillMode: Image.PreserveAspectCrop
                        sourceSize.width: 330
                        asynchronous: true
                    }
                    KitIcon {
                        anchors.centerIn: parent
                        visible: tile.modelData.video && tile.modelData.coverUrl.length === 0
                        glyph: "movie"
                        tone: Theme.textOnDarkMuted
                    }
                    Label {
                        objectName: "composerVideoBadge"
                        visible: tile.modelData.video
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: Theme.spaceXs
                        // Clear of the edit button.
                        anchors.rightMargin: 32
                        elide: Text.ElideRight
                        text: tile.modelData.badge
                        textFormat: Text.PlainText
                        color: Theme.textOnDark
                        font: Theme.labelSmall
                    }
                    RoundIconButton {
                        objectName: "composerEditItem"
                        anchors.bottom: parent.bottom
                        anchors.right: parent.right
                        anchors.margins: 2
                        width: 28
                        height: 28
                        iconSize: 16
                        enabled: !composer.busy
                        glyph: "edit"
                        tooltip: tile.modelData.video ? "Edit video" : "Edit, filter & stiker"
                        fill: Theme.fade(Theme.nearBlack, 0.5)
                        ink: Theme.textOnDark
                        onClicked: composer.editItem(tile.index)
                    }
                    RoundIconButton {
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: 2
                        width: 28
                        height: 28
                        iconSize: 16
                        enabled: !composer.busy
                        glyph: Theme.iconClose
                        tooltip: "Hapus dari postingan"
                        fill: Theme.fade(Theme.nearBlack, 0.5)
                        ink: Theme.textOnDark
                        onClicked: composer.removeItem(tile.index)
                    }
                }
            }
            Label {
                visible: composer.items.length >= 2
                text: "Tahan & geser untuk mengurutkan carousel"
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            RowLayout {
                visible: !composer.reel && composer.items.length === 0
                spacing: Theme.spaceS

                Label {
                    text: "Latar teks:"
                    color: VeltoColors.text
                    font: Theme.bodyMedium
                }
                Repeater {
                    model: composer.backgrounds

                    Rectangle {
                        id: swatch

                        required property string modelData

                        width: 30
                        height: 30
                        radius: 15
                        color: swatch.modelData.length > 0 ? swatch.modelData : VeltoColors.surface2
                        border.width: composer.background === swatch.modelData ? 3 : 1
                        border.color: composer.background === swatch.modelData ? Theme.accent : VeltoColors.line
                        Accessible.role: Accessible.Button
                        Accessible.name: swatch.modelData.length > 0 ? "Latar " + swatch.modelData : "Tanpa latar"

                        KitIcon {
                            anchors.centerIn: parent
                            visible: swatch.modelData.length === 0
                            glyph: "block"
                            size: 16
                            tone: VeltoColors.muted
                        }
                        TapHandler {
                            onTapped: composer.background = swatch.modelData
                        }
                    }
                }
            }
            KitTextArea {
                id: caption

                objectName: "captionField"
                Layout.fillWidth: true
                Layout.minimumHeight: 96
                label: "Keterangan"
                hint: "Tulis keterangan… gunakan @nama untuk menyebut rekan dan #tagar"
                wrapMode: TextArea.Wrap
                color: VeltoColors.text
                Component.onCompleted: caption.text = composer.caption
                onTextChanged: {
                    if (caption.length > 2200)
                        caption.remove(2200, caption.length);
                    composer.captionEdited(caption.text, caption.cursorPosition);
                }
            }
            Label {
                Layout.alignment: Qt.AlignRight
                text: caption.length + "/2200"
                textFormat: Text.PlainText
                color: VeltoColors.faint
                font: Theme.labelSmall
            }
            Rectangle {
                visible: composer.suggestions.length > 0
                Layout.fillWidth: true
                implicitHeight: suggestionColumn.implicitHeight
                radius: Theme.radiusCard
                color: VeltoColors.surface

                Column {
                    id: suggestionColumn

                    width: parent.width

                    Repeater {
                        model: composer.suggestions

                        KitItemDelegate {
                            id: suggestion

                            required property var modelData
                            required property int index

                            width: suggestionColumn.width
                            text: suggestion.modelData.kind === "user" ? suggestion.modelData.name : "#" + suggestion.modelData.tag
                            onClicked: {
                                const next = composer.applySuggestion(caption.text, caption.cursorPosition, suggestion.index);
                                caption.text = next.text;
                                caption.cursorPosition = next.cursor;
                                caption.forceActiveFocus();
                            }
                            contentItem: RowLayout {
                                spacing: Theme.spaceM

                                ChatAvatar {
                                    visible: suggestion.modelData.kind === "user"
                                    size: 30
                                    source: visible && suggestion.modelData.hasAvatar ? SocialUi.avatarUrl(suggestion.modelData.id) : ""
                                    name: suggestion.modelData.name ?? ""
                                }
                                Rectangle {
                                    visible: suggestion.modelData.kind !== "user"
                                    implicitWidth: 30
                                    implicitHeight: 30
                                    radius: 15
                                    color: VeltoColors.paper2

                                    Label {
                                        anchors.centerIn: parent
                                        text: "#"
                                        textFormat: Text.PlainText
                                        color: VeltoColors.text
                                        font: Theme.titleSmall
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0

                                    Label {
                                        Layout.fillWidth: true
                                        text: suggestion.text
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: VeltoColors.text
                                        font: Theme.bodyMedium
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: suggestion.modelData.kind === "user" ? "@" + suggestion.modelData.username : suggestion.modelData.count + " postingan"
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: VeltoColors.muted
                                        font: Theme.bodySmall
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Label {
                text: "Audiens"
                color: VeltoColors.text
                font: Theme.titleSmall
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: composer.audienceChips

                    KitChip {
                        id: chip

                        required property var modelData

                        text: chip.modelData.label
                        glyph: chip.modelData.glyph
                        chosen: composer.audience === chip.modelData.value
                        enabled: !composer.busy
                        onClicked: {
                            if (chip.modelData.value !== "project")
                                composer.audience = chip.modelData.value;
                            else if (composer.projects.length === 0)
                                VeltoOneAppState.showToast("Anda belum tergabung di grup VeChat mana pun", true);
                            else
                                projectSheet.open();
                        }
                    }
                }
            }
            KitSwitch {
                Layout.fillWidth: true
                text: "Izinkan komentar"
                checked: composer.commentsEnabled
                onToggled: composer.commentsEnabled = checked
            }
            Label {
                visible: composer.reel
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Reels: video vertikal 9:16, maks. " + composer.maxReelSeconds + " detik. Potong, sampul, bisu, dan teks diatur di editor video."
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
        }
    }
    OptionsSheet {
        id: projectSheet

        title: "Bagikan hanya ke anggota grup projek"
        items: composer.projects.map(p => ({
                        "key": p.id,
                        "label": p.name + " · " + p.members + " anggota",
                        "glyph": composer.audienceRef === p.id ? "check" : "groups",
                        "bad": false
                    }))
        onFinished: key => {
            if (key !== undefined)
                composer.audienceRef = key;
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: composer.busy
        color: VeltoColors.scrim

        TapHandler {
        }
        Rectangle {
            anchors.centerIn: parent
            width: 260
            height: busyColumn.implicitHeight + 2 * Theme.spaceXl
            radius: Theme.radiusCard
            color: VeltoColors.surface

            Column {
                id: busyColumn

                anchors.centerIn: parent
                spacing: Theme.spaceS

                ProgressBar {
                    width: 220
                    from: 0
                    to: 1
                    value: composer.progress
                    indeterminate: composer.progress <= 0 || composer.progress >= 1
                }
                Label {
                    objectName: "publishStatus"
                    text: composer.status
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.bodyMedium
                    Accessible.role: Accessible.AlertMessage
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// The sticker studio ("/chat/stickers/studio?path=…&pack=…"): the picked photo as a square
// sticker over a checkerboard, its emojis, the pack it goes into, and "Simpan stiker".
Rectangle {
    id: root

    // The router's description of this page: args "path" (the photo) and "pack".
    property var route: ({})

    objectName: "stickerStudioScreen"
    color: VeltoColors.paper

    StickerStudioState {
        id: studio

        path: root.route.args !== undefined && root.route.args.path !== undefined ? root.route.args.path : ""
        packId: root.route.args !== undefined && root.route.args.pack !== undefined ? root.route.args.pack : ""
        onSaved: actions.closePage()
    }
    StickerActions {
        id: actions
    }
    Component.onCompleted: studio.load()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BigAppBar {
            Layout.fillWidth: true
            title: "Buat stiker"
            canGoBack: true
            onBack: actions.closePage()
        }
        Flickable {
            id: page

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: body.implicitHeight + 2 * Theme.spaceL

            ColumnLayout {
                id: body

                x: (page.width - width) / 2
                y: Theme.spaceL
                width: Math.min(page.width - 2 * Theme.spaceL, 420)
                spacing: Theme.spaceM

                // The sticker as it will look: transparent parts show the checkerboard.
                StickerChecker {
                    id: preview

                    readonly property int side: Math.min(body.width, 320)

                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: side
                    implicitHeight: side
                    radius: Theme.radiusCard

                    // The file stays shown until the next one is read, so an edit or an undo
                    // swaps the picture without an empty frame.
                    Image {
                        objectName: "stickerStudioPreview"
                        anchors.fill: parent
                        anchors.margins: Theme.spaceSM
                        visible: studio.photo !== ""
                        source: studio.photo
                        fillMode: Image.PreserveAspectFit
                        sourceSize.width: 640
                        sourceSize.height: 640
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "Pratinjau stiker"
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        running: studio.photo === ""
                        visible: running
                        Accessible.name: "Memuat foto"
                    }
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Hasil akhir 512×512 px, latar transparan"
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.captionRegular
                }
                // Background removal needs a segmentation model this computer does not have:
                // the switch says so and stays off; the edit row opens the photo editor.
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: studioOptions.implicitHeight
                    radius: 14
                    color: VeltoColors.surface
                    border.color: VeltoColors.lineSoft
                    border.width: 1

                    ColumnLayout {
                        id: studioOptions

                        width: parent.width
                        spacing: 0

                        RowLayout {
                            Layout.fillWidth: true
                            Layout.margins: Theme.spaceM
                            spacing: Theme.spaceM
                            opacity: 0.6

                            KitIcon {
                                glyph: "auto_fix_high"
                                tone: VeltoColors.muted
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2

                                Label {
                                    Layout.fillWidth: true
                                    text: "Hapus latar otomatis"
                                    color: VeltoColors.text
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: "Hapus latar belum didukung di perangkat ini"
                                    wrapMode: Text.Wrap
                                    font: Theme.captionRegular
                                    color: VeltoColors.muted
                                }
                            }
                            KitSwitch {
                                checked: false
                                enabled: false
                                Accessible.name: "Hapus latar otomatis"
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 1
                            color: VeltoColors.lineSoft
                        }
                        KitItemDelegate {
                            objectName: "stickerStudioEdit"
                            Layout.fillWidth: true
                            enabled: studio.photo !== "" && !studio.saving
                            Accessible.name: "Edit: potong, teks & emoji"
                            onClicked: studio.edit()

                            contentItem: RowLayout {
                                spacing: Theme.spaceM

                                KitIcon {
                                    glyph: "edit"
                                    tone: VeltoColors.text
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2

                                    Label {
                                        Layout.fillWidth: true
                                        text: "Edit: potong, teks & emoji"
                                        color: VeltoColors.text
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: studio.edited ? "Sudah diedit — ketuk untuk mengedit lagi" : "Tambahkan tulisan, emoji, atau potong foto"
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font: Theme.captionRegular
                                        color: VeltoColors.muted
                                    }
                                }
                                KitIcon {
                                    visible: !studio.edited
                                    glyph: "chevron_right"
                                    tone: VeltoColors.faint
                                }
                                RoundIconButton {
                                    visible: studio.edited
                                    glyph: "undo"
                                    fill: Theme.transparent
                                    tooltip: "Urungkan edit"
                                    enabled: !studio.saving
                                    onClicked: studio.undoEdit()
                                }
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    KitTextField {
                        id: emojiField

                        objectName: "stickerStudioEmojis"
                        Layout.fillWidth: true
                        label: "Emoji terkait (opsional)"
                        hint: "mis. 😂🎉"
                        Accessible.description: "Membantu mencari stiker ini nanti"
                        text: studio.emojis
                        onTextEdited: studio.emojis = text
                        onAccepted: emojiField.focus = false

                        Connections {
                            target: studio

                            // A text cut to its limit is shown as kept.
                            function onChanged() {
                                if (emojiField.text !== studio.emojis)
                                    emojiField.text = studio.emojis;
                            }
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Membantu mencari stiker ini nanti"
                        wrapMode: Text.Wrap
                        color: VeltoColors.muted
                        font: Theme.captionRegular
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: "Simpan ke paket"
                        color: VeltoColors.muted
                        font: Theme.captionRegular
                    }
                    KitComboBox {
                        id: targetBox

                        objectName: "stickerStudioTarget"
                        Layout.fillWidth: true
                        enabled: !studio.saving
                        model: studio.targets
                        textRole: "name"
                        valueRole: "id"
                        Accessible.name: "Simpan ke paket"
                        currentIndex: {
                            const list = studio.targets;
                            for (let i = 0; i < list.length; ++i)
                                if (list[i].id === studio.target)
                                    return i;
                            return list.length - 1;
                        }
                        onActivated: index => studio.target = studio.targets[index].id
                    }
                }
                KitTextField {
                    objectName: "stickerStudioNewPack"
                    Layout.fillWidth: true
                    visible: studio.target === "__new__"
                    enabled: !studio.saving
                    label: "Nama paket baru"
                    maximumLength: 60
                    text: studio.newPackName
                    onTextEdited: studio.newPackName = text
                }
                KitButton {
                    objectName: "stickerStudioSave"
                    Layout.fillWidth: true
                    text: studio.saving ? "Menyimpan…" : "Simpan stiker"
                    glyph: "check"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    busy: studio.saving
                    enabled: studio.canSave
                    onClicked: studio.save()
                }
            }
        }
    }
}

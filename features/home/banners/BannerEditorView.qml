import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Home.Banners
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The editor of one banner: a live preview, the picture, the texts and link, colour, audience,
// target roles and projects, the display window and the switch; it saves or deletes.
Rectangle {
    id: root

    required property BannerAdminState list
    property string bannerId

    signal finished(bool saved)
    signal toast(string message, bool bad)

    color: VeltoColors.paper

    BannerEditorState {
        id: editor

        objectName: "bannerEditorState"
        onFinished: saved => root.finished(saved)
        onToast: (message, bad) => root.toast(message, bad)
    }
    Component.onCompleted: editor.open(root.list, root.bannerId)

    BigAppBar {
        id: bar

        width: parent.width
        title: editor.isNew ? "Banner baru" : "Ubah banner"
        canGoBack: true
        onBack: root.finished(false)

        RoundIconButton {
            objectName: "bannerDelete"
            visible: !editor.isNew
            glyph: "delete_outline"
            tooltip: "Hapus"
            fill: Theme.transparent
            onClicked: deleteDialog.open()
        }
    }
    Flickable {
        id: scroller

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: form.implicitHeight + Theme.spaceXxxl
        clip: true

        ColumnLayout {
            id: form

            x: Theme.spaceL
            width: Math.min(scroller.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            BannerPreview {
                Layout.fillWidth: true
                Layout.preferredHeight: width / 2.3
                editor: editor
            }
            Row {
                spacing: Theme.spaceS

                KitButton {
                    objectName: "bannerPickImage"
                    text: editor.picture.length > 0 ? "Ganti gambar" : "Pilih gambar"
                    glyph: "image"
                    onClicked: editor.pickImage()
                }
                KitButton {
                    objectName: "bannerNoImage"
                    visible: editor.picture.length > 0
                    text: "Tanpa gambar"
                    glyph: "hide_image"
                    onClicked: editor.removeImage()
                }
            }
            Label {
                Layout.fillWidth: true
                text: "Rasio ±2:1, PNG/JPG/WebP ≤ 3 MB. Tanpa gambar, banner memakai warna tema."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            SectionHeader {
                Layout.fillWidth: true
                title: "Isi"
            }
            KitTextField {
                objectName: "bannerTitle"
                Layout.fillWidth: true
                label: "Judul"
                maximumLength: 120
                text: editor.title
                onTextEdited: editor.title = text
            }
            KitTextField {
                Layout.fillWidth: true
                label: "Subjudul (opsional)"
                maximumLength: 240
                text: editor.subtitle
                onTextEdited: editor.subtitle = text
            }
            RowLayout {
                Layout.fillWidth: true

                KitTextField {
                    objectName: "bannerLink"
                    Layout.fillWidth: true
                    label: "Tautan (rute aplikasi atau https://)"
                    text: editor.link
                    onTextEdited: editor.link = text
                    hint: "/absensi"
                }
                RoundIconButton {
                    id: linkButton

                    glyph: "apps"
                    tooltip: "Pilih fitur"
                    fill: Theme.transparent
                    onClicked: linkMenu.popupUnder(linkButton)
                }
                KitMenu {
                    id: linkMenu

                    // Each entry's action is the route it puts in the link field. A choice's label
                    // names the feature and then its route: the route goes to the entry's second
                    // line, so that a long one is not cut at the menu's width.
                    entries: editor.linkChoices.map(choice => ({
                                    "label": choice.label.endsWith(choice.route) ? choice.label.slice(0, -choice.route.length).replace(/\s*·\s*$/, "") : choice.label,
                                    "subtitle": choice.route,
                                    "action": choice.route
                                }))
                    onFinished: value => {
                        if (value !== undefined)
                            editor.link = value;
                    }
                }
            }
            KitTextField {
                Layout.fillWidth: true
                label: "Label tombol"
                maximumLength: 40
                text: editor.linkLabel
                onTextEdited: editor.linkLabel = text
                hint: "Lihat"
            }
            BannerTargeting {
                Layout.fillWidth: true
                editor: editor
            }
            SectionHeader {
                Layout.fillWidth: true
                title: "Jadwal tayang"
            }
            SoftCard {
                Layout.fillWidth: true

                Column {
                    width: parent.width

                    MenuRow {
                        objectName: "bannerStart"
                        width: parent.width
                        glyph: "play_circle_outline"
                        tone: VeltoColors.ok
                        title: "Mulai tayang"
                        subtitle: editor.startText
                        tappable: true
                        trailing: editor.hasStart ? clearStart : null
                        onActivated: root.pick(false)
                    }
                    MenuRow {
                        objectName: "bannerEnd"
                        width: parent.width
                        glyph: "stop_circle"
                        tone: VeltoColors.bad
                        title: "Selesai tayang"
                        subtitle: editor.endText
                        last: true
                        tappable: true
                        trailing: editor.hasEnd ? clearEnd : null
                        onActivated: root.pick(true)
                    }
                }
            }
            // The switch and its explanation read as one setting.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                KitSwitch {
                    objectName: "bannerActive"
                    Layout.fillWidth: true
                    text: "Aktif"
                    checked: editor.active
                    onToggled: editor.active = checked
                }
                Label {
                    Layout.fillWidth: true
                    text: "Matikan untuk menyembunyikan tanpa menghapus"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            AccentButton {
                objectName: "bannerSave"
                Layout.fillWidth: true
                text: editor.saving ? "Menyimpan…" : (editor.isNew ? "Terbitkan banner" : "Simpan perubahan")
                glyph: Theme.iconCheck
                busy: editor.saving
                hasAction: !editor.saving
                onClicked: editor.save()
            }
        }
    }

    // The clear control inside a schedule row, shown while that time is set.
    Component {
        id: clearStart

        RoundIconButton {
            objectName: "bannerClearStart"
            implicitWidth: 36
            implicitHeight: 36
            glyph: Theme.iconClose
            iconSize: 18
            tooltip: "Hapus mulai"
            fill: Theme.transparent
            onClicked: editor.clearTime(false)
        }
    }
    Component {
        id: clearEnd

        RoundIconButton {
            objectName: "bannerClearEnd"
            implicitWidth: 36
            implicitHeight: 36
            glyph: Theme.iconClose
            iconSize: 18
            tooltip: "Hapus selesai"
            fill: Theme.transparent
            onClicked: editor.clearTime(true)
        }
    }

    property bool pickingEnd: false
    property string pickedDay

    function pick(end: bool) {
        root.pickingEnd = end;
        dates.firstDay = editor.firstDay();
        dates.lastDay = editor.lastDay();
        dates.startDay = editor.pickerDay(end);
        dates.open();
    }

    DatePickerDialog {
        id: dates

        parent: Overlay.overlay
        onPicked: day => {
            root.pickedDay = day;
            times.chosen = false;
            times.openAt(editor.pickerTime(root.pickingEnd));
        }
    }
    TimePickerDialog {
        id: times

        property bool chosen: false

        parent: Overlay.overlay
        onPicked: (hour, minute) => {
            times.chosen = true;
            editor.setTime(root.pickingEnd, root.pickedDay, hour, minute);
        }
        onClosed: {
            if (!times.chosen)
                editor.setTime(root.pickingEnd, root.pickedDay, -1, 0);
        }
    }
    ConfirmDialog {
        id: deleteDialog

        title: "Hapus banner?"
        message: "\"" + editor.title + "\" akan dihapus dari Beranda semua pengguna."
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                editor.remove();
        }
    }
}

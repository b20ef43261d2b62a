import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Engagement
import Velto.Forms

// qmllint disable

// "Pengaturan formulir": who fills it, e-mail rules, schedule and quota, the confirmation, the
// look, the privacy notice, the link and the collaborators.
Rectangle {
    id: root

    required property FormBuilderState builder

    signal closeRequested

    function save() {
        page.save(limitField.text, confirmField.text, pdpField.text, slugField.text);
    }

    objectName: "formSettingsScreen"
    color: VeltoColors.paper

    FormSettingsState {
        id: page

        builder: root.builder
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onClosed: root.closeRequested()
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Pengaturan formulir"
        canGoBack: true
        onBack: root.closeRequested()

        TextLinkButton {
            objectName: "settingsSaveTop"
            enabled: !page.saving
            text: page.saving ? "Menyimpan…" : "Simpan"
            onClicked: root.save()
        }
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: holder.implicitHeight + Theme.spaceXxxl
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ContentWidth {
            id: holder

            y: Theme.spaceL
            width: flick.width
            maximumWidth: Theme.sizeFormWidth

            ColumnLayout {
                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceS

                FieldLabel {
                    text: "Siapa yang bisa mengisi"
                }
                SegmentedControl {
                    objectName: "accessControl"
                    Layout.fillWidth: true
                    options: [
                        {
                            "value": "restricted",
                            "label": "VELTO ID",
                            "glyph": "shield"
                        },
                        {
                            "value": "public",
                            "label": "Publik (tautan)",
                            "glyph": "public"
                        }
                    ]
                    value: page.settings.access
                    onSelected: v => {
                        pdpField.text = page.noticeFor(v, pdpField.text);
                        page.setAccess(v);
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: page.settings.accessNote
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                FieldLabel {
                    visible: page.settings.isPublic
                    text: "Email responden"
                }
                SegmentedControl {
                    Layout.fillWidth: true
                    visible: page.settings.isPublic
                    options: [
                        {
                            "value": "none",
                            "label": "Tidak"
                        },
                        {
                            "value": "optional",
                            "label": "Opsional"
                        },
                        {
                            "value": "required",
                            "label": "Wajib"
                        }
                    ]
                    value: page.settings.collectEmail
                    onSelected: v => page.setCollectEmail(v)
                }
                KitSwitch {
                    Layout.fillWidth: true
                    visible: page.settings.isPublic
                    enabled: page.settings.onePerEmailEnabled
                    text: "Batasi 1 respons per email"
                    subtitle: page.settings.onePerEmailNote
                    checked: page.settings.onePerEmail
                    onToggled: page.setFlag("onePerEmail", checked)
                }
                FieldLabel {
                    visible: !page.settings.isPublic
                    text: "Audiens"
                }
                Flow {
                    Layout.fillWidth: true
                    visible: !page.settings.isPublic
                    spacing: Theme.spaceXs

                    KitChip {
                        objectName: "audienceAll"
                        text: "Semua VELTO ID"
                        glyph: "badge"
                        chosen: page.audienceType === ""
                        onClicked: page.setAudienceAll()
                    }
                    KitChip {
                        objectName: "audiencePeople"
                        text: page.peopleChip
                        glyph: "person_add"
                        chosen: page.audienceType === "people"
                        onClicked: peoplePicker.pick(page.people.map(p => p.sub), "Tambah orang")
                    }
                }
                AudiencePicker {
                    Layout.fillWidth: true
                    visible: !page.settings.isPublic
                    options: page.audienceOptions
                    onChosen: audience => page.chooseAudience(audience)
                }
                Flow {
                    Layout.fillWidth: true
                    visible: !page.settings.isPublic && page.people.length > 0
                    spacing: Theme.spaceXs

                    Repeater {
                        model: page.people

                        KitChip {
                            required property var modelData

                            text: modelData.name + "  ✕"
                            // Later: the chip goes with the person, and not inside its own click.
                            onClicked: Qt.callLater(page.removePerson, modelData.sub)
                        }
                    }
                }
                RowLayout {
                    visible: !page.settings.isPublic
                    spacing: Theme.spaceXs

                    KitIcon {
                        glyph: "group"
                        size: Theme.sizeIconSmall
                        tone: VeltoColors.muted
                    }
                    Label {
                        objectName: "audienceNow"
                        text: "Saat ini: " + page.audienceLabel
                        textFormat: Text.PlainText
                        font: Theme.labelLarge
                        color: VeltoColors.text
                    }
                }
                KitSwitch {
                    Layout.fillWidth: true
                    visible: !page.settings.isPublic
                    text: "Satu respons per akun"
                    checked: page.settings.onePerUser
                    onToggled: page.setFlag("onePerUser", checked)
                }
                KitSwitch {
                    Layout.fillWidth: true
                    text: "Boleh ubah jawaban setelah kirim"
                    subtitle: page.settings.allowEditNote
                    checked: page.settings.allowEdit
                    onToggled: page.setFlag("allowEdit", checked)
                }
                FieldLabel {
                    text: "Jadwal & kuota"
                }
                Repeater {
                    model: [["opensAt", "Dibuka mulai"], ["closesAt", "Ditutup pada"]]

                    MenuRow {
                        id: dateRow

                        required property var modelData

                        Layout.fillWidth: true
                        glyph: "event"
                        title: dateRow.modelData[1]
                        subtitle: page.settings[dateRow.modelData[0]]
                        tappable: true
                        onActivated: {
                            picker.which = dateRow.modelData[0];
                            picker.pick(page.pickStart(dateRow.modelData[0]), page.pickFirst());
                        }
                        trailing: Component {
                            IconToolButton {
                                visible: page.settings[dateRow.modelData[0] === "opensAt" ? "hasOpensAt" : "hasClosesAt"]
                                glyph: Theme.iconClose
                                tooltip: "Hapus"
                                onClicked: page.setMoment(dateRow.modelData[0], new Date(NaN))
                            }
                        }
                    }
                }
                KitTextField {
                    id: limitField

                    objectName: "limitField"
                    Layout.fillWidth: true
                    text: page.texts.limit ?? ""
                    label: "Kuota jawaban (opsional)"
                    hint: "Mis. 100"
                    inputMethodHints: Qt.ImhDigitsOnly
                }
                FieldLabel {
                    text: "Setelah mengirim"
                }
                KitTextArea {
                    id: confirmField

                    Layout.fillWidth: true
                    text: page.texts.confirm ?? ""
                    label: "Pesan konfirmasi"
                }
                KitSwitch {
                    Layout.fillWidth: true
                    text: "Beri tahu saya setiap ada respons baru"
                    checked: page.settings.notifyOwner
                    onToggled: page.setFlag("notifyOwner", checked)
                }
                FieldLabel {
                    text: "Tampilan"
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: FormsLook.themes

                        Rectangle {
                            id: swatch

                            required property var modelData
                            readonly property bool current: page.settings.theme === swatch.modelData.key

                            width: Theme.sizeTap - 4
                            height: Theme.sizeTap - 4
                            radius: width / 2
                            color: swatch.modelData.color
                            border.width: swatch.current ? 3 : 0
                            border.color: VeltoColors.text

                            KitIcon {
                                anchors.centerIn: parent
                                visible: swatch.current
                                glyph: Theme.iconCheck
                                tone: FormsLook.white
                            }
                            PressArea {
                                anchors.fill: parent
                                Accessible.name: "Tema " + swatch.modelData.label
                                Accessible.checkable: true
                                Accessible.checked: swatch.current
                                onClicked: page.setTheme(swatch.modelData.key)
                            }
                        }
                    }
                }
                Image {
                    Layout.fillWidth: true
                    Layout.preferredHeight: visible ? Theme.sizeThumb : 0
                    visible: page.settings.headerImage !== ""
                    source: page.settings.headerImage
                    fillMode: Image.PreserveAspectCrop
                    clip: true
                }
                RowLayout {
                    TextLinkButton {
                        text: page.settings.headerImage !== "" ? "Ganti gambar header" : "Tambah gambar header"
                        glyph: "image"
                        onClicked: page.pickHeader()
                    }
                    TextLinkButton {
                        visible: page.settings.headerImage !== ""
                        text: "Hapus"
                        onClicked: page.clearHeader()
                    }
                }
                KitSwitch {
                    Layout.fillWidth: true
                    text: "Tampilkan bilah kemajuan"
                    checked: page.settings.showProgress
                    onToggled: page.setFlag("showProgress", checked)
                }
                FieldLabel {
                    text: "Pelindungan data pribadi (UU PDP)"
                }
                Label {
                    Layout.fillWidth: true
                    text: "Ditampilkan sebelum mengirim dan wajib disetujui responden. Wajib untuk formulir publik."
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                KitTextArea {
                    id: pdpField

                    objectName: "pdpField"
                    Layout.fillWidth: true
                    text: page.texts.pdp ?? ""
                    label: "Pemberitahuan data pribadi"
                    hint: "Kosongkan bila formulir tidak mengumpulkan data pribadi"
                    wrapMode: TextEdit.Wrap
                }
                TextLinkButton {
                    text: "Gunakan teks bawaan"
                    onClicked: pdpField.text = page.defaultNotice()
                }
                FieldLabel {
                    text: "Tautan"
                }
                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        text: page.slugPrefix
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium
                        color: VeltoColors.muted
                    }
                    KitTextField {
                        id: slugField

                        objectName: "slugField"
                        Layout.fillWidth: true
                        text: page.texts.slug ?? ""
                        label: "Tautan"
                    }
                }
                Label {
                    text: "Huruf kecil, angka, tanda hubung (4–60 karakter)"
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                FieldLabel {
                    text: "Kolaborator"
                }
                Label {
                    Layout.fillWidth: true
                    text: "Kolaborator (akun internal) bisa menyunting formulir & melihat respons."
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                RowLayout {
                    spacing: Theme.spaceS

                    PersonAvatar {
                        person: page.team.owner ?? ({})
                        Layout.preferredWidth: Theme.sizeTap - 12
                        Layout.preferredHeight: Theme.sizeTap - 12
                    }
                    Label {
                        Layout.fillWidth: true
                        text: (page.team.owner ? page.team.owner.name : "") + " · Pemilik"
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                    }
                }
                Repeater {
                    model: page.team.collaborators ?? []

                    RowLayout {
                        id: collaboratorRow

                        required property var modelData

                        spacing: Theme.spaceS

                        PersonAvatar {
                            person: collaboratorRow.modelData
                            Layout.preferredWidth: Theme.sizeTap - 12
                        Layout.preferredHeight: Theme.sizeTap - 12
                        }
                        Label {
                            Layout.fillWidth: true
                            text: collaboratorRow.modelData.name + " · Kolaborator"
                            textFormat: Text.PlainText
                            font: Theme.bodyMedium
                            color: VeltoColors.text
                        }
                        IconToolButton {
                            visible: page.team.canManage
                            glyph: Theme.iconClose
                            tooltip: "Hapus kolaborator"
                            onClicked: page.removeCollaborator(collaboratorRow.modelData.sub)
                        }
                    }
                }
                TextLinkButton {
                    visible: page.team.canManage ?? false
                    text: "Tambah kolaborator"
                    glyph: "person_add"
                    onClicked: collaboratorPicker.pick(page.team.exclude, "Tambah kolaborator")
                }
                KitButton {
                    objectName: "settingsSave"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceL
                    enabled: !page.saving
                    text: page.saving ? "Menyimpan…" : "Simpan pengaturan"
                    fill: FormsLook.accent
                    ink: FormsLook.white
                    onClicked: root.save()
                }
            }
        }
    }
    DateTimePicker {
        id: picker

        property string which

        onPicked: when => page.setMoment(picker.which, when)
    }
    PersonPickerSheet {
        id: peoplePicker

        parent: Overlay.overlay
        onPicked: person => page.addPerson(person)
    }
    PersonPickerSheet {
        id: collaboratorPicker

        parent: Overlay.overlay
        onPicked: person => page.addCollaborator(person)
    }
}

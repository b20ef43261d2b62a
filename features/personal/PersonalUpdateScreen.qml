pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Center
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums, nor members of maps and
// lists handed over from C++.
// qmllint disable

// The change form of one section: the employee's request with its evidence, or HR's own version
// with a reason. closed(true) after a save; the caller reloads.
Rectangle {
    id: root

    readonly property alias form: form
    property string dateKey

    signal closed(bool saved)

    color: VeltoColors.paper

    PersonalUpdateState {
        id: form

        objectName: "personalUpdateState"
        onClosed: saved => root.closed(saved)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: form.title
        canGoBack: true
        onBack: root.closed(false)
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: actions.top
        contentHeight: content.implicitHeight + Theme.spaceXxl
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ColumnLayout {
            id: content

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            Label {
                Layout.fillWidth: true
                visible: form.description.length > 0
                text: form.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            // Repeated rows sit in a positioner: a Qt 6.4 layout whose repeated items change as
            // it first lays them out can keep one it destroyed and crash.
            Column {
                Layout.fillWidth: true
                visible: fieldRows.count > 0
                spacing: Theme.spaceM

                Repeater {
                    id: fieldRows

                    model: form.fields

                    ColumnLayout {
                        id: input

                        required property var modelData
                        readonly property bool multiline: input.modelData.multiline === true
                        readonly property string typed: input.multiline ? addressField.text : textField.text
                        readonly property string message: input.modelData.kind === "enum" ? "" : form.validate(input.modelData.key, input.typed)

                        width: parent ? parent.width : 0
                        spacing: Theme.spaceXxs

                        KitComboBox {
                            Layout.fillWidth: true
                            visible: input.modelData.kind === "enum"
                            label: input.modelData.label
                            model: input.modelData.options
                            textRole: "label"
                            valueRole: "value"
                            currentIndex: input.modelData.choice
                            displayText: currentIndex < 0 ? "" : currentText
                            onActivated: index => form.choose(input.modelData.key, input.modelData.options[index].value)
                        }
                        KitTextField {
                            id: textField

                            Layout.fillWidth: true
                            visible: input.modelData.kind !== "enum" && !input.multiline
                            label: input.modelData.label
                            text: input.modelData.text
                            readOnly: input.modelData.kind === "date"
                            inputMethodHints: (input.modelData.keyboard === "number" ? Qt.ImhDigitsOnly : input.modelData.keyboard === "phone" ? Qt.ImhDialableCharactersOnly : input.modelData.keyboard === "email" ? Qt.ImhEmailCharactersOnly : Qt.ImhNone) | (input.modelData.sensitive ? (Qt.ImhNoPredictiveText | Qt.ImhSensitiveData) : Qt.ImhNone)
                            validator: input.modelData.keyboard === "number" ? digits : null
                            rightPadding: input.modelData.kind === "date" ? Theme.spaceXxxl : Theme.spaceM
                            onTextEdited: form.setText(input.modelData.key, textField.text)

                            RegularExpressionValidator {
                                id: digits

                                regularExpression: /[0-9 ]*/
                            }
                            KitIcon {
                                visible: input.modelData.kind === "date"
                                anchors.right: parent.right
                                anchors.rightMargin: Theme.spaceM
                                anchors.verticalCenter: parent.verticalCenter
                                glyph: "calendar_today"
                                tone: VeltoColors.muted
                            }
                            TapHandler {
                                enabled: input.modelData.kind === "date"
                                onTapped: {
                                    root.dateKey = input.modelData.key;
                                    datePicker.title = input.modelData.pickerTitle;
                                    datePicker.lastDay = form.today();
                                    datePicker.target = textField;
                                    datePicker.openOn(form.pickerDay(textField.text));
                                }
                            }
                        }
                        // An address starts on one line and grows as it is typed, up to three.
                        KitScrollingTextArea {
                            id: addressField

                            objectName: "address_" + input.modelData.key
                            Layout.fillWidth: true
                            visible: input.multiline
                            label: input.modelData.label
                            lines: 1
                            maxLines: 3
                            text: input.modelData.text
                            inputMethodHints: input.modelData.sensitive ? (Qt.ImhNoPredictiveText | Qt.ImhSensitiveData) : Qt.ImhNone
                            onTextChanged: {
                                if (addressField.activeFocus)
                                    form.setText(input.modelData.key, addressField.text);
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: input.message.length > 0 || input.modelData.assist.length > 0
                            text: input.message.length > 0 ? input.message : input.modelData.assist
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            font: Theme.helper
                            color: input.message.length > 0 ? VeltoColors.bad : VeltoColors.muted
                        }
                    }
                }
            }
            SectionHeader {
                Layout.fillWidth: true
                visible: form.evidenceTypes.length > 0
                title: form.hrMode ? "Bukti (disarankan)" : "Bukti untuk verifikasi HR"
            }
            SoftCard {
                objectName: "evidenceCard"
                Layout.fillWidth: true
                visible: form.evidenceTypes.length > 0
                tappable: !form.saving
                innerPadding: Theme.spaceL
                accessibleLabel: form.evidenceTitle
                onTapped: root.pickEvidence()

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: form.hasEvidence ? "check_circle" : "add_a_photo"
                        tone: form.hasEvidence ? VeltoColors.ok : Theme.accent
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: form.evidenceTitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.listTitle
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: form.evidenceSubtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                    TextLinkButton {
                        visible: form.hasEvidence
                        enabled: !form.saving
                        text: "Ganti"
                        onClicked: root.pickEvidence()
                    }
                }
            }
            ProgressBar {
                Layout.fillWidth: true
                visible: form.progress >= 0
                value: Math.max(0, form.progress)
            }
            KitTextArea {
                id: note

                objectName: "changeNote"
                Layout.fillWidth: true
                label: form.hrMode ? "Alasan / dasar perubahan (wajib, tercatat di audit)" : "Catatan untuk HR (opsional)"
                hint: form.hrMode ? "Mis. sesuai KTP asli yang diserahkan" : "Mis. koreksi salah ketik nama tengah"
                wrapMode: TextEdit.Wrap
                onTextChanged: {
                    if (note.length > 300)
                        note.remove(300, note.length);
                    form.setNote(note.text);
                }
            }
            Label {
                Layout.alignment: Qt.AlignRight
                text: note.length + "/300"
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.muted
            }
        }
    }
    BottomActionBar {
        id: actions

        anchors.bottom: parent.bottom
        width: parent.width

        AccentButton {
            objectName: "changeSubmit"
            width: parent.width
            text: form.buttonText
            glyph: !form.hrMode && form.evidenceTypes.length > 0 ? Theme.iconSend : "save"
            enabled: form.changeCount > 0 && !form.saving
            busy: form.saving
            onClicked: form.submit()
        }
    }

    function pickEvidence() {
        if (form.saving)
            return;
        const types = form.evidenceTypes;
        if (types.length > 1) {
            evidenceTypeSheet.open();
            return;
        }
        root.askSource(types.length === 1 ? types[0].id : "lainnya");
    }
    property string evidenceType

    function askSource(type: string) {
        root.evidenceType = type;
        evidenceSourceSheet.title = "Ambil bukti " + form.typeLabel(type);
        evidenceSourceSheet.open();
    }

    DatePickerDialog {
        id: datePicker

        property var target: null

        firstDay: "1936-01-01"
        onPicked: day => {
            if (datePicker.target)
                datePicker.target.text = day;
            form.setText(root.dateKey, day);
        }
    }
    ActionSheet {
        id: evidenceTypeSheet

        parent: Overlay.overlay
        title: "Jenis bukti"
        rows: form.evidenceTypes
        onFinished: value => {
            if (value !== undefined)
                root.askSource(String(value));
        }
    }
    ActionSheet {
        id: evidenceSourceSheet

        objectName: "evidenceSourceSheet"
        parent: Overlay.overlay
        rows: [{
                "id": "camera",
                "label": "Foto / pindai dengan kamera",
                "icon": "document_scanner"
            }, {
                "id": "gallery",
                "label": "Dari galeri",
                "icon": "photo_library"
            }, {
                "id": "file",
                "label": "Berkas PDF / gambar",
                "icon": "attach_file"
            }]
        onFinished: value => {
            if (value !== undefined)
                form.pickEvidence(root.evidenceType, String(value));
        }
    }
}

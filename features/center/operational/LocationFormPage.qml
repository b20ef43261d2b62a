import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// The form of a project location: its identity, the point (from the device's GPS or typed, with
// a check on the web map), the radius, the notes and the active switch. closed carries the saved
// answer, or undefined when the user leaves without saving.
Rectangle {
    id: root

    required property LocationFormState form

    signal closed(var result)

    color: VeltoColors.paper
    focus: true
    Keys.onEscapePressed: root.closed(undefined)

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        function onSaved(answer: var) {
            root.closed(answer);
        }
        function onToast(message: string, bad: bool) {
            toast.show(message, bad, "", null);
        }

        target: root.form
    }
    // qmllint enable
    BigAppBar {
        id: bar

        objectName: "locationFormBar"
        width: parent.width
        title: root.form.editing ? "Ubah lokasi" : "Lokasi baru"
        canGoBack: true
        onBack: root.closed(undefined)
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.bottom: bottom.top
        width: parent.width
        contentHeight: body.implicitHeight + Theme.spaceXxxl
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        MouseArea {
            // A tap outside the fields takes the keyboard focus away.
            width: flick.width
            height: Math.max(flick.height, flick.contentHeight)
            onClicked: root.forceActiveFocus()
        }
        ColumnLayout {
            id: body

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceL
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            LocationSectionTitle {
                text: "IDENTITAS"
            }
            LocationTextField {
                Layout.fillWidth: true
                form: root.form
                key: "name"
                label: "Nama lokasi *"
                hint: "mis. Gedung Utama Kementerian PUPR"
            }
            LocationTextField {
                Layout.fillWidth: true
                form: root.form
                key: "institution"
                label: "Instansi / klien"
                hint: "mis. Kementerian PUPR"
            }
            LocationTextField {
                Layout.fillWidth: true
                form: root.form
                key: "address"
                label: "Alamat"
                lines: 2
                maxLines: 5
                maxLength: 1000
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                LocationTextField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    // Halves keep their labels level when one of them shows a message.
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    form: root.form
                    key: "city"
                    label: "Kota / kabupaten"
                    maxLength: 120
                }
                LocationTextField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    // Halves keep their labels level when one of them shows a message.
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    form: root.form
                    key: "province"
                    label: "Provinsi"
                    maxLength: 120
                }
            }
            LocationSectionTitle {
                text: "TITIK LOKASI"
            }
            LocationGpsCard {
                Layout.fillWidth: true
                form: root.form
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                LocationTextField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    // Halves keep their labels level when one of them shows a message.
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    form: root.form
                    key: "lat"
                    label: "Lintang (lat)"
                    hint: "-6.2088"
                    maxLength: 32
                    inputHints: Qt.ImhFormattedNumbersOnly // qmllint disable
                }
                LocationTextField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    // Halves keep their labels level when one of them shows a message.
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    form: root.form
                    key: "lng"
                    label: "Bujur (lng)"
                    hint: "106.8456"
                    maxLength: 32
                    inputHints: Qt.ImhFormattedNumbersOnly // qmllint disable
                }
            }
            TextLinkButton {
                objectName: "locationCheckMap"
                visible: root.form.pointTyped
                text: "Periksa titik di Google Maps"
                glyph: "map"
                onClicked: root.form.checkOnMap()
            }
            LocationTextField {
                Layout.fillWidth: true
                form: root.form
                key: "radius"
                label: "Radius"
                suffix: "meter"
                helper: "Jarak toleransi dari titik pusat (bawaan 100 m)."
                maxLength: 12
                inputHints: Qt.ImhDigitsOnly // qmllint disable
            }
            LocationSectionTitle {
                text: "LAINNYA"
            }
            LocationTextField {
                Layout.fillWidth: true
                form: root.form
                key: "notes"
                label: "Catatan"
                hint: "mis. akses masuk lewat pos 2, PIC Bapak Hendra Wijaya"
                lines: 3
                maxLines: 8
                maxLength: 4000
            }
            SoftCard {
                id: activeCard

                Layout.fillWidth: true
                innerPadding: Theme.spaceML

                RowLayout {
                    width: activeCard.availableWidth
                    spacing: Theme.spaceM

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            text: "Lokasi aktif"
                            textFormat: Text.PlainText
                            color: VeltoColors.text
                            font: Theme.titleSmall
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Lokasi nonaktif tidak muncul saat memilih lokasi projek."
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: VeltoColors.muted
                            font: Theme.caption
                        }
                    }
                    KitSwitch {
                        objectName: "locationActive"
                        checked: root.form.active
                        Accessible.name: "Lokasi aktif"
                        onToggled: root.form.setActive(checked)
                    }
                }
            }
            ErrorNote {
                objectName: "locationFormError"
                visible: root.form.serverError.length > 0
                Layout.fillWidth: true
                error: root.form.serverError
            }
        }
    }
    Rectangle {
        id: bottom

        anchors.bottom: parent.bottom
        width: parent.width
        height: submit.implicitHeight + Theme.spaceXxxl
        color: VeltoColors.surface

        Rectangle {
            width: parent.width
            height: 1
            color: VeltoColors.lineSoft
        }
        AccentButton {
            id: submit

            objectName: "locationSubmit"
            x: Math.max(Theme.spaceL, (parent.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceL
            width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            text: root.form.saving ? "" : (root.form.editing ? "Simpan perubahan" : "Simpan lokasi")
            busy: root.form.saving
            Accessible.name: root.form.saving ? "Menyimpan" : (root.form.editing ? "Simpan perubahan" : "Simpan lokasi")
            onClicked: {
                root.forceActiveFocus();
                root.form.submit();
            }
        }
    }
    ToastHost {
        id: toast
    }
}

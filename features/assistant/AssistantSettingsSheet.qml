import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The desk's preferences: six switches and the speech rate, kept only after "Simpan".
VeltoSheet {
    id: root

    property var edited: ({})

    // Starts editing a copy of the preferences in force.
    function load(prefs: var) {
        root.edited = Object.assign({}, prefs);
    }
    function set(key: string, value: var) {
        const copy = Object.assign({}, root.edited);
        copy[key] = value;
        root.edited = copy;
    }

    objectName: "assistantSettings"
    title: "Pengaturan meja"

    Repeater {
        model: [
            {
                "key": "voice",
                "title": "Suara petugas",
                "subtitle": "Jawaban diucapkan (TTS)"
            },
            {
                "key": "captions",
                "title": "Teks ucapan (caption)",
                "subtitle": "Gelembung teks di atas petugas — transkrip selalu tersedia"
            },
            {
                "key": "handsFree",
                "title": "Bebas genggam saat dibuka",
                "subtitle": "Mikrofon mendengar otomatis; ketuk tombol mik untuk mematikan"
            },
            {
                "key": "autoOpen",
                "title": "Buka menu otomatis",
                "subtitle": "Bila Anda jelas meminta, menu dibuka setelah hitung mundur"
            },
            {
                "key": "reducedMotion",
                "title": "Kurangi gerakan",
                "subtitle": "Animasi & paralaks diperkecil (berlaku juga di seluruh aplikasi)"
            },
            {
                "key": "debugTiming",
                "title": "Tampilkan waktu respons",
                "subtitle": "Debug: selesai bicara → kirim → token → kalimat → audio → terdengar"
            }
        ]

        delegate: KitSwitch {
            id: sw

            required property var modelData

            objectName: "assistantSetting-" + modelData.key
            width: parent ? parent.width : 0
            leftPadding: Theme.spaceXl
            rightPadding: Theme.spaceXl
            // The style puts the switch at the row's end only for a delegate with a text (the
            // title, drawn here by the content below); without one it centres it over the row.
            text: modelData.title
            checked: root.edited[modelData.key] === true
            Accessible.name: modelData.title
            onToggled: root.set(modelData.key, sw.checked)

            contentItem: Column {
                rightPadding: sw.indicator.width + Theme.spaceM

                Text {
                    width: parent.width - parent.rightPadding
                    text: sw.modelData.title
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width - parent.rightPadding
                    text: sw.modelData.subtitle
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.ink3
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    RowLayout {
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl

        Text {
            Layout.fillWidth: true
            text: "Kecepatan bicara"
            font: Theme.listTitle
            color: VeltoColors.text
        }
        Text {
            objectName: "assistantRateValue"
            text: Number(root.edited.speechRate || 1).toFixed(1) + "×"
            textFormat: Text.PlainText
            font: Theme.labelLarge
            color: VeltoColors.text
        }
    }
    KitSlider {
        objectName: "assistantRate"
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        from: 0.8
        to: 1.3
        stepSize: 0.1
        snapMode: Slider.SnapAlways
        value: root.edited.speechRate || 1
        Accessible.name: "Kecepatan " + Number(value).toFixed(1) + " kali"
        onMoved: root.set("speechRate", Math.round(value * 10) / 10)
    }
    KitButton {
        objectName: "assistantSettingsSave"
        x: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceXl
        text: "Simpan"
        fill: Theme.primary
        ink: Theme.textOnPrimary
        onClicked: root.closeWith(root.edited)
    }
    Item {
        width: 1
        height: Theme.spaceL
    }
}

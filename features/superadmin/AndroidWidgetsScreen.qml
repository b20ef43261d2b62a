import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// "Widget layar utama": the phone home-screen widgets the user may use. A desktop has no home
// screen to place them on, so every "Pasang" explains how to place one by hand.
ConsolePage {
    id: root

    property bool showNames: true
    readonly property var widgets: {
        SuperadminUi.featuresRevision;
        return SuperadminUi.homeWidgets();
    }

    objectName: "androidWidgetsScreen"
    title: "Widget layar utama"
    home: "/"

    Label {
        Layout.fillWidth: true
        text: "Pasang widget Velto Duz di layar utama ponsel. Data diperbarui saat aplikasi dibuka dan saat ada pesan atau pengumuman baru — widget tidak memeriksa server di latar (hemat baterai). Tahan widget untuk mengubah ukurannya; isinya menyesuaikan."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.muted
        font: Theme.bodySmall
    }
    SoftCard {
        Layout.fillWidth: true

        Column {
            width: parent.width

            Repeater {
                model: root.widgets

                delegate: MenuRow {
                    id: widgetRow

                    required property var modelData
                    required property int index

                    objectName: "widget_" + widgetRow.modelData.className
                    width: parent.width
                    last: widgetRow.index === root.widgets.length - 1
                    glyph: "widgets"
                    tone: widgetRow.modelData.placed ? VeltoColors.ok : VeltoColors.info
                    title: widgetRow.modelData.title + " · " + widgetRow.modelData.size
                    subtitle: widgetRow.modelData.description
                    trailing: Component {
                        TextLinkButton {
                            objectName: "widgetPin"
                            text: "Pasang"
                            Accessible.name: "Pasang " + widgetRow.modelData.title
                            onClicked: VeltoOneAppState.showToast(SuperadminUi.pinRefusedText(widgetRow.modelData.title), false)
                        }
                    }
                }
            }
        }
    }
    SoftCard {
        Layout.fillWidth: true
        innerPadding: Theme.spaceL

        KitSwitch {
            objectName: "chatNamesSwitch"
            width: parent.width
            text: "Tampilkan nama percakapan"
            subtitle: "Widget Pesan hanya menampilkan jumlah & nama — isi pesan tidak pernah tampil di widget."
            checked: root.showNames
            onClicked: root.showNames = checked
        }
    }
    Label {
        Layout.fillWidth: true
        text: "Tidak muncul setelah menekan Pasang? Di Xiaomi/HyperOS: tahan layar utama → Widget → cari \"Velto Duz\". Di sebagian peluncur, izinkan \"Tampilkan pintasan/widget\" untuk Velto Duz di Setelan aplikasi."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.faint
        font: Theme.bodySmall
    }
    Label {
        Layout.fillWidth: true
        text: "\"Pintasan Velto\" bisa diatur: setelah dipasang, pilih 4 pintasan. Untuk mengubahnya, tahan widget → ikon pensil/Setelan."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.faint
        font: Theme.bodySmall
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Wa
import Velto.Core
import Velto.Widgets

// The list's header is created by its Loader, which a bound component refuses: it reaches the
// tab's objects by id.
// qmllint disable unqualified

// The configuration tab: the gateway's settings as a card and "Ubah konfigurasi" with its form.
// The gateway key is never shown: the card only says whether one is stored.
Item {
    id: root

    signal toast(string message, bool bad)
    signal formRequested(FormPageState form)

    WaConfigTabState {
        id: config

        objectName: "waConfigState"
        onToast: (message, bad) => root.toast(message, bad)
        onFormRequested: form => root.formRequested(form)
    }
    CenterListView {
        id: list

        objectName: "waConfigList"
        anchors.fill: parent
        model: []
        placeholder: config.placeholder
        failure: config.failure
        onRefreshRequested: config.reload()
        onRetryRequested: config.reload()

        headerContent: ColumnLayout {
            visible: config.placeholder.length === 0
            spacing: Theme.spaceL

            CardSection {
                Layout.fillWidth: true
                title: "Konfigurasi WAHA"

                Repeater {
                    model: config.rows

                    delegate: InfoRow {
                        required property var modelData

                        width: parent.width
                        label: modelData.label
                        value: modelData.value
                    }
                }
            }
            AccentButton {
                objectName: "waConfigEdit"
                Layout.fillWidth: true
                glyph: "tune"
                text: "Ubah konfigurasi"
                onClicked: config.edit()
            }
        }
    }
}

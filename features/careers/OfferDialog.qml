import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The move to the offer: the candidate hears that HR will call with the offer's details.
KitDialog {
    id: root

    signal confirmed(bool notify)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 2 * Theme.spaceL : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    modal: true
    title: "Pindah ke Penawaran"
    onAboutToShow: notify.checked = true

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            text: "Kandidat akan menerima kabar baik bahwa tim HR akan menghubungi untuk rincian penawaran."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.ink3
        }
        KitSwitch {
            id: notify

            Layout.fillWidth: true
            text: "Kirim email penawaran"
            checked: true
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight

            KitButton {
                buttonHeight: 44
                text: "Batal"
                onClicked: root.close()
            }
            AccentButton {
                fullWidth: false
                text: "Pindahkan"
                onClicked: {
                    const send = notify.checked;
                    root.close();
                    root.confirmed(send);
                }
            }
        }
    }
}

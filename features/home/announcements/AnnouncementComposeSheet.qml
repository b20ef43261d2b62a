import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Home.Announcements
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The compose sheet of a new announcement; every opening starts empty.
VeltoSheet {
    id: root

    signal published

    objectName: "composeSheet"
    parent: Overlay.overlay
    title: "Pengumuman baru"
    closePolicy: compose.publishing ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)
    onAboutToShow: {
        titleField.clear();
        bodyField.clear();
        linkField.clear();
        audience.currentIndex = 0;
        requireAck.checked = true;
        pinned.checked = false;
        compose.titleEdited();
    }

    AnnouncementComposeState {
        id: compose

        objectName: "composeState"
        onPublished: {
            root.close();
            root.published();
        }
        onFailed: message => sheetToasts.show(message, true, "", null)
    }

    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        KitTextField {
            id: titleField

            objectName: "composeTitle"
            Layout.fillWidth: true
            label: "Judul"
            enabled: !compose.publishing
            inputMethodHints: Qt.ImhNone
            onTextEdited: compose.titleEdited()
            onAccepted: bodyField.forceActiveFocus()
        }
        Label {
            objectName: "composeTitleError"
            visible: compose.titleError.length > 0
            text: compose.titleError
            textFormat: Text.PlainText
            font: Theme.errorText
            color: VeltoColors.bad
        }
        FieldScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(Math.max(bodyField.implicitHeight, Theme.sizeField * 1.6), Theme.sizeField * 3.6)

            KitTextArea {
                id: bodyField

                objectName: "composeBody"
                label: "Isi"
                wrapMode: TextArea.Wrap
                enabled: !compose.publishing
            }
        }
        KitTextField {
            id: linkField

            objectName: "composeLink"
            Layout.fillWidth: true
            label: "Tautan dokumen (opsional)"
            enabled: !compose.publishing
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText
            hint: "mis. tautan file VelDrive"
        }
        Label {
            text: "Untuk siapa"
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.muted
        }
        KitComboBox {
            id: audience

            objectName: "composeAudience"
            Layout.fillWidth: true
            enabled: !compose.publishing
            textRole: "label"
            valueRole: "value"
            model: [{
                    "label": "Semua pengguna",
                    "value": "all"
                }, {
                    "label": "Karyawan internal",
                    "value": "internal"
                }, {
                    "label": "Tenaga projek",
                    "value": "project"
                }]
        }
        KitSwitch {
            id: requireAck

            objectName: "composeRequireAck"
            Layout.fillWidth: true
            enabled: !compose.publishing
            text: "Wajib ditandai \"sudah baca\""
            checked: true
        }
        KitSwitch {
            id: pinned

            objectName: "composePinned"
            Layout.fillWidth: true
            enabled: !compose.publishing
            text: "Sematkan di atas"
        }
        AccentButton {
            objectName: "composePublish"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceXl
            text: compose.publishing ? "Menerbitkan…" : "Terbitkan"
            glyph: "campaign"
            busy: compose.publishing
            onClicked: compose.publish(titleField.text, bodyField.text, linkField.text, audience.currentValue ?? "all", requireAck.checked, pinned.checked)
        }
    }
    ToastHost {
        id: sheetToasts

        parent: Overlay.overlay
        anchors.fill: parent
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the QtQml types nor the roles of the state's
// maps here.
// qmllint disable

// Join by link or code: one field; "Gabung" and Enter hand over the trimmed text.
Dialog {
    id: root

    property string host

    signal join(string text)

    function submit() {
        const text = field.text.trim();
        root.close();
        if (text.length > 0)
            root.join(text);
    }

    objectName: "joinDialog"
    title: "Gabung meeting"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(Theme.sizeDialogWidth, (parent ? parent.width : Theme.sizeDialogWidth) - 2 * Theme.spaceXl)
    onOpened: {
        field.text = "";
        field.forceActiveFocus();
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right

        TextField {
            id: field

            objectName: "joinField"
            Accessible.name: "Tautan atau kode meeting"
            Layout.fillWidth: true
            placeholderText: root.host + "/… atau kode"
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText
            leftPadding: Theme.spaceXxxl
            onAccepted: root.submit()

            KitIcon {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                glyph: "link"
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
        }
        Label {
            text: "Tautan atau kode meeting"
            textFormat: Text.PlainText
            font: Theme.helper
            color: VeltoColors.muted
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "joinCancel"
            text: "Batal"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "joinGo"
            text: "Gabung"
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    onAccepted: root.submit()
}

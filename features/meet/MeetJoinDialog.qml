import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the QtQml types nor the roles of the state's
// maps here.
// qmllint disable

// Join by link or code: one field; "Gabung" and Enter hand over the trimmed text.
KitDialog {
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
    // The field has the keyboard from the moment the dialog starts to open, not once its opening
    // motion has ended: what is typed at once lands in it, and nothing typed is cleared after.
    focus: true
    onAboutToShow: {
        field.text = "";
        field.forceActiveFocus();
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right

        TextField {
            id: field

            objectName: "joinField"
            focus: true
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

    footer: DialogFooter {
        cancelName: "joinCancel"
        confirmName: "joinGo"
        confirmLabel: "Gabung"
    }

    onAccepted: root.submit()
}

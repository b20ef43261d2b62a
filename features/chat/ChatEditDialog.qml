import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// A dialog that edits one text: "Batal" closes it, "Simpan" hands back the trimmed text.
Dialog {
    id: root

    property int lines: 1

    signal saved(string value)

    function ask(heading: string, initial: string, lineCount: int) {
        root.title = heading;
        root.lines = lineCount;
        field.text = initial;
        root.open();
        field.forceActiveFocus();
    }

    objectName: "chatEditDialog"
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 420, 420)
    standardButtons: Dialog.NoButton

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    contentItem: TextArea {
        id: field

        objectName: "editField"
        placeholderText: root.title
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        implicitHeight: Math.max(48, (font.pixelSize * 1.4) * root.lines + topPadding + bottomPadding)
        Keys.onReturnPressed: event => {
            if (root.lines > 1)
                event.accepted = false;
            else
                save.clicked();
        }
    }
    footer: DialogButtonBox {
        background: null

        KitTextButton {
            flat: true
            text: "Batal"
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable
        }
        KitTextButton {
            id: save

            objectName: "editSave"
            flat: true
            text: "Simpan"
            onClicked: {
                root.close();
                root.saved(field.text.trim());
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// One action item of the minutes: its task, the person in charge (an attendee's name at a tap)
// and the due date; "Hapus" for an item that exists.
Dialog {
    id: root

    required property RecordingDetailScreenState detail
    property int index: -1
    property var item: ({})
    // How the dialog closed: "save", "delete" or "".
    property string answer

    // Opens the editor for the item at index, -1 for a new one.
    function edit(at: int) {
        root.index = at;
        root.item = root.detail.actionItem(at);
        root.open();
    }

    function finish(how: string) {
        root.answer = how;
        root.close();
    }

    objectName: "actionItemDialog"
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: root.item.title ?? ""
    onAboutToShow: {
        root.answer = "";
        task.text = root.item.task ?? "";
        pic.text = root.item.pic ?? "";
        due.text = root.item.due ?? "";
        if (root.item.isNew === true)
            task.forceActiveFocus();
    }
    onClosed: {
        if (root.answer === "delete")
            root.detail.deleteActionItem(root.index);
        else if (root.answer === "save")
            root.detail.saveActionItem(root.index, task.text, pic.text, due.text);
    }

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: ScrollView {
        implicitHeight: Math.min(fields.implicitHeight, Theme.sizeHero * 3)
        contentWidth: availableWidth

        ColumnLayout {
            id: fields

            width: parent.width
            spacing: Theme.spaceS

            KitTextArea {
                id: task

                objectName: "actionTask"
                Layout.fillWidth: true
                wrapMode: TextEdit.Wrap
                color: VeltoColors.text
                label: "Tugas"
            }
            KitTextField {
                id: pic

                objectName: "actionPic"
                Layout.fillWidth: true
                color: VeltoColors.text
                label: "PIC (penanggung jawab)"
                onAccepted: due.forceActiveFocus()
            }
            Flow {
                visible: (root.item.names ?? []).length > 0
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Repeater {
                    model: root.item.names ?? []

                    KitChip {
                        required property string modelData

                        text: modelData
                        font: Theme.bodySmall
                        ToolTip.visible: hovered
                        ToolTip.text: "Jadikan PIC"
                        ToolTip.delay: Theme.motionTooltipDelay
                        onClicked: pic.text = modelData
                    }
                }
            }
            KitTextField {
                id: due

                objectName: "actionDue"
                Layout.fillWidth: true
                label: "Tenggat"
                hint: "mis. 20 Okt 2026"
                color: VeltoColors.text
                onAccepted: root.finish("save")
            }
        }
    }
    footer: RowLayout {
        spacing: Theme.spaceS

        TextLinkButton {
            objectName: "actionDelete"
            visible: root.item.isNew === false
            Layout.leftMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            text: "Hapus"
            ink: VeltoColors.bad
            onClicked: root.finish("delete")
        }
        Item {
            Layout.fillWidth: true
        }
        TextLinkButton {
            objectName: "actionCancel"
            Layout.bottomMargin: Theme.spaceL
            text: "Batal"
            ink: VeltoColors.muted
            onClicked: root.finish("")
        }
        KitButton {
            objectName: "actionSave"
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            text: "Simpan"
            fill: Theme.primary
            ink: Theme.textOnPrimary
            onClicked: root.finish("save")
        }
    }
}

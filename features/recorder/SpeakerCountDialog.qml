import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// How many people spoke: automatic or one to ten, the current count marked; the answer starts a
// new separation of the speakers on the server.
Dialog {
    id: root

    required property RecordingDetailScreenState detail
    property var options: []

    objectName: "speakerCountDialog"
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    height: Math.min(implicitHeight, parent ? parent.height - 2 * Theme.spaceXxl : implicitHeight)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: "Berapa orang yang berbicara?"
    onAboutToShow: root.options = root.detail.rediarizeOptions()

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
    contentItem: ListView {
        id: list

        implicitHeight: contentHeight
        clip: true
        model: root.options

        delegate: KitItemDelegate {
            id: option

            required property var modelData

            objectName: "speakerCountOption"
            width: list.width
            text: modelData.label
            onClicked: {
                const count = modelData.count;
                root.close();
                root.detail.rediarize(count);
            }

            contentItem: Label {
                text: option.text
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.text
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The actual costs of a project: their total, each row with its delete, and adding one.
VeltoSheet {
    id: root

    function openFor(projectId: string) {
        costs.projectId = projectId;
        costs.load();
        root.open();
    }

    objectName: "costsSheet"
    // Three quarters of the window, however many costs there are; a long list scrolls.
    maxHeight: parent ? parent.height * 0.75 : 0
    height: root.maxHeight

    CostsSheetState {
        id: costs

        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onFormRequested: form => formHost.show(form)
    }
    ColumnLayout {
        // The kit's side margins, as the sheet's heading has.
        x: Theme.spaceXl
        width: parent ? parent.width - 2 * Theme.spaceXl : 0
        spacing: Theme.spaceSM

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: "Biaya aktual"
                textFormat: Text.PlainText
                font: Theme.dialogTitle
                color: VeltoColors.text
            }
            KitButton {
                objectName: "addCost"
                text: "Tambah"
                glyph: "add"
                onClicked: costs.add()
            }
        }
        Label {
            visible: costs.total.length > 0
            text: costs.total
            textFormat: Text.PlainText
            font.family: Theme.listTitle.family
            font.pixelSize: Theme.listTitle.pixelSize
            font.weight: Font.Bold
            color: VeltoColors.text
        }
        CenterErrorView {
            visible: Object.keys(costs.failure).length > 0
            Layout.fillWidth: true
            failure: costs.failure
            canRetry: true
            onRetry: costs.load()
        }
        SkeletonList {
            visible: !costs.hasRows && Object.keys(costs.failure).length === 0
            Layout.fillWidth: true
            rowCount: 3
        }
        EmptyNote {
            visible: costs.hasRows && costs.rows.length === 0
            Layout.fillWidth: true
            glyph: "receipt_long"
            title: "Belum ada biaya"
            message: "Catat biaya aktual agar sisa anggaran terhitung."
        }
        Repeater {
            model: costs.rows

            ColumnLayout {
                id: cost

                required property var modelData
                required property int index

                objectName: "costRow"
                Layout.fillWidth: true
                spacing: Theme.spaceSM

                Rectangle {
                    objectName: "costDivider"
                    visible: cost.index > 0
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: VeltoColors.line
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceSM

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: cost.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.listTitle
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: cost.modelData.line
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Theme.caption
                            color: VeltoColors.muted
                        }
                    }
                    Label {
                        text: cost.modelData.amount
                        textFormat: Text.PlainText
                        font.family: Theme.listTitle.family
                        font.pixelSize: Theme.listTitle.pixelSize
                        font.weight: Font.Bold
                        color: VeltoColors.text
                    }
                    IconToolButton {
                        objectName: "deleteCost_" + cost.modelData.id
                        glyph: "delete"
                        tone: VeltoColors.bad
                        tooltip: "Hapus biaya"
                        onClicked: {
                            // The cost is kept by its id: a reload while the question is open
                            // may move the rows.
                            deleteCost.costId = cost.modelData.id;
                            deleteCost.message = costs.deletePrompt(cost.modelData.id).message;
                            deleteCost.open();
                        }
                    }
                }
            }
        }
        // The room under the last row, as above the heading.
        Item {
            Layout.preferredHeight: Theme.spaceXs
        }
    }
    ConfirmDialog {
        id: deleteCost

        property string costId

        parent: Overlay.overlay
        title: "Hapus biaya?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                costs.remove(deleteCost.costId);
        }
    }
    // The cost form over the sheet. Its page is made from the component below for each form the
    // sheet asks for, and goes with the popup's closing.
    Popup {
        id: formHost

        // A page over the window, on an opaque ground of its own: the style draws one through a
        // shadow effect that the software renderer leaves out.
        background: Rectangle {
            color: VeltoColors.paper
        }

        property Item page: null

        function show(form: FormPageState) {
            formHost.drop();
            formHost.page = costForm.createObject(formHost.contentItem, {
                "form": form
            });
            formHost.open();
        }
        function drop() {
            if (formHost.page)
                formHost.page.destroy();
            formHost.page = null;
        }

        parent: Overlay.overlay
        modal: true
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width : 0, Theme.sizeSheetWidth)
        height: parent ? parent.height * 0.9 : 0
        padding: 0
        onClosed: formHost.drop()
    }
    Component {
        id: costForm

        FormPage {
            anchors.fill: parent
            onClosed: formHost.close()
        }
    }
}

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

    CostsSheetState {
        id: costs

        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onFormRequested: form => {
            formHost.form = form;
            formHost.open();
        }
    }
    ColumnLayout {
        width: parent ? parent.width : 0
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
            font: Theme.listTitle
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

            RowLayout {
                id: cost

                required property var modelData
                required property int index

                Layout.fillWidth: true
                spacing: Theme.spaceSM

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: cost.modelData.title
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: cost.modelData.line
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.caption
                        color: VeltoColors.muted
                    }
                }
                Label {
                    text: cost.modelData.amount
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                IconToolButton {
                    glyph: "delete"
                    tooltip: "Hapus biaya"
                    onClicked: {
                        const prompt = costs.deletePrompt(cost.index);
                        deleteCost.costIndex = cost.index;
                        deleteCost.message = prompt.message;
                        deleteCost.open();
                    }
                }
            }
        }
    }
    ConfirmDialog {
        id: deleteCost

        property int costIndex: -1

        parent: Overlay.overlay
        title: "Hapus biaya?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                costs.remove(deleteCost.costIndex);
        }
    }
    Popup {
        id: formHost

        property var form: null

        parent: Overlay.overlay
        modal: true
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width : 0, Theme.sizeSheetWidth)
        height: parent ? parent.height * 0.9 : 0
        padding: 0

        Loader {
            anchors.fill: parent
            active: formHost.form !== null
            sourceComponent: FormPage {
                form: formHost.form
                onClosed: {
                    formHost.close();
                    formHost.form = null;
                }
            }
        }
    }
}

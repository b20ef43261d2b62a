import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The delegates are components that repeaters create; a bound component cannot be created by
// them, so they reach the tab's state by id.
// qmllint disable unqualified

// The categories of the finance book, income first; a category that is not built in opens its
// change and deletion for those who manage them.
Item {
    id: root

    signal formRequested(FormPageState form)
    signal toast(string message, bool bad)

    FinanceCategoriesState {
        id: categories

        objectName: "financeCategoriesState"
        onFormRequested: form => root.formRequested(form)
        onToast: (message, bad) => root.toast(message, bad)
    }
    SkeletonList {
        visible: categories.phase === "loading"
        anchors.fill: parent
    }
    CenterErrorView {
        visible: categories.phase === "failed"
        anchors.fill: parent
        failure: categories.failure
        canRetry: true
        onRetry: categories.reload()
    }
    Flickable {
        id: scroller

        visible: categories.phase === "ready"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * Theme.spaceL + Theme.sizeFilledButton
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (scroller.contentY < -Theme.spaceXl)
                categories.reload();
        }

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceL
            width: scroller.width - 2 * Theme.spaceL
            spacing: Theme.spaceSM

            Repeater {
                model: categories.sections

                delegate: ColumnLayout {
                    id: section

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceSM

                    SectionHeader {
                        Layout.fillWidth: true
                        title: section.modelData.label
                    }
                    Label {
                        visible: section.modelData.rows.length === 0
                        Layout.fillWidth: true
                        text: section.modelData.empty
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    Repeater {
                        model: section.modelData.rows

                        delegate: RowCard {
                            required property var modelData

                            objectName: "category_" + modelData.name
                            Layout.fillWidth: true
                            icon: "sell"
                            color: CenterUi.tone(modelData.tone)
                            title: modelData.name
                            badge: modelData.builtin ? "Bawaan" : ""
                            badgeColor: VeltoColors.ink3
                            tappable: modelData.tappable
                            onTapped: {
                                if (!modelData.tappable)
                                    return;
                                sheet.categoryId = modelData.id;
                                sheet.title = modelData.name;
                                sheet.open();
                            }
                        }
                    }
                }
            }
        }
    }
    RoundIconButton {
        objectName: "addCategory"
        visible: categories.canManage
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        glyph: "add"
        tooltip: "Tambah kategori"
        fill: CenterUi.tone("accent")
        ink: Theme.textOnAccent
        onClicked: categories.create()
    }
    ActionSheet {
        id: sheet

        property string categoryId

        parent: Overlay.overlay
        rows: [{
                "id": "edit",
                "label": "Ubah",
                "icon": "edit"
            }, {
                "id": "delete",
                "label": "Hapus",
                "icon": "delete",
                "danger": true
            }]
        onFinished: value => {
            if (value === "edit")
                categories.edit(sheet.categoryId);
            else if (value === "delete") {
                confirm.message = categories.nameOf(sheet.categoryId);
                confirm.open();
            }
        }
    }
    ConfirmDialog {
        id: confirm

        parent: Overlay.overlay
        title: "Hapus kategori?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                categories.remove(sheet.categoryId);
        }
    }
}

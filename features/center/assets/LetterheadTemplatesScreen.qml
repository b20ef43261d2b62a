import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The letterheads of printed delivery orders: listed, previewed, added, changed and removed.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: "Template kop surat"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            color: VeltoColors.paper

            LetterheadsState {
                id: letterheads

                objectName: "letterheadsState"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onFormRequested: form => pages.push(formPage.createObject(null, {
                        "form": form
                    }))
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
            }
            Component {
                id: formPage

                FormPage {
                    id: shownForm

                    onClosed: {
                        pages.pop();
                        shownForm.destroy();
                    }
                }
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    width: parent.width
                    title: "Template kop surat"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()
                }
                CenterListView {
                    id: list

                    objectName: "letterheadsList"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    placeholder: letterheads.phase === "loading" ? "skeleton" : letterheads.phase === "failed" ? "error" : letterheads.rows.length === 0 ? "empty" : ""
                    failure: letterheads.failure
                    skeletonRows: 4
                    rowGap: Theme.spaceSM
                    emptyGlyph: CenterUi.glyph("article")
                    emptyTitle: "Belum ada template"
                    emptyMessage: "Template kop dipakai saat mencetak surat jalan."
                    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
                    model: letterheads.rows.length
                    onRetryRequested: letterheads.reload()
                    onRefreshRequested: letterheads.reload()

                    delegate: RowCard {
                        id: card

                        required property int index
                        readonly property var row: letterheads.rows[index]

                        x: Theme.spaceL
                        width: list.width - 2 * Theme.spaceL
                        icon: "article"
                        color: card.row.active ? VeltoColors.info : VeltoColors.muted
                        title: card.row.title
                        subtitle: card.row.subtitle
                        meta: card.row.meta
                        badge: card.row.badge === "default" ? "Default" : card.row.badge === "inactive" ? "Nonaktif" : ""
                        badgeColor: card.row.badge === "default" ? VeltoColors.ok : VeltoColors.muted
                        tappable: true
                        onTapped: {
                            rowSheet.recordId = card.row.id;
                            rowSheet.title = card.row.title;
                            rowSheet.rows = letterheads.sheetRows();
                            rowSheet.open();
                        }
                    }
                }
                KitButton {
                    visible: letterheads.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Template"
                    glyph: "add"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: letterheads.openForm("")
                }
            }
            ActionSheet {
                id: rowSheet

                property string recordId: ""

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === "preview") {
                        preview.source = letterheads.preview(rowSheet.recordId, Math.round(previewPopup.width - 2 * Theme.spaceM));
                        previewPopup.open();
                    } else if (value === "edit") {
                        letterheads.openForm(rowSheet.recordId);
                    } else if (value === "delete") {
                        confirmDelete.recordId = rowSheet.recordId;
                        confirmDelete.message = letterheads.nameAt(rowSheet.recordId);
                        confirmDelete.open();
                    }
                }
            }
            ConfirmDialog {
                id: confirmDelete

                property string recordId: ""

                parent: Overlay.overlay
                title: "Hapus template?"
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        letterheads.remove(confirmDelete.recordId);
                }
            }
            Popup {
                id: previewPopup

                objectName: "letterheadPreview"
                parent: Overlay.overlay
                anchors.centerIn: parent
                width: Math.min(parent ? parent.width - 2 * Theme.spaceXl : Theme.sizeDialogWidth, Theme.sizeColumnWidth)
                // As tall as the letterhead, up to most of the window; a taller one scrolls.
                height: Math.min(parent ? parent.height * 0.8 : Theme.sizeDialogWidth, preview.implicitHeight + previewPopup.topPadding + previewPopup.bottomPadding)
                modal: true
                padding: Theme.spaceM

                background: Rectangle {
                    radius: Theme.radiusSheet
                    color: VeltoColors.surface2
                }
                Flickable {
                    anchors.fill: parent
                    contentHeight: preview.implicitHeight
                    clip: true

                    Image {
                        id: preview

                        width: parent.width
                        fillMode: Image.PreserveAspectFit
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "Pratinjau kop surat"
                    }
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}

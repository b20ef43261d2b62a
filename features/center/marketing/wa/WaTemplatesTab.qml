import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Wa
import Velto.Core
import Velto.Widgets

// The list's header and rows are created by its Loaders, which a bound component refuses: they
// reach the tab's objects by id.
// qmllint disable unqualified

// The template tab: the templates by category with their preview; managers add, edit and delete
// them and add the built-in ones.
Item {
    id: root

    signal toast(string message, bool bad)
    signal formRequested(FormPageState form)

    WaTemplatesTabState {
        id: templates

        objectName: "waTemplatesState"
        onToast: (message, bad) => root.toast(message, bad)
        onFormRequested: form => root.formRequested(form)
        onPreviewReady: (title, text) => {
            preview.title = title;
            preview.text = text;
            preview.bubble = templates.bubbleColor();
            preview.open();
        }
    }
    CenterListView {
        id: list

        objectName: "waTemplatesList"
        anchors.fill: parent
        model: templates.rows
        placeholder: templates.placeholder
        failure: templates.failure
        rowGap: Theme.spaceSM
        emptyGlyph: "chat_bubble"
        emptyTitle: "Belum ada template"
        emptyMessage: "Template pesan WhatsApp tampil di sini."
        footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
        onRefreshRequested: templates.reload()
        onRetryRequested: templates.reload()

        headerContent: Column {
            visible: templates.placeholder !== "error"
            spacing: Theme.spaceS

            FilterChips {
                objectName: "waCategoryChips"
                width: parent.width
                options: templates.categories
                value: templates.category
                onSelected: value => templates.setCategory(value)
            }
            TextLinkButton {
                objectName: "waDefaults"
                visible: templates.manager
                glyph: "auto_fix_high"
                text: "Buat template bawaan"
                onClicked: templates.generateDefaults()
            }
        }
        delegate: Item {
            id: cell

            required property var modelData

            width: list.width
            height: card.implicitHeight

            RowCard {
                id: card

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                tappable: true
                icon: "chat_bubble"
                color: CenterUi.tone(cell.modelData.tone)
                title: cell.modelData.title
                subtitle: cell.modelData.subtitle
                meta: cell.modelData.meta
                badge: cell.modelData.badge
                badgeColor: VeltoColors.muted
                onTapped: {
                    const shown = templates.sheet(cell.modelData.id);
                    sheet.recordId = cell.modelData.id;
                    sheet.title = shown.title;
                    sheet.rows = shown.rows;
                    sheet.open();
                }
            }
        }
    }
    // A round add button: the tab's title already says what it adds.
    RoundIconButton {
        objectName: "waTemplateAdd"
        visible: templates.manager
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        implicitWidth: Theme.sizeFilledButton
        implicitHeight: Theme.sizeFilledButton
        glyph: "add"
        tooltip: "Template baru"
        fill: Theme.accent
        ink: Theme.textOnAccent
        onClicked: templates.create()
    }
    ActionSheet {
        id: sheet

        property string recordId

        objectName: "waTemplateSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value === "preview")
                templates.preview(sheet.recordId);
            else if (value === "edit")
                templates.edit(sheet.recordId);
            else if (value === "delete") {
                confirm.recordId = sheet.recordId;
                confirm.message = sheet.title;
                confirm.open();
            }
        }
    }
    ConfirmDialog {
        id: confirm

        property string recordId

        parent: Overlay.overlay
        title: "Hapus template?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                templates.remove(confirm.recordId);
        }
    }
    WaTextDialog {
        id: preview

        objectName: "waPreview"
        parent: Overlay.overlay
    }
}

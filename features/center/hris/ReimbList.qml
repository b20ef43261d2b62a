import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// Its components are created by the list view they are handed to, so they cannot be bound;
// their delegates reach the tab's objects by id.
// qmllint disable unqualified

// One tab of claims: the reviewers' summary, status, month, year and employee filters, the rows
// and, while rows are selected, the bar of bulk actions.
Item {
    id: root

    property string mode

    signal openClaim(string id, var row)
    signal claimsChanged
    signal toast(string message, bool bad)

    function refresh() {
        // The reload replaces the rows: a row that held the keyboard hands it to the tab, else
        // the window would be left without one and Escape would reach nothing.
        for (let item = root.Window.activeFocusItem; item; item = item.parent) {
            if (item === root) {
                root.forceActiveFocus();
                break;
            }
        }
        tab.refresh();
    }

    // Escape lets go of the selection before it goes back.
    Keys.onEscapePressed: event => {
        if (tab.selection.length > 0)
            tab.clearSelection();
        else
            event.accepted = false;
    }

    ReimbListState {
        id: tab

        objectName: "reimbList_" + root.mode
        mode: root.mode
        onOpenRequested: (id, row) => root.openClaim(id, row)
        onClaimsChanged: root.claimsChanged()
        onToast: (message, bad) => root.toast(message, bad)
    }
    CenterListView {
        id: list

        anchors.fill: parent
        pager: tab.list
        model: tab.list
        rowGap: Theme.spaceSM
        footerRoom: tab.selection.length > 0 ? 160 - Theme.spaceXxl : 96 - Theme.spaceXxl
        emptyGlyph: "receipt_long"
        emptyTitle: tab.emptyTitle
        emptyMessage: tab.emptyMessage

        headerContent: Column {
            spacing: Theme.spaceM

            Flow {
                visible: tab.summaryTiles.length > 0
                width: parent.width
                spacing: Theme.spaceM

                Repeater {
                    model: tab.summaryTiles

                    delegate: StatTile {
                        id: tile

                        required property var modelData

                        objectName: "claimTile_" + modelData.status
                        width: (parent.width - Theme.spaceM) / 2
                        value: modelData.value
                        label: modelData.label
                        glyph: CenterUi.glyph(modelData.status === "paid" ? "paid" : modelData.status === "approved" ? "task_alt" : modelData.status === "submitted" ? "hourglass_top" : "trending_up")
                        iconTone: CenterUi.tone(modelData.tone)
                        // The card's own tap: a button for the keyboard (Tab, Space, Enter) too.
                        tappable: modelData.status.length > 0
                        onTapped: tab.setStatus(tile.modelData.status)
                    }
                }
            }
            Rectangle {
                visible: root.mode === "inbox"
                width: parent.width
                height: hint.implicitHeight + 2 * Theme.spaceM
                radius: Theme.radiusNote
                color: VeltoColors.infoSoft

                Label {
                    id: hint

                    x: Theme.spaceM
                    y: Theme.spaceM
                    width: parent.width - 2 * Theme.spaceM
                    text: "Tahan kartu untuk memilih beberapa pengajuan lalu setujui, tolak, atau tandai dibayar sekaligus."
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Theme.captionRegular
                    color: VeltoColors.text
                }
            }
            FilterChips {
                width: parent.width
                options: tab.statusOptions
                value: tab.status
                onSelected: value => tab.setStatus(value)
            }
            Flickable {
                width: parent.width
                height: chips.implicitHeight
                contentWidth: chips.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                clip: true

                Row {
                    id: chips

                    spacing: Theme.spaceS

                    Repeater {
                        model: tab.filterChips

                        delegate: KitChip {
                            required property var modelData

                            text: modelData.label
                            chosen: modelData.active
                            glyph: "expand_more"
                            onClicked: {
                                if (modelData.key === "employee") {
                                    employeeSheet.picker = tab.employeePicker();
                                    employeeSheet.open();
                                    return;
                                }
                                choiceSheet.key = modelData.key;
                                choiceSheet.title = modelData.key === "month" ? "Bulan" : "Tahun";
                                choiceSheet.rows = tab.choices(modelData.key);
                                choiceSheet.open();
                            }
                        }
                    }
                }
            }
        }
        delegate: Item {
            id: cell

            required property int index
            required property var row
            readonly property var card: {
                tab.selection;
                return tab.card(cell.index);
            }

            width: list.width
            height: rowCard.implicitHeight

            RowCard {
                id: rowCard

                objectName: "claim_" + (cell.card.title ?? "")
                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                icon: cell.card.icon ?? ""
                color: cell.card.tone ?? VeltoColors.info
                title: cell.card.title ?? ""
                subtitle: cell.card.subtitle ?? ""
                meta: cell.card.meta ?? ""
                trailing: cell.card.trailing ?? ""
                badge: cell.card.badge ?? ""
                badgeColor: cell.card.tone ?? VeltoColors.info
                highlighted: cell.card.selected === true
                tappable: true
                longPressable: root.mode !== "mine"
                onTapped: {
                    // Rows picked with the mouse hand the keyboard to the tab, so that Escape
                    // reaches it; the tab, not the row, which a reload replaces.
                    if (tab.selection.length > 0)
                        root.forceActiveFocus();
                    tab.tap(cell.index);
                }
                onLongPressed: {
                    root.forceActiveFocus();
                    tab.longPress(cell.index);
                }
            }
        }
    }
    Rectangle {
        objectName: "selectionBar"
        visible: tab.selection.length > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Theme.spaceM
        anchors.rightMargin: Theme.spaceM
        anchors.bottomMargin: 84
        height: barRow.implicitHeight + 2 * Theme.spaceS
        radius: Theme.radiusCard
        color: VeltoColors.ink

        RowLayout {
            id: barRow

            anchors.fill: parent
            anchors.margins: Theme.spaceS
            spacing: Theme.spaceS

            KitToolButton {
                ToolTip.text: "Batal pilih"
                ToolTip.visible: hovered
                Accessible.name: "Batal pilih"
                onClicked: tab.clearSelection()

                contentItem: KitIcon {
                    glyph: "close"
                    tone: Theme.textOnDark
                }
            }
            Label {
                Layout.fillWidth: true
                text: tab.selection.length + " dipilih"
                textFormat: Text.PlainText
                font: Theme.listTitle
                color: Theme.textOnDark
            }
            Label {
                visible: tab.selectionActions === "mixed"
                text: "Pilih status yang sama"
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: Theme.textOnDark
            }
            KitButton {
                visible: tab.selectionActions === "review"
                text: "Tolak"
                enabled: !tab.busy
                // A faint ground of its own: an outlined button would stand white on the dark bar
                // with its light label unreadable.
                fill: Theme.fade(Theme.textOnDark, 0.12)
                ink: Theme.textOnDark
                onClicked: bulkPrompt.ask("rejected")
            }
            KitButton {
                visible: tab.selectionActions === "review"
                text: "Setujui"
                enabled: !tab.busy
                fill: VeltoColors.ok
                ink: Theme.textOnAccent
                onClicked: bulkPrompt.ask("approved")
            }
            KitButton {
                visible: tab.selectionActions === "pay"
                text: "Tandai dibayar"
                enabled: !tab.busy
                fill: CenterUi.tone("accent")
                ink: Theme.textOnAccent
                onClicked: bulkPrompt.ask("paid")
            }
        }
    }
    PromptDialog {
        id: bulkPrompt

        property string decision

        function ask(decision: string) {
            const spec = tab.bulkPrompt(decision);
            bulkPrompt.decision = decision;
            bulkPrompt.title = spec.title; // qmllint disable
            bulkPrompt.label = spec.label;
            bulkPrompt.required = spec.required;
            bulkPrompt.okLabel = spec.ok;
            bulkPrompt.open();
        }

        parent: Overlay.overlay
        multiline: true
        onAnswered: text => {
            if (text !== undefined)
                tab.bulk(bulkPrompt.decision, text);
        }
        // A closed popup leaves the keyboard to the window itself, where Escape reaches no one;
        // the tab takes it back (the button that opened the prompt goes with the selection).
        onClosed: root.forceActiveFocus()
    }
    ActionSheet {
        id: choiceSheet

        property string key

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                tab.choose(choiceSheet.key, value);
        }
    }
    SearchPickerSheet {
        id: employeeSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                tab.pickEmployee(value);
        }
    }
}

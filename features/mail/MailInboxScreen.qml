import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve every model role and popup item used here.
// qmllint disable

// The inbox: the mailbox line, filter chips, search, the list of mails paged as it scrolls,
// selection with "Tandai spam" / "Bukan spam", and the menus to the mailboxes, cleanup and rules.
Rectangle {
    id: root

    // The route's arguments: filter and account.
    property var args: ({})
    // The page goes when a mail opens beside the list (the router builds the mail's page): the
    // inbox of that page then takes this one over.
    property bool handsOver: false
    readonly property var bar: inbox.bar

    color: VeltoColors.paper

    MailInboxState {
        id: inbox

        objectName: "mailInboxState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onOpenLocation: (location, detail) => {
            if (detail) {
                if (root.handsOver && DesktopLayout.splitActive)
                    inbox.handOver(list.contentY, chips.view.contentX);
                DesktopLayout.openDetail(location);
            } else
                VeltoOneAppState.router.push(location);
        }
        onSearchCleared: searchField.text = ""
        onHandOverWanted: inbox.handOver(list.contentY, chips.view.contentX, true)
    }
    Component.onCompleted: {
        inbox.start(root.args.filter ?? "", root.args.account ?? "");
        root.syncChips();
        const restore = inbox.takeRestore();
        if (restore.listY !== undefined) {
            searchField.text = restore.typed;
            // Once the rows and chips are laid out, the places they were scrolled to.
            Qt.callLater(() => {
                list.forceLayout();
                list.contentY = restore.listY;
                chips.view.forceLayout();
                chips.view.contentX = restore.chipX;
            });
        }
    }

    Item {
        id: appBar

        width: parent.width
        height: Theme.sizeTap + Theme.spaceL

        // The selection bar replaces the whole bar while a selection exists.
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.spaceS
            anchors.rightMargin: Theme.spaceL
            visible: inbox.selectedCount > 0
            spacing: Theme.spaceS

            IconToolButton {
                objectName: "clearSelection"
                glyph: "close"
                tooltip: "Batal pilih"
                onClicked: inbox.clearSelection()
            }
            Label {
                Layout.fillWidth: true
                text: inbox.selectedCount + " dipilih"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.appBarTitle
            }
            BusyIndicator {
                visible: inbox.marking
                running: visible
                Layout.preferredWidth: Theme.sizeSpinnerSmall
                Layout.preferredHeight: Theme.sizeSpinnerSmall
            }
            IconToolButton {
                objectName: "markSelected"
                visible: !inbox.marking
                glyph: root.bar.spamFilter ? "move_to_inbox" : "report"
                tooltip: root.bar.spamFilter ? "Bukan spam" : "Tandai spam"
                onClicked: inbox.markSelected()
            }
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.spaceL
            anchors.rightMargin: Theme.spaceL
            visible: inbox.selectedCount === 0
            spacing: Theme.spaceXs

            // Without the sidebar nothing else leads away from the inbox.
            IconToolButton {
                objectName: "mailBack"
                visible: !SidebarScope.present
                glyph: Theme.iconBack
                tooltip: "Kembali"
                onClicked: VeltoOneAppState.back()
            }
            ColumnLayout {
                visible: !inbox.searchOpen
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: "Email"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.appBarTitle
                    Accessible.role: Accessible.Heading
                }
                Label {
                    objectName: "mailboxLine"
                    Layout.fillWidth: true
                    text: root.bar.line ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: VeltoColors.muted
                    font: Theme.sans(11.5, Font.Normal, 0)
                }
            }
            TextField {
                id: searchField

                objectName: "mailSearchField"
                visible: inbox.searchOpen
                Layout.fillWidth: true
                placeholderText: "Cari subjek, pengirim, isi…"
                inputMethodHints: Qt.ImhNoPredictiveText
                onVisibleChanged: {
                    if (visible)
                        forceActiveFocus();
                }
                onTextEdited: inbox.typeSearch(text)
                Accessible.name: "Cari email"
            }
            IconToolButton {
                visible: inbox.searchOpen
                glyph: "close"
                tooltip: "Tutup pencarian"
                onClicked: inbox.closeSearch()
            }
            IconToolButton {
                objectName: "mailSearch"
                visible: !inbox.searchOpen && (root.bar.search ?? false)
                glyph: "search"
                tooltip: "Cari"
                onClicked: inbox.openSearch()
            }
            IconToolButton {
                id: pickerButton

                objectName: "mailboxPicker"
                visible: !inbox.searchOpen && (root.bar.picker ?? false)
                glyph: "inbox"
                tooltip: "Pilih kotak surat"
                onClicked: {
                    pickerMenu.entries = (root.bar.mailboxes ?? []).map(m => ({
                                "label": m.title,
                                "glyph": m.chosen ? "check" : "",
                                "action": m.id
                            }));
                    pickerMenu.popupUnder(pickerButton);
                }
            }
            IconToolButton {
                objectName: "mailAccounts"
                visible: !inbox.searchOpen && (root.bar.accounts ?? false)
                glyph: "manage_accounts"
                tooltip: "Kotak surat"
                onClicked: inbox.openAccounts(false)
            }
            IconToolButton {
                id: moreButton

                objectName: "mailMore"
                visible: !inbox.searchOpen && (root.bar.more ?? false)
                glyph: "more_vert"
                tooltip: "Lainnya"
                onClicked: moreMenu.popupUnder(moreButton)
            }
        }
    }
    KitMenu {
        id: pickerMenu

        onFinished: value => {
            if (value !== undefined)
                inbox.chooseMailbox(value);
        }
    }
    KitMenu {
        id: moreMenu

        entries: [
            {
                "label": "Bersihkan kotak masuk",
                "glyph": "cleaning_services",
                "action": "cleanup"
            },
            {
                "label": "Aturan otomatis",
                "glyph": "rule",
                "action": "rules"
            }
        ]
        onFinished: value => {
            if (value === "cleanup")
                cleanupSheet.openFor(inbox.cleanupAccount());
            else if (value === "rules")
                rulesSheet.openFor(inbox.accountList());
        }
    }
    // The chips as the row holds them, taken again only when the set of chips or their look
    // changes: choosing a chip then leaves the row as it stands, where a new list would build it
    // anew at its start and hide the chip just chosen.
    property var chipList: []

    function syncChips() {
        const look = list => JSON.stringify(list.map(c => [c.key, c.label, c.icon, String(c.color)]));
        const next = inbox.chips;
        if (look(next) !== look(root.chipList))
            root.chipList = next;
    }
    Connections {
        target: inbox

        function onChanged() {
            root.syncChips();
        }
    }

    ChipRow {
        id: chips

        objectName: "mailFilterChips"
        anchors.top: appBar.bottom
        width: parent.width
        visible: root.chipList.length > 0
        height: visible ? implicitHeight : 0
        // A list to a screen reader, with its own place: the chips it scrolled out of sight (the
        // row is wider than a narrow inbox beside an open mail) lie outside it.
        Accessible.role: Accessible.List
        Accessible.name: "Saring kotak masuk"
        model: root.chipList

        delegate: AbstractButton {
            id: chip

            required property var modelData
            readonly property bool chosen: chip.modelData.key === inbox.filter

            objectName: "mailFilter_" + chip.modelData.key
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            text: chip.modelData.label
            // Reached by the keyboard, which the row scrolls to; a click on a chip in sight
            // leaves the row where it stands.
            focusPolicy: Qt.TabFocus
            implicitHeight: Theme.sizeChip
            implicitWidth: chipRow.implicitWidth + Theme.spaceSM * 2
            Accessible.role: Accessible.Button
            Accessible.name: chip.text
            Accessible.checkable: true
            Accessible.checked: chip.chosen
            // A chip chosen where an end arrow half covers it moves just clear of it.
            onClicked: {
                inbox.setFilter(chip.modelData.key);
                chips.reveal(chip);
            }

            background: Rectangle {
                radius: Theme.radiusPill
                color: chip.chosen ? VeltoColors.ink : (chip.hovered ? VeltoColors.paper2 : VeltoColors.surface)
                border.width: chip.chosen ? 0 : 1
                border.color: VeltoColors.line
            }
            contentItem: Item {
                Row {
                    id: chipRow

                    anchors.centerIn: parent
                    spacing: Theme.spaceXsS

                    KitIcon {
                        visible: chip.modelData.icon.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: chip.modelData.icon
                        size: 16
                        tone: chip.chosen ? Theme.lightInk : chip.modelData.color
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.text
                        textFormat: Text.PlainText
                        color: chip.chosen ? Theme.lightInk : VeltoColors.text
                        font.pointSize: Theme.chip.pointSize
                        font.weight: Font.DemiBold
                        font.family: Theme.chip.family
                    }
                }
            }
        }
    }
    PullToRefresh {
        target: list
        running: inbox.refreshing
        onTriggered: inbox.refresh()
    }
    ListView {
        id: list

        objectName: "mailList"
        anchors.top: chips.bottom
        anchors.topMargin: Theme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: inbox.view === "list" ? inbox.model : null
        spacing: Theme.spaceXxs
        onContentYChanged: {
            if (contentHeight - contentY - height < 400)
                inbox.more();
        }
        ScrollBar.vertical: ScrollBar {}

        delegate: MailListTile {
            required property string mailId

            x: Theme.spaceS
            width: list.width - Theme.spaceS * 2
            onClicked: inbox.tap(mailId)
            onLongPressed: inbox.toggle(mailId)
        }
        // Only under a list: over an empty panel a footer of no height would still show half
        // of its line.
        footer: Item {
            width: list.width
            visible: inbox.view === "list"
            height: inbox.view !== "list" ? 0 : Theme.sizeTap * 2 + Theme.spaceL

            // Two placeholder rows while more pages exist.
            Column {
                visible: inbox.hasMore
                x: Theme.spaceL
                y: Theme.spaceS
                width: parent.width - Theme.spaceL * 2
                spacing: Theme.spaceM
                Accessible.name: "Memuat email"

                Repeater {
                    model: 2

                    Row {
                        spacing: Theme.spaceM

                        Skeleton {
                            width: 42
                            height: 42
                            cornerRadius: 21
                        }
                        Column {
                            spacing: Theme.spaceXs

                            Skeleton {
                                width: 160
                                height: 12
                            }
                            Skeleton {
                                width: 220
                                height: 12
                            }
                            Skeleton {
                                width: 120
                                height: 10
                            }
                        }
                    }
                }
            }
            Label {
                objectName: "mailFooter"
                visible: !inbox.hasMore
                anchors.centerIn: parent
                text: inbox.footer
                textFormat: Text.PlainText
                color: VeltoColors.faint
                font: Theme.caption
            }
        }
    }
    // What the list area shows while there is no list.
    Item {
        visible: inbox.view !== "list"
        anchors.top: chips.bottom
        anchors.topMargin: Theme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width

        SkeletonList {
            visible: inbox.view === "skeleton"
            x: Theme.spaceL
            width: parent.width - Theme.spaceL * 2
            rowCount: 7
            Accessible.name: "Memuat email"
        }
        ErrorState {
            objectName: "mailError"
            visible: inbox.view === "error"
            anchors.centerIn: parent
            width: parent.width - Theme.spaceL * 2
            error: inbox.errorText
            canRetry: true
            onRetry: inbox.load(false)
        }
        EmptyState {
            objectName: "mailPanel"
            visible: ["disabled", "connect", "empty"].indexOf(inbox.view) >= 0
            anchors.centerIn: parent
            width: parent.width - Theme.spaceL * 2
            glyph: inbox.panel.glyph ?? ""
            title: inbox.panel.title ?? ""
            message: inbox.panel.message ?? ""
            tone: inbox.panel.tone ?? VeltoColors.ink3
            hasAction: (inbox.panel.action ?? "").length > 0
            actionLabel: inbox.panel.action ?? ""
            actionGlyph: inbox.panel.actionGlyph ?? ""
            onAction: inbox.panelAction()
        }
    }
    MailCleanupSheet {
        id: cleanupSheet

        onCleaned: inbox.load(true)
    }
    MailRulesSheet {
        id: rulesSheet
    }
}

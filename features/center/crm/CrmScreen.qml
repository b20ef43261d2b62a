import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Crm
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The CRM: clients with their filters and export, contacts, and the team's activities. A client
// opens its own page; the lists reload when it comes back changed.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "CRM"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: screen

            // Opens a client's page; the lists reload when it closes changed, or whenever it
            // closes after the client was just created (the lists then hold it already).
            function openClient(id: string, always: bool) {
                if (id.length === 0)
                    return;
                const shown = pages.push(CenterUi.viewFor("CrmClientDetailScreen"), {
                    "route": {
                        "gate": "Klien",
                        "args": {
                            "id": id
                        }
                    }
                });
                shown.departed.connect(changed => {
                    if (changed || always)
                        crm.refreshAll();
                });
            }

            // The export's request, read through a plain value.
            readonly property var exporting: crm.exportRequest

            color: VeltoColors.paper

            CrmScreenState {
                id: crm

                objectName: "crmState"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onFormRequested: form => pages.push(formPage.createObject(null, {
                        "form": form
                    }))
                onDetailRequested: id => screen.openClient(id, true)
                onActivityRequested: sheet => {
                    activitySheet.sheet = sheet;
                    activitySheet.open();
                }
                Component.onCompleted: crm.tab = Number(root.route.args ? root.route.args.tab ?? 0 : 0) || 0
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

                    objectName: "crmBar"
                    width: parent.width
                    title: "CRM Klien"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()

                    ExportAction {
                        objectName: "crmExport"
                        visible: crm.tab === 0 && !crm.blocked
                        path: screen.exporting.path
                        formats: screen.exporting.formats
                        baseName: screen.exporting.baseName
                        filter: screen.exporting.filter
                    }
                }
                CrmBlockedView {
                    visible: crm.blocked
                    anchors.top: bar.bottom
                    anchors.topMargin: Theme.spaceXxl
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                }
                KitTabBar {
                    id: tabs

                    objectName: "crmTabs"
                    visible: !crm.blocked
                    anchors.top: bar.bottom
                    width: parent.width
                    currentIndex: crm.tab
                    onCurrentIndexChanged: crm.tab = tabs.currentIndex

                    Repeater {
                        model: ["Klien", "Kontak", "Aktivitas"]

                        delegate: KitTabButton {
                            id: tabButton

                            required property string modelData

                            width: tabs.width / 3
                            text: tabButton.modelData
                            Accessible.name: tabButton.text
                        }
                    }
                }
                StackLayout {
                    visible: !crm.blocked
                    anchors.top: tabs.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    currentIndex: crm.tab

                    CenterListView {
                        id: clientList

                        objectName: "crmClients"
                        pager: crm.clients
                        model: crm.clients
                        rowGap: Theme.spaceSM
                        emptyGlyph: CenterUi.glyph("business_center")
                        emptyTitle: crm.clientsEmptyTitle
                        emptyMessage: crm.clientsEmptyMessage
                        footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
                        onRefreshRequested: crm.refreshAll()

                        headerContent: Column {
                            spacing: Theme.spaceS

                            SearchBox {
                                objectName: "crmClientSearch"
                                width: parent.width
                                hint: "Cari nama klien, kota, sektor"
                                onChanged: query => crm.setSearch(query)
                            }
                            FilterChips {
                                width: parent.width
                                allLabel: "Semua jenis"
                                options: crm.typeOptions
                                value: crm.type
                                onSelected: value => crm.setType(value)
                            }
                            Flow {
                                width: parent.width
                                spacing: Theme.spaceS

                                KitChip {
                                    text: "Milik saya"
                                    glyph: crm.mine ? "check" : "person"
                                    chosen: crm.mine
                                    onClicked: crm.toggleMine()
                                }
                                KitChip {
                                    objectName: "crmTagChip"
                                    text: crm.tagChip
                                    trailingGlyph: "arrow_drop_down"
                                    chosen: crm.tagSet
                                    onClicked: {
                                        const choices = crm.tagChoices();
                                        if (choices.prompt) {
                                            tagPrompt.open();
                                            return;
                                        }
                                        tagSheet.title = choices.title;
                                        tagSheet.rows = choices.rows;
                                        tagSheet.open();
                                    }
                                }
                                TextLinkButton {
                                    visible: crm.filtered
                                    text: "Reset filter"
                                    onClicked: crm.resetFilters()
                                }
                            }
                        }
                        delegate: Item {
                            id: clientCell

                            required property var row

                            width: clientList.width
                            height: clientCard.implicitHeight + Theme.spaceSM

                            ClientCard {
                                id: clientCard

                                x: Theme.spaceL
                                width: parent.width - 2 * Theme.spaceL
                                card: crm.clientCard(clientCell.row)
                                onTapped: screen.openClient(clientCard.card.id, false)
                            }
                        }
                    }
                    CenterListView {
                        id: contactList

                        objectName: "crmContacts"
                        placeholder: crm.contactsPhase === "skeleton" ? "skeleton" : crm.contactsPhase === "error" ? "error" : ""
                        failure: crm.contactsFailure
                        footerState: crm.contactsPhase === "rows" ? "count" : ""
                        footerText: crm.contacts.length + " kontak"
                        rowGap: Theme.spaceSM
                        model: crm.contacts.length
                        onRetryRequested: crm.refreshContacts()
                        onRefreshRequested: crm.refreshContacts()

                        headerContent: Column {
                            spacing: Theme.spaceM

                            SearchBox {
                                width: parent.width
                                hint: "Cari nama, jabatan, telepon, email"
                                onChanged: query => crm.setContactSearch(query)
                            }
                            EmptyNote {
                                visible: crm.contactsPhase === "empty"
                                width: parent.width
                                glyph: CenterUi.glyph("contact_phone")
                                title: crm.contactsEmptyTitle
                                message: crm.contactsEmptyMessage
                            }
                        }
                        delegate: Item {
                            id: contactCell

                            required property int index
                            readonly property var card: crm.contacts[contactCell.index]

                            width: contactList.width
                            height: contactCard.implicitHeight + Theme.spaceSM

                            ContactCard {
                                id: contactCard

                                x: Theme.spaceL
                                width: parent.width - 2 * Theme.spaceL
                                card: contactCell.card
                                onTapped: screen.openClient(contactCell.card.clientId, false)
                            }
                        }
                    }
                    CenterListView {
                        id: activityList

                        objectName: "crmActivities"
                        pager: crm.activities
                        model: crm.activities
                        emptyGlyph: CenterUi.glyph("timeline")
                        emptyTitle: "Belum ada aktivitas"
                        emptyMessage: "Telepon, rapat, dan kunjungan ke klien yang dicatat tim akan muncul di sini."
                        footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
                        onRefreshRequested: crm.refreshAll()

                        headerContent: Column {
                            spacing: Theme.spaceS

                            FilterChips {
                                width: parent.width
                                allLabel: "Semua jenis"
                                options: crm.kindOptions
                                value: crm.kind
                                onSelected: value => crm.setKind(value)
                            }
                            Flow {
                                width: parent.width
                                spacing: Theme.spaceS

                                KitChip {
                                    objectName: "crmActivityMine"
                                    text: "Milik saya"
                                    glyph: crm.activityMine ? "check" : "person"
                                    chosen: crm.activityMine
                                    onClicked: crm.toggleActivityMine()
                                }
                                KitChip {
                                    objectName: "crmClientChip"
                                    text: crm.clientChip
                                    trailingGlyph: "arrow_drop_down"
                                    chosen: crm.clientSet
                                    onClicked: {
                                        pickerSheet.logging = false;
                                        pickerSheet.picker = crm.clientFilterPicker();
                                        pickerSheet.open();
                                    }
                                }
                            }
                        }
                        delegate: Item {
                            id: activityCell

                            required property var row
                            readonly property var tile: crm.activityTile(activityCell.row)

                            width: activityList.width
                            height: activityTile.implicitHeight

                            ActivityTile {
                                id: activityTile

                                x: Theme.spaceL
                                width: parent.width - 2 * Theme.spaceL
                                objectName: "crmActivity_" + activityCell.tile.id
                                tile: activityCell.tile
                                tappable: activityCell.tile.clientId.length > 0
                                onTapped: screen.openClient(activityCell.tile.clientId, false)
                            }
                        }
                    }
                }
                KitButton {
                    objectName: "crmFab"
                    visible: !crm.blocked && crm.canCreate && crm.tab !== 1
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: crm.tab === 0 ? "Klien" : "Catat"
                    glyph: crm.tab === 0 ? "add_business" : "edit_note"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: {
                        if (crm.tab === 0) {
                            crm.createClient();
                            return;
                        }
                        pickerSheet.logging = true;
                        pickerSheet.picker = crm.logPicker();
                        pickerSheet.open();
                    }
                }
            }
            SearchPickerSheet {
                id: pickerSheet

                // The pick starts an activity ("Catat") rather than filtering the list.
                property bool logging: false

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === undefined)
                        return;
                    if (pickerSheet.logging)
                        crm.logFor(value);
                    else
                        crm.chooseClient(value);
                }
            }
            ActionSheet {
                id: tagSheet

                objectName: "crmTagSheet"
                parent: Overlay.overlay
                onFinished: value => {
                    if (value !== undefined)
                        crm.setTag(value);
                }
            }
            PromptDialog {
                id: tagPrompt

                parent: Overlay.overlay
                title: "Filter tag"
                label: "Nama tag"
                okLabel: "Terapkan"
                onAnswered: text => {
                    if (text !== null && text !== undefined)
                        crm.setTag(text);
                }
            }
            ActivitySheet {
                id: activitySheet

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === true)
                        crm.activityLogged();
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}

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

// One CRM client: its header, quick activity logging, profile, contacts, recent activities and
// linked leads. Leaving hands back whether anything changed, so the opener reloads only then.
Item {
    id: root

    required property var route
    property bool changedOnLeave: false

    // Closed: true when something changed during the visit.
    signal departed(bool changed)

    function leave(changed: bool) {
        root.departed(changed);
        if (root.StackView.view)
            root.StackView.view.pop();
        else
            CenterUi.back();
    }

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Klien"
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

            // The header's texts, read through a plain value.
            readonly property var head: detail.header

            color: VeltoColors.paper

            CrmClientDetailState {
                id: detail

                objectName: "crmClientState"
                clientId: root.route.args ? String(root.route.args.id ?? "") : ""
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onCloseRequested: root.leave(true)
                onFormRequested: form => pages.push(formPage.createObject(null, {
                        "form": form
                    }))
                onActivityRequested: sheet => {
                    activitySheet.sheet = sheet;
                    activitySheet.open();
                }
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
            Component {
                id: activitiesPage

                ClientActivitiesPage {
                    objectName: "clientActivitiesPage"
                    onDeparted: changed => detail.pageClosed(changed)
                }
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    objectName: "crmClientBar"
                    width: parent.width
                    title: detail.phase === "ready" && !detail.blocked ? screen.head.name : "Klien"
                    canGoBack: true
                    onBack: root.leave(detail.changedFlag)

                    KitToolButton {
                        visible: detail.phase === "ready" && !detail.blocked && (detail.canEdit || detail.canDelete)
                        contentItem: CenterIcon {
                            name: "more_vert"
                        }
                        ToolTip.text: "Lainnya"
                        ToolTip.visible: hovered
                        Accessible.name: "Lainnya"
                        onClicked: {
                            const rows = [];
                            if (detail.canEdit)
                                rows.push({
                                        "id": "edit",
                                        "label": "Ubah klien",
                                        "icon": "edit"
                                    });
                            if (detail.canDelete)
                                rows.push({
                                        "id": "delete",
                                        "label": "Hapus klien",
                                        "icon": "delete",
                                        "danger": true
                                    });
                            moreSheet.rows = rows;
                            moreSheet.open();
                        }
                    }
                }
                CrmBlockedView {
                    visible: detail.blocked
                    anchors.top: bar.bottom
                    anchors.topMargin: Theme.spaceXxl
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                }
                SkeletonList {
                    visible: !detail.blocked && detail.phase === "loading"
                    anchors.top: bar.bottom
                    width: parent.width
                    rowCount: 4
                }
                CenterErrorView {
                    visible: !detail.blocked && detail.phase === "failed"
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spaceL
                    failure: detail.failure
                    canRetry: true
                    onRetry: detail.reload()
                }
                Flickable {
                    id: body

                    visible: !detail.blocked && detail.phase === "ready"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    contentHeight: column.implicitHeight + Theme.spaceXxxl
                    boundsBehavior: Flickable.DragOverBounds
                    clip: true
                    onDragEnded: {
                        if (body.contentY < -body.height / 8)
                            detail.reload();
                    }

                    ScrollBar.vertical: ScrollBar {}

                    Column {
                        id: column

                        x: Theme.spaceL
                        y: Theme.spaceS
                        width: body.width - 2 * Theme.spaceL
                        spacing: Theme.spaceL

                        HeroCard {
                            width: parent.width

                            ColumnLayout {
                                width: parent.width
                                spacing: Theme.spaceS

                                RowLayout {
                                    spacing: Theme.spaceS

                                    Rectangle {
                                        Layout.preferredWidth: typeRow.implicitWidth + 2 * Theme.spaceS
                                        Layout.preferredHeight: typeRow.implicitHeight + Theme.spaceXs
                                        radius: Theme.radiusPill
                                        color: Theme.darkFill

                                        Row {
                                            id: typeRow

                                            anchors.centerIn: parent
                                            spacing: Theme.spaceXs

                                            CenterIcon {
                                                name: screen.head.typeIcon ?? ""
                                                tone: Theme.textOnDark
                                            }
                                            Label {
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: screen.head.typeLabel ?? ""
                                                textFormat: Text.PlainText
                                                font: Theme.labelSmall
                                                color: Theme.textOnDark
                                            }
                                        }
                                    }
                                    Label {
                                        visible: text.length > 0
                                        text: screen.head.active ?? ""
                                        textFormat: Text.PlainText
                                        font: Theme.labelSmall
                                        color: Theme.textOnDarkMuted
                                    }
                                }
                                Label {
                                    objectName: "crmClientName"
                                    Layout.fillWidth: true
                                    text: screen.head.name ?? ""
                                    textFormat: Text.PlainText
                                    font: Theme.headlineSmall
                                    color: Theme.textOnDark
                                    wrapMode: Text.Wrap
                                }
                                Label {
                                    visible: text.length > 0
                                    Layout.fillWidth: true
                                    text: screen.head.place ?? ""
                                    textFormat: Text.PlainText
                                    font: Theme.bodySmall
                                    color: Theme.textOnDarkMuted
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceS

                                    AvatarCircle {
                                        size: Theme.sizeIcon
                                        initials: screen.head.ownerInitials ?? "?"
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: screen.head.owner ?? ""
                                        textFormat: Text.PlainText
                                        font: Theme.bodySmall
                                        color: Theme.textOnDark
                                        elide: Text.ElideRight
                                    }
                                    TextLinkButton {
                                        visible: (screen.head.website ?? "").length > 0
                                        text: "Situs"
                                        glyph: "public"
                                        ink: Theme.textOnDark
                                        onClicked: CrmUi.openLink(screen.head.website)
                                    }
                                }
                                Flow {
                                    visible: (screen.head.tags ?? []).length > 0
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceXs

                                    Repeater {
                                        model: screen.head.tags ?? []

                                        Label {
                                            required property string modelData

                                            text: modelData
                                            textFormat: Text.PlainText
                                            font: Theme.labelSmall
                                            color: Theme.textOnDark
                                            leftPadding: Theme.spaceS
                                            rightPadding: Theme.spaceS
                                            topPadding: Theme.spaceXxs
                                            bottomPadding: Theme.spaceXxs

                                            background: Rectangle {
                                                radius: Theme.radiusPill
                                                color: Theme.darkFill
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        Column {
                            visible: detail.canCreate
                            width: parent.width
                            spacing: Theme.spaceS

                            Label {
                                text: "CATAT AKTIVITAS"
                                textFormat: Text.PlainText
                                font: Theme.labelSmall
                                color: VeltoColors.muted
                            }
                            Flickable {
                                width: parent.width
                                height: quickRow.implicitHeight
                                contentWidth: quickRow.implicitWidth
                                flickableDirection: Flickable.HorizontalFlick
                                boundsBehavior: Flickable.StopAtBounds
                                clip: true

                                Row {
                                    id: quickRow

                                    spacing: Theme.spaceS

                                    Repeater {
                                        model: detail.kindOptions

                                        KitChip {
                                            id: quick

                                            required property var modelData

                                            objectName: "quickLog_" + quick.modelData.value
                                            text: quick.modelData.label
                                            glyph: quick.modelData.icon
                                            iconTone: quick.modelData.color
                                            Accessible.name: "Catat aktivitas: " + quick.modelData.label
                                            onClicked: detail.addActivity(quick.modelData.value)
                                        }
                                    }
                                }
                            }
                        }
                        CardSection {
                            visible: detail.profile.length > 0
                            width: parent.width
                            title: "Profil"

                            Repeater {
                                model: detail.profile

                                InfoRow {
                                    id: profileRow

                                    required property var modelData

                                    width: parent.width
                                    label: profileRow.modelData.label
                                    value: profileRow.modelData.value
                                    copyable: profileRow.modelData.copyable
                                    valueView: profileRow.modelData.link.length > 0 ? linkValue : null
                                    onCopied: text => toasts.show("Disalin", false, "", null)

                                    Component {
                                        id: linkValue

                                        Label {
                                            text: profileRow.modelData.value
                                            textFormat: Text.PlainText
                                            font.underline: true
                                            color: VeltoColors.info
                                            elide: Text.ElideRight
                                            Accessible.role: Accessible.Link

                                            TapHandler {
                                                onTapped: CrmUi.openLink(profileRow.modelData.link)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        SectionHeader {
                            width: parent.width
                            title: "Kontak · " + detail.contacts.length
                            actionLabel: detail.canCreate ? "+ Kontak" : ""
                            onAction: detail.addContact()
                        }
                        EmptyNote {
                            visible: detail.contacts.length === 0
                            width: parent.width
                            glyph: CenterUi.glyph("contact_phone")
                            title: "Belum ada kontak"
                            message: "Tambahkan PIC klien agar tim bisa langsung menelepon atau chat WhatsApp."
                        }
                        Repeater {
                            model: detail.contacts

                            ContactCard {
                                id: contactCard

                                required property var modelData
                                required property int index

                                width: column.width
                                card: contactCard.modelData
                                hasMenu: detail.canEdit || detail.canDelete
                                onMenu: {
                                    contactSheet.recordId = contactCard.modelData.id;
                                    contactSheet.name = contactCard.modelData.name;
                                    contactSheet.title = contactCard.modelData.name;
                                    contactSheet.rows = detail.contactMenu(contactCard.modelData.id);
                                    contactSheet.open();
                                }
                            }
                        }
                        SectionHeader {
                            objectName: "crmAllActivities"
                            width: parent.width
                            title: "Aktivitas"
                            actionLabel: detail.activities.length > 0 ? "Semua" : ""
                            onAction: pages.push(activitiesPage.createObject(null, {
                                    "clientId": detail.clientId,
                                    "clientName": screen.head.name
                                }))
                        }
                        EmptyNote {
                            visible: detail.activities.length === 0
                            width: parent.width
                            glyph: CenterUi.glyph("timeline")
                            title: "Belum ada aktivitas"
                            message: "Catat telepon, rapat, atau kunjungan dengan chip di atas."
                        }
                        SoftCard {
                            visible: detail.activities.length > 0
                            width: parent.width
                            innerPadding: Theme.spaceL

                            Column {
                                width: parent.width

                                Repeater {
                                    model: detail.activities

                                    ActivityTile {
                                        id: recent

                                        required property var modelData
                                        required property int index

                                        width: parent.width
                                        tile: recent.modelData
                                        last: recent.index === detail.activities.length - 1
                                        deletable: detail.canDelete
                                        onDeleteRequested: {
                                            confirm.action = "activity";
                                            confirm.recordId = recent.modelData.id;
                                            confirm.title = "Hapus aktivitas?";
                                            confirm.message = recent.modelData.note;
                                            confirm.confirmLabel = "Hapus";
                                            confirm.destructive = true;
                                            confirm.open();
                                        }
                                    }
                                }
                            }
                        }
                        SectionHeader {
                            width: parent.width
                            title: "Leads tertaut · " + detail.leads.length
                            actionLabel: detail.canEdit ? "+ Tautkan" : ""
                            onAction: {
                                leadSheet.picker = detail.linkPicker();
                                leadSheet.open();
                            }
                        }
                        EmptyNote {
                            visible: detail.leads.length === 0
                            width: parent.width
                            glyph: CenterUi.glyph("link")
                            title: "Belum ada lead tertaut"
                            message: "Tautkan lead dari pipeline marketing untuk melihat peluang klien ini."
                        }
                        Repeater {
                            model: detail.leads

                            RowCard {
                                id: leadRow

                                required property var modelData
                                required property int index

                                width: column.width
                                icon: "trending_up"
                                color: leadRow.modelData.color
                                title: leadRow.modelData.name
                                subtitle: leadRow.modelData.subtitle
                                badge: leadRow.modelData.stage
                                badgeColor: leadRow.modelData.color
                                trailing: leadRow.modelData.value
                                tappable: true
                                endRoom: detail.canEdit ? unlinkButton.width + Theme.spaceS : 0
                                onTapped: {
                                    const shown = pages.push(CenterUi.viewFor("LeadDetailScreen"), {
                                        "route": {
                                            "gate": "Lead",
                                            "args": {
                                                "id": leadRow.modelData.id
                                            }
                                        }
                                    });
                                    shown.departed.connect(changed => detail.pageClosed(changed));
                                }

                                IconToolButton {
                                    id: unlinkButton

                                    visible: detail.canEdit
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    glyph: "link_off"
                                    tone: VeltoColors.muted
                                    tooltip: "Lepas lead"
                                    onClicked: {
                                        confirm.action = "unlink";
                                        confirm.recordId = leadRow.modelData.id;
                                        confirm.title = "Lepas lead?";
                                        confirm.message = "\"" + leadRow.modelData.name + "\" tidak lagi tertaut ke klien ini. Lead-nya sendiri tidak dihapus.";
                                        confirm.confirmLabel = "Lepas";
                                        confirm.destructive = false;
                                        confirm.open();
                                    }
                                }
                            }
                        }
                    }
                }
            }
            ActionSheet {
                id: moreSheet

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === "edit")
                        detail.edit();
                    else if (value === "delete") {
                        const question = detail.deleteQuestion();
                        confirm.action = "client";
                        confirm.title = question.title;
                        confirm.message = question.message;
                        confirm.confirmLabel = "Hapus";
                        confirm.destructive = true;
                        confirm.open();
                    }
                }
            }
            ActionSheet {
                id: contactSheet

                // The contact the sheet is for, by its id.
                property string recordId
                property string name

                objectName: "crmContactSheet"
                parent: Overlay.overlay
                onFinished: value => {
                    if (value === "delete") {
                        confirm.action = "contact";
                        confirm.recordId = contactSheet.recordId;
                        confirm.title = "Hapus kontak?";
                        confirm.message = contactSheet.name;
                        confirm.confirmLabel = "Hapus";
                        confirm.destructive = true;
                        confirm.open();
                    } else if (value !== undefined) {
                        detail.contactAction(contactSheet.recordId, value);
                    }
                }
            }
            ConfirmDialog {
                id: confirm

                // What the answer applies to: "client", "activity", "contact" or "unlink".
                property string action
                // The record it applies to, by its id.
                property string recordId

                parent: Overlay.overlay
                onAnswered: confirmed => {
                    if (!confirmed)
                        return;
                    if (confirm.action === "client")
                        detail.remove();
                    else if (confirm.action === "activity")
                        detail.deleteActivity(confirm.recordId);
                    else if (confirm.action === "contact")
                        detail.deleteContact(confirm.recordId);
                    else if (confirm.action === "unlink")
                        detail.unlink(confirm.recordId);
                }
            }
            SearchPickerSheet {
                id: leadSheet

                parent: Overlay.overlay
                onFinished: value => {
                    if (value !== undefined)
                        detail.link(value);
                }
            }
            ActivitySheet {
                id: activitySheet

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === true)
                        detail.activitySaved();
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}

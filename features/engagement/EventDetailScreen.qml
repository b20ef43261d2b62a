import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// One company event: time and place, attendance and the user's answer, check-in, the attendee
// lists and, for the organiser, editing, the check-in QR, cancelling and manual check-in.
EngagePage {
    id: root

    required property var route
    readonly property var hero: detail.hero
    readonly property var blocks: detail.blocks
    readonly property string eventId: root.route?.args?.id ?? ""
    // A route pushed from here closed: the event is loaded again.
    property bool reloadOnReturn: false

    function push(location: string) {
        root.reloadOnReturn = true;
        root.go(location);
    }
    function manage(value: string) {
        if (value === "edit")
            root.push("/engage/events/" + encodeURIComponent(root.eventId) + "/edit");
        else if (value === "qr")
            qrSheet.open();
        else if (value === "cancel")
            cancelDialog.open();
    }

    title: "Acara"
    onRefresh: detail.reload()
    Component.onCompleted: {
        detail.eventId = root.eventId;
        detail.reload();
    }

    actions: [
        RoundIconButton {
            id: manageButton

            objectName: "eventManage"
            visible: detail.view === "data" && (root.blocks.canManage ?? false)
            glyph: "more_vert"
            tooltip: "Kelola acara"
            fill: Theme.transparent
            onClicked: manageMenu.popupUnder(manageButton)

            KitMenu {
                id: manageMenu

                entries: [{
                        "action": "edit",
                        "glyph": "edit",
                        "label": "Ubah acara"
                    }, {
                        "action": "qr",
                        "glyph": "qr_code_2",
                        "label": "QR check-in"
                    }, {
                        "action": "cancel",
                        "glyph": "event_busy",
                        "label": "Batalkan acara",
                        "danger": true
                    }]
                onFinished: value => {
                    if (value !== undefined)
                        root.manage(value);
                }
            }
        }
    ]

    // Seen again once the page above it has closed (the page frame calls it; the router's own
    // signal also comes as that page is pushed, while this one is still on screen).
    function shownAgain() {
        if (!root.reloadOnReturn)
            return;
        root.reloadOnReturn = false;
        detail.reload();
    }

    EventDetailState {
        id: detail

        objectName: "eventDetail"
        onToast: (message, bad) => root.toast(message, bad)
    }
    SkeletonList {
        width: parent.width
        visible: detail.view === "loading"
        rowCount: 4
    }
    ErrorState {
        width: parent.width
        visible: detail.view === "error"
        error: detail.error
        canRetry: true
        onRetry: detail.retry()
    }
    EventHero {
        width: parent.width
        visible: detail.view === "data"
        hero: root.hero
        onOpenMap: detail.openMap()
    }
    EventBanner {
        width: parent.width
        visible: detail.view === "data" && (root.blocks.cancelled ?? false)
        glyph: "event_busy"
        text: root.blocks.cancelText ?? ""
        tone: VeltoColors.bad
    }
    EventAttendance {
        width: parent.width
        visible: detail.view === "data"
        detail: detail
    }
    SoftCard {
        objectName: "eventCheckinPrompt"
        width: parent.width
        visible: detail.view === "data" && (root.blocks.prompt ?? false)
        innerPadding: Theme.spaceL
        tappable: true
        accessibleLabel: "Pindai QR check-in"
        onTapped: root.push("/engage/checkin?e=" + encodeURIComponent(root.eventId))

        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            KitIcon {
                glyph: "qr_code_scanner"
                tone: Theme.accent
            }
            Label {
                Layout.fillWidth: true
                text: "Sudah di lokasi? Pindai QR check-in dari penyelenggara."
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            KitIcon {
                glyph: Theme.iconChevron
                tone: VeltoColors.faint
            }
        }
    }
    EventBanner {
        width: parent.width
        visible: detail.view === "data" && (root.blocks.checkedIn ?? false)
        glyph: "verified"
        text: "Kamu sudah check-in. Selamat bersenang-senang!"
        tone: VeltoColors.ok
    }
    AccentButton {
        objectName: "eventShowQr"
        width: parent.width
        visible: detail.view === "data" && (root.blocks.organiser ?? false)
        text: "Tampilkan QR check-in"
        glyph: Theme.iconQr
        onClicked: qrSheet.open()
    }
    SectionHeader {
        width: parent.width
        visible: detail.view === "data" && (root.blocks.description ?? "").length > 0
        title: "Tentang acara"
    }
    SoftCard {
        width: parent.width
        visible: detail.view === "data" && (root.blocks.description ?? "").length > 0
        innerPadding: Theme.spaceL

        Label {
            width: parent.width
            text: root.blocks.description ?? ""
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
    }
    SoftCard {
        width: parent.width
        visible: detail.view === "data"

        Column {
            width: parent.width

            Repeater {
                model: detail.infoRows

                MenuRow {
                    required property var modelData
                    required property int index

                    objectName: "eventInfo_" + modelData.kind
                    width: parent.width
                    glyph: modelData.glyph
                    tone: modelData.kind === "audience" ? VeltoColors.info : VeltoColors.text
                    title: modelData.title
                    subtitle: modelData.subtitle
                    tappable: modelData.kind === "chat"
                    last: index === detail.infoRows.length - 1
                    onActivated: root.go("/chat/" + encodeURIComponent(root.blocks.conversationId))
                }
            }
        }
    }
    EventAttendees {
        width: parent.width
        visible: detail.view === "data"
        detail: detail
        onCheckin: sub => {
            checkinDialog.sub = sub;
            checkinDialog.title = "Check-in " + detail.firstName(sub) + "?";
            checkinDialog.open();
        }
    }
    EventQrSheet {
        id: qrSheet

        eventId: root.eventId
        eventTitle: root.hero.title ?? ""
        onClosed: detail.reload()
    }
    EventCancelDialog {
        id: cancelDialog

        onReasonGiven: (confirmed, reason) => {
            if (confirmed)
                detail.cancelEvent(reason);
        }
    }
    ConfirmDialog {
        id: checkinDialog

        property string sub

        parent: Overlay.overlay
        message: "Tandai peserta ini sudah hadir di lokasi."
        confirmLabel: "Check-in"
        onAnswered: confirmed => {
            if (confirmed)
                detail.checkinPerson(checkinDialog.sub);
        }
    }
}

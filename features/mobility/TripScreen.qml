import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// qmllint disable

// One vehicle trip: while live the recording's distance, estimate and state with pause, resume,
// extra costs and finish; once finished the distance the server settled on, how it got there,
// the fuel formula and the costs; in both the pauses, the passengers and the extra costs.
Rectangle {
    id: root

    // Delegates reach the state through this: their own "state" property hides the id.
    readonly property TripScreenState screen: state

    property string tripId
    readonly property var view: state.view
    readonly property var tones: ({
            "ok": UiKit.Ok,
            "warn": UiKit.Warn,
            "info": UiKit.Info,
            "bad": UiKit.Bad,
            "neutral": UiKit.Neutral
        })

    objectName: "tripScreen"
    color: VeltoColors.paper

    TripScreenState {
        id: state

        objectName: "tripScreenState"
        tripId: root.tripId
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onCloseRequested: VeltoOneAppState.router.pop()
        onReceiptReady: receiptViewer.open()
    }
    // Back from the claim screens, the trip shows whether it is claimed now.
    property bool claimOpened: false
    Connections {
        function onLocationChanged() {
            if (root.claimOpened && VeltoOneAppState.router.topLocation.indexOf("/mobility/trips/") === 0) {
                root.claimOpened = false;
                state.load(true);
            }
        }

        target: VeltoOneAppState.router
    }
    // Runs the menu entry chosen; entries that ask first end when the question is left.
    function runEntry(id: string) {
        if (id === "cancel")
            cancelConfirm.ask();
        else if (id === "distance") {
            distancePrompt.initial = root.view.distanceInitial ?? "0.0";
            distancePrompt.selectInitial = true;
            distancePrompt.open();
        } else if (id === "auto")
            state.restoreAutomaticDistance();
        else if (id === "recompute")
            state.recompute();
        else if (id === "purpose") {
            purposePrompt.initial = root.view.purpose ?? "";
            purposePrompt.selectInitial = true;
            purposePrompt.open();
        } else if (id === "delete")
            deleteConfirm.ask();
        else
            state.menuDismissed();
    }
    KitMenu {
        id: menu

        entries: state.menuEntries.map(e => ({
                    "label": e.label,
                    "danger": e.danger,
                    "action": e.id
                }))
        onFinished: value => {
            if (value)
                root.runEntry(value);
        }
    }
    // The trip menu's questions; one left without an answer ends its entry with a quiet reload.
    PromptDialog {
        id: distancePrompt

        parent: Overlay.overlay
        property string kilometres

        title: "Jarak sebenarnya (km)"
        label: "Kilometer"
        onAnswered: text => {
            if (text === undefined) {
                state.menuDismissed();
                return;
            }
            distancePrompt.kilometres = text;
            reasonPrompt.initial = "";
            reasonPrompt.open();
        }
    }
    PromptDialog {
        id: reasonPrompt

        parent: Overlay.overlay
        title: "Alasan koreksi"
        label: "mis. GPS mati di terowongan; odometer 23,4 km"
        required: true
        minLength: 5
        multiline: true
        maxLines: 4
        onAnswered: text => text === undefined ? state.menuDismissed() : state.correctDistance(distancePrompt.kilometres, text)
    }
    PromptDialog {
        id: purposePrompt

        parent: Overlay.overlay
        title: "Keperluan"
        required: true
        minLength: 3
        onAnswered: text => text === undefined ? state.menuDismissed() : state.changePurpose(text)
    }
    ConfirmDialog {
        id: cancelConfirm

        // The texts are set on opening: given at creation they make the dialog's height depend
        // on itself before it has a window.
        function ask() {
            cancelConfirm.title = "Batalkan perjalanan?";
            cancelConfirm.message = "Rute yang terekam dihapus dan perjalanan tidak bisa diklaim.";
            cancelConfirm.open();
        }

        parent: Overlay.overlay
        confirmLabel: "Batalkan"
        destructive: true
        onAnswered: ok => ok ? state.cancelTrip() : state.menuDismissed()
    }
    ConfirmDialog {
        id: deleteConfirm

        // The texts are set on opening: given at creation they make the dialog's height depend
        // on itself before it has a window.
        function ask() {
            deleteConfirm.title = "Hapus perjalanan?";
            deleteConfirm.message = "Rute, biaya, dan struk perjalanan ini dihapus permanen.";
            deleteConfirm.open();
        }

        parent: Overlay.overlay
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: ok => ok ? state.deleteTrip() : state.menuDismissed()
    }
    // A receipt over the whole window: the wheel or a pinch zooms, dragging pans.
    Popup {
        id: receiptViewer

        property real zoom: 1

        // Zooms about the middle of what is shown, so the part looked at stays in view.
        function zoomBy(factor: real) {
            const next = Math.max(1, Math.min(5, receiptViewer.zoom * factor));
            const cx = (receiptFlick.contentX + receiptFlick.width / 2) / receiptFlick.contentWidth;
            const cy = (receiptFlick.contentY + receiptFlick.height / 2) / receiptFlick.contentHeight;
            receiptViewer.zoom = next;
            receiptFlick.contentX = Math.max(0, Math.min(receiptFlick.contentWidth - receiptFlick.width, cx * receiptFlick.contentWidth - receiptFlick.width / 2));
            receiptFlick.contentY = Math.max(0, Math.min(receiptFlick.contentHeight - receiptFlick.height, cy * receiptFlick.contentHeight - receiptFlick.height / 2));
        }

        objectName: "receiptViewer"
        parent: Overlay.overlay
        width: parent ? parent.width : 800
        height: parent ? parent.height : 600
        modal: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        onAboutToShow: receiptViewer.zoom = 1

        background: Rectangle {
            color: Theme.nearBlack
        }
        contentItem: Item {
            RowLayout {
                id: viewerBar

                width: parent.width
                height: Theme.sizeTap + Theme.spaceS

                IconToolButton {
                    glyph: "close"
                    tooltip: "Tutup"
                    tone: Theme.lightInk
                    onClicked: receiptViewer.close()
                }
                Label {
                    Layout.fillWidth: true
                    text: "Struk"
                    textFormat: Text.PlainText
                    color: Theme.lightInk
                    font: Theme.titleMedium
                }
                IconToolButton {
                    visible: state.receiptSource.length > 0
                    enabled: receiptViewer.zoom > 1
                    glyph: "zoom_out"
                    tooltip: "Perkecil"
                    tone: Theme.lightInk
                    onClicked: receiptViewer.zoomBy(1 / 1.5)
                }
                IconToolButton {
                    visible: state.receiptSource.length > 0
                    enabled: receiptViewer.zoom < 5
                    glyph: "zoom_in"
                    tooltip: "Perbesar"
                    tone: Theme.lightInk
                    onClicked: receiptViewer.zoomBy(1.5)
                }
            }
            Flickable {
                id: receiptFlick

                anchors.top: viewerBar.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                visible: state.receiptSource.length > 0
                clip: true
                contentWidth: picture.width
                contentHeight: picture.height
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                }
                ScrollBar.horizontal: ScrollBar {
                }

                Image {
                    id: picture

                    objectName: "receiptPicture"
                    width: receiptFlick.width * receiptViewer.zoom
                    height: receiptFlick.height * receiptViewer.zoom
                    source: receiptViewer.visible ? state.receiptSource : ""
                    fillMode: Image.PreserveAspectFit
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Gambar struk"
                }
                WheelHandler {
                    acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                    onWheel: event => receiptViewer.zoomBy(event.angleDelta.y > 0 ? 1.25 : 0.8)
                }
                PinchHandler {
                    property real last: 1

                    target: null
                    onActiveChanged: last = 1
                    onActiveScaleChanged: {
                        receiptViewer.zoomBy(activeScale / last);
                        last = activeScale;
                    }
                }
            }
            Label {
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spaceXxl
                visible: state.receiptSource.length === 0
                horizontalAlignment: Text.AlignHCenter
                text: "Struk berupa PDF — buka dari Velto Center."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.lightInk
            }
        }
    }
    MobilityExpenseSheet {
        id: expenseSheet

        onFinished: value => {
            if (value)
                state.addExpense(value.kind, value.amount, value.note, value.photo ?? "");
        }
    }
    ColleagueSheet {
        id: colleagues

        onFinished: person => {
            if (person)
                state.addPassenger(person.sub, person.name);
        }
    }
    VeltoSheet {
        id: autoPause

        title: "Jeda otomatis"

        Column {
            x: Theme.spaceL
            width: autoPause.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            Label {
                width: parent.width
                text: "Saat Anda diam (di bawah 2 km/j, tidak berpindah > 40 m), perjalanan dijeda: jarak & waktu bergerak berhenti dihitung, GPS hemat baterai. Begitu bergerak lagi, hitungan lanjut sendiri. Berhenti sebentar di lampu merah tidak menjeda."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
            }
            RowLayout {
                width: parent.width

                Label {
                    Layout.fillWidth: true
                    text: "Aktifkan jeda otomatis"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                }
                KitSwitch {
                    checked: root.view.autoPauseOn ?? true
                    Accessible.name: "Aktifkan jeda otomatis"
                    onToggled: state.setAutoPauseEnabled(checked)
                }
            }
            Label {
                text: "Jeda setelah diam"
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Flow {
                width: parent.width
                spacing: Theme.spaceS

                Repeater {
                    model: [1, 2, 3, 5, 10]

                    delegate: KitChip {
                        required property int modelData

                        text: modelData + " mnt"
                        chosen: (root.view.autoPauseMinutes ?? 3) === modelData
                        enabled: root.view.autoPauseOn ?? true
                        onClicked: root.screen.setAutoPauseMinutes(modelData)
                    }
                }
            }
            Label {
                width: parent.width
                text: root.view.activityLine ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Item {
                width: 1
                height: Theme.spaceL
            }
        }
    }
    ConfirmDialog {
        id: finishConfirm

        // The texts are set on opening: given at creation they make the dialog's height depend
        // on itself before it has a window.
        function ask() {
            finishConfirm.title = "Selesaikan perjalanan?";
            finishConfirm.message = "Perekaman lokasi berhenti. Jarak dihitung ulang di server (pembersihan GPS + pencocokan jalan), lalu biaya BBM ditetapkan dengan harga hari ini.";
            finishConfirm.open();
        }

        parent: Overlay.overlay
        confirmLabel: "Selesai"
        onAnswered: ok => {
            if (ok)
                state.finish();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: root.view.title ?? "Perjalanan"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()

        IconToolButton {
            id: moreButton

            objectName: "tripMenuButton"
            visible: state.menuEntries.length > 0
            glyph: "more_vert"
            tooltip: "Lainnya"
            onClicked: menu.popupUnder(moreButton)
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: !state.loaded && state.error.length === 0
        visible: running
    }
    ErrorState {
        anchors.centerIn: parent
        width: parent.width
        visible: !state.loaded && state.error.length > 0
        error: state.error
        canRetry: true
        onRetry: state.load(false)
    }
    PullToRefresh {
        target: flick
        running: state.refreshing && state.loaded
        onTriggered: state.load(false)
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.bottom: actions.visible ? actions.top : parent.bottom
        width: parent.width
        contentHeight: column.implicitHeight + 2 * Theme.spaceL
        clip: true
        visible: state.loaded
        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: column

            x: Math.max(Theme.spaceL, (flick.width - width) / 2)
            y: Theme.spaceL
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeReadingWidth)
            spacing: Theme.spaceM

            // The route so far, or the route of the finished trip while its points are kept.
            RouteMap {
                objectName: "tripRouteMap"
                width: parent.width
                height: 260
                visible: !(root.view.purged ?? false)
                track: root.view.routeTrack ?? []
                matched: root.view.routeMatched ?? []
                stops: root.view.routeStops ?? []
                pauses: root.view.routePauses ?? []
                current: root.view.routeCurrent
            }
            EmptyNote {
                width: parent.width
                visible: root.view.purged ?? false
                glyph: "auto_delete"
                title: "Rute sudah dihapus"
                message: root.view.purgeText ?? ""
            }
            // The recording, or the record of the finished trip.
            SoftCard {
                width: parent.width
                innerPadding: Theme.spaceL

                Column {
                    width: parent.width
                    spacing: Theme.spaceS

                    RowLayout {
                        width: parent.width

                        Label {
                            Layout.fillWidth: true
                            text: root.view.purpose ?? ""
                            textFormat: Text.PlainText
                            font: Theme.titleMedium
                            color: VeltoColors.text
                            elide: Text.ElideRight
                        }
                        Pill {
                            visible: !state.live
                            text: root.view.statusPill?.label ?? ""
                            tone: root.view.statusPill?.toneValue ?? UiKit.Neutral
                        }
                    }
                    Label {
                        width: parent.width
                        visible: !state.live && text.length > 0
                        text: root.view.meta ?? ""
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    Label {
                        width: parent.width
                        visible: text.length > 0
                        text: root.view.driver ?? ""
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                    }
                    RowLayout {
                        width: parent.width

                        Label {
                            objectName: "tripDistance"
                            Layout.fillWidth: true
                            text: root.view.distance ?? "—"
                            textFormat: Text.PlainText
                            font: Theme.displaySmall
                            color: VeltoColors.text
                            Accessible.name: (state.live ? "Jarak " : "Jarak tercatat ") + text
                        }
                        Label {
                            visible: text.length > 0
                            text: root.view.estimate ?? ""
                            textFormat: Text.PlainText
                            color: VeltoColors.text
                        }
                    }
                    Label {
                        width: parent.width
                        visible: !state.live
                        text: root.view.source ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.muted
                    }
                    Flow {
                        width: parent.width
                        spacing: Theme.spaceS

                        Repeater {
                            model: root.view.pills ?? []

                            delegate: Pill {
                                required property var modelData

                                text: modelData.text
                                tone: root.tones[modelData.tone] ?? UiKit.Neutral
                            }
                        }
                    }
                    TextLinkButton {
                        visible: text.length > 0
                        glyph: "motion_photos_pause"
                        text: root.view.autoPauseText ?? ""
                        onClicked: autoPause.open()
                    }
                    Label {
                        width: parent.width
                        visible: state.warning.length > 0
                        text: state.warning
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.bad
                    }
                    Label {
                        width: parent.width
                        visible: root.view.notHere ?? false
                        text: "Perekaman di perangkat ini belum berjalan. Buka ulang layar ini di ponsel yang dipakai."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.text
                    }
                    Label {
                        width: parent.width
                        visible: !state.live && text.length > 0
                        text: root.view.endNote ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.warn
                    }
                    Label {
                        width: parent.width
                        visible: state.live
                        text: "Perkiraan langsung di perangkat. Jarak final dihitung server setelah Selesai."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
            // How the fuel cost was reached, and the cost breakdown.
            SoftCard {
                width: parent.width
                visible: !state.live
                innerPadding: Theme.spaceL

                Column {
                    width: parent.width
                    spacing: Theme.spaceS

                    Label {
                        text: "Biaya"
                        textFormat: Text.PlainText
                        font: Theme.titleMedium
                        color: VeltoColors.text
                    }
                    Label {
                        width: parent.width
                        visible: text.length > 0
                        text: root.view.formula ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.text
                    }
                    Label {
                        width: parent.width
                        visible: text.length > 0
                        text: root.view.price ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    Repeater {
                        model: state.live ? [] : state.costRows

                        delegate: Column {
                            id: costRow

                            required property var modelData

                            width: parent.width
                            spacing: Theme.spaceS

                            Rectangle {
                                width: parent.width
                                height: 1
                                visible: costRow.modelData.bold
                                color: VeltoColors.line
                            }
                            RowLayout {
                                width: parent.width

                                Label {
                                    Layout.fillWidth: true
                                    text: costRow.modelData.label
                                    textFormat: Text.PlainText
                                    font.weight: costRow.modelData.bold ? Font.ExtraBold : Font.Normal
                                    color: VeltoColors.text
                                }
                                Label {
                                    text: costRow.modelData.value
                                    textFormat: Text.PlainText
                                    font.weight: costRow.modelData.bold ? Font.ExtraBold : Font.DemiBold
                                    color: VeltoColors.text
                                    Accessible.name: costRow.modelData.label + " " + text
                                }
                            }
                        }
                    }
                    Label {
                        width: parent.width
                        text: root.view.vehicle ?? ""
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
            // The pauses.
            SectionTitle {
                width: parent.width
                visible: (root.view.pauses ?? []).length > 0
                title: root.view.pausesTitle ?? ""
            }
            Repeater {
                model: root.view.pauses ?? []

                delegate: RowLayout {
                    id: pauseRow

                    required property var modelData

                    width: column.width
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: pauseRow.modelData.glyph
                        tone: pauseRow.modelData.tone
                    }
                    Column {
                        Layout.fillWidth: true

                        Label {
                            width: parent.width
                            text: pauseRow.modelData.title
                            textFormat: Text.PlainText
                            color: VeltoColors.text
                        }
                        Label {
                            width: parent.width
                            text: pauseRow.modelData.subtitle
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                }
            }
            // Colleagues asking to ride along in a live trip.
            SectionTitle {
                width: parent.width
                visible: (root.view.requests ?? []).length > 0
                title: "Minta nebeng"
            }
            Repeater {
                model: state.live ? (root.view.requests ?? []) : []

                delegate: RowLayout {
                    id: requestRow

                    required property var modelData

                    width: column.width
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: "airline_seat_recline_normal"
                    }
                    Label {
                        Layout.fillWidth: true
                        text: requestRow.modelData.name
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                    IconToolButton {
                        glyph: "close"
                        tooltip: "Tolak"
                        Accessible.name: "Tolak " + requestRow.modelData.name
                        onClicked: root.screen.answerRide(requestRow.modelData.sub, false)
                    }
                    IconToolButton {
                        glyph: "check"
                        tone: VeltoColors.ok
                        tooltip: "Terima"
                        Accessible.name: "Terima " + requestRow.modelData.name
                        onClicked: root.screen.answerRide(requestRow.modelData.sub, true)
                    }
                }
            }
            // The passengers who joined.
            SectionHeader {
                width: parent.width
                padTop: Theme.spaceXlXxl
                padBottom: Theme.spaceSM
                title: "Penumpang"
                actionLabel: (root.view.canAddPassengers ?? false) ? "Tambah" : ""
                onAction: colleagues.ask("Tambah penumpang")
            }
            Label {
                width: parent.width
                visible: (root.view.passengers ?? []).length === 0
                text: "Tidak ada penumpang."
                textFormat: Text.PlainText
                color: VeltoColors.muted
            }
            Repeater {
                model: root.view.passengers ?? []

                delegate: RowLayout {
                    id: passengerRow

                    required property var modelData

                    width: column.width
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: "person"
                    }
                    Label {
                        Layout.fillWidth: true
                        text: passengerRow.modelData.name
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                    }
                    IconToolButton {
                        visible: root.view.owner ?? false
                        glyph: "close"
                        tooltip: "Hapus penumpang"
                        onClicked: root.screen.removePassenger(passengerRow.modelData.sub)
                    }
                }
            }
            // Toll, parking and other costs.
            SectionHeader {
                width: parent.width
                padTop: Theme.spaceXlXxl
                padBottom: Theme.spaceSM
                title: "Tol, parkir & lainnya"
                actionLabel: (root.view.costsEditable ?? false) ? "Tambah" : ""
                onAction: expenseSheet.ask("")
            }
            Label {
                width: parent.width
                visible: state.expenseRows.length === 0
                text: "Belum ada biaya tambahan."
                textFormat: Text.PlainText
                color: VeltoColors.muted
            }
            Repeater {
                model: state.expenseRows

                delegate: RowLayout {
                    id: expenseRow

                    required property var modelData

                    width: column.width
                    spacing: Theme.spaceM

                    // A row with a receipt opens it; others do nothing.
                    TapHandler {
                        enabled: expenseRow.modelData.receipt
                        cursorShape: Qt.PointingHandCursor
                        onTapped: root.screen.showReceipt(expenseRow.modelData.id)
                    }

                    KitIcon {
                        glyph: expenseRow.modelData.glyph
                    }
                    Column {
                        Layout.fillWidth: true

                        Label {
                            width: parent.width
                            text: expenseRow.modelData.title
                            textFormat: Text.PlainText
                            color: VeltoColors.text
                            elide: Text.ElideRight
                        }
                        Label {
                            width: parent.width
                            visible: text.length > 0
                            text: expenseRow.modelData.note
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                            elide: Text.ElideRight
                        }
                    }
                    IconToolButton {
                        visible: expenseRow.modelData.receipt
                        glyph: "image"
                        tone: VeltoColors.muted
                        tooltip: "Lihat struk"
                        Accessible.name: "Lihat struk " + expenseRow.modelData.title
                        onClicked: root.screen.showReceipt(expenseRow.modelData.id)
                    }
                    IconToolButton {
                        visible: root.view.costsEditable ?? false
                        glyph: "delete"
                        tooltip: "Hapus biaya"
                        Accessible.name: "Hapus biaya " + expenseRow.modelData.title
                        onClicked: root.screen.deleteExpense(expenseRow.modelData.id)
                    }
                }
            }
            // The way into the mileage claim, and a passenger's way out of the trip.
            Item {
                width: 1
                height: Theme.spaceS
                visible: !state.live
            }
            KitButton {
                width: parent.width
                visible: !state.live && (root.view.canClaim ?? false)
                fill: Theme.primary
                ink: Theme.textOnPrimary
                glyph: "request_quote"
                text: "Ajukan klaim"
                onClicked: {
                    root.claimOpened = true;
                    VeltoOneAppState.router.push("/mobility/claims/new?trip=" + encodeURIComponent(root.tripId));
                }
            }
            KitButton {
                width: parent.width
                visible: !state.live && (root.view.claimId ?? "").length > 0
                glyph: "receipt_long"
                text: "Lihat klaim"
                onClicked: VeltoOneAppState.router.push("/mobility/claims/" + encodeURIComponent(root.view.claimId))
            }
            KitButton {
                width: parent.width
                visible: !state.live && (root.view.passenger ?? false)
                glyph: "logout"
                text: "Keluar dari perjalanan ini"
                onClicked: state.leave()
            }
        }
    }
    RowLayout {
        id: actions

        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        x: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        spacing: Theme.spaceM
        visible: state.loaded && (root.view.controls ?? false)

        KitButton {
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            enabled: !state.busy
            glyph: state.paused ? "play_arrow" : "pause"
            text: state.paused ? "Lanjutkan" : "Jeda"
            onClicked: state.paused ? state.resume() : state.pause()
        }
        KitButton {
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            enabled: !state.busy
            busy: state.busy
            fill: Theme.accent
            ink: Theme.textOnAccent
            glyph: "flag"
            text: "Selesai"
            onClicked: finishConfirm.ask()
        }
    }
}

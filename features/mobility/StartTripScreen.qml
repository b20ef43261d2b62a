import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Center
import Velto.Mobility

// qmllint disable

// "Mulai perjalanan": own or company vehicle, purpose and origin, then the start that creates
// the trip and records its route on this device.
Rectangle {
    id: root

    // Delegates reach the state through this: their own "state" property hides the id.
    readonly property StartTripState screen: state
    // The vehicle form was opened from the empty note: back from it, the vehicles load again.
    property bool addingVehicle: false

    // A company vehicle is registered as the office's from the start.
    function addVehicle() {
        root.addingVehicle = true;
        VeltoOneAppState.router.push(state.mode === "company" ? "/mobility/vehicles/new?ownership=kantor" : "/mobility/vehicles/new");
    }

    objectName: "startTripScreen"
    color: VeltoColors.paper
    Component.onCompleted: state.load()
    onVisibleChanged: {
        if (root.visible && root.addingVehicle) {
            root.addingVehicle = false;
            state.load();
        }
    }

    StartTripState {
        id: state

        objectName: "startTripState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onConsentNeeded: privacy.ask(false)
        onDone: tripId => {
            VeltoOneAppState.router.pop();
            if (tripId.length > 0)
                VeltoOneAppState.router.push("/mobility/trips/" + encodeURIComponent(tripId));
        }
    }
    // The notice as the server words it; its acceptance is stored with the notice's own
    // version. Closed without accepting, nothing is sent and nothing is said.
    PrivacySheet {
        id: privacy

        objectName: "startTripPrivacy"
        parent: Overlay.overlay
        onDone: accepted => {
            if (accepted)
                state.consentStored();
        }
    }
    ColleagueSheet {
        id: colleagues

        property bool forDriver: false

        onFinished: person => {
            if (!person)
                return;
            if (colleagues.forDriver)
                state.setDriver(person.sub, person.name);
            else
                state.addPassenger(person.sub, person.name);
        }
    }
    // The Center's projects; when their list cannot open, the project's name is typed.
    SearchPickerSheet {
        id: projects

        property bool listed: false

        function pick() {
            projects.listed = false;
            projects.picker = state.projectPicker();
            projects.open();
        }

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                state.pickProject(value);
        }
    }
    Connections {
        function onChanged() {
            const picker = projects.picker;
            if (picker.phase === SearchPickerState.Items || picker.phase === SearchPickerState.Empty)
                projects.listed = true;
            else if (picker.phase === SearchPickerState.Failed && !projects.listed && projects.visible) {
                projects.close();
                projectPrompt.open();
            }
        }

        target: projects.picker
        ignoreUnknownSignals: true
    }
    PromptDialog {
        id: projectPrompt

        objectName: "projectPrompt"
        parent: Overlay.overlay
        title: "Nama projek"
        label: "Projek"
        initial: state.projectName
        onAnswered: text => {
            if (text !== undefined)
                state.typeProject(text);
        }
    }
    PlaceSearchSheet {
        id: places

        onFinished: place => {
            if (place)
                state.setDestination(place);
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Mulai perjalanan"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: state.loading
        visible: state.loading
    }
    Flickable {
        id: form

        anchors.top: bar.bottom
        anchors.bottom: footer.top
        width: parent.width
        contentHeight: column.implicitHeight + 2 * Theme.spaceL
        clip: true
        visible: !state.loading

        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (form.width - width) / 2)
            y: Theme.spaceL
            width: Math.min(form.width - 2 * Theme.spaceL, Theme.sizeReadingWidth)
            spacing: Theme.spaceM

            SegmentedControl {
                Layout.fillWidth: true
                value: state.mode
                options: [{
                        "value": "own",
                        "label": "Kendaraan saya",
                        "glyph": "two_wheeler"
                    }, {
                        "value": "company",
                        "label": "Kantor",
                        "glyph": "apartment"
                    }, {
                        "value": "ride",
                        "label": "Nebeng",
                        "glyph": "airline_seat_recline_normal"
                    }]
                onSelected: value => state.mode = value
            }
            KitTextField {
                visible: state.mode !== "ride"
                id: purpose

                Layout.fillWidth: true
                label: "Keperluan *"
                hint: "mis. Survei lokasi arsip Dinas X"
                onTextChanged: state.purpose = text
            }
            KitItemDelegate {
                visible: state.mode !== "ride"
                id: projectRow

                objectName: "projectRow"
                Layout.fillWidth: true
                Accessible.name: state.projectName.length > 0 ? state.projectName : "Projek (opsional)"
                onClicked: projects.pick()

                contentItem: RowLayout {
                    KitIcon {
                        glyph: "work_outline"
                    }
                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: projectRow.Accessible.name
                        elide: Text.ElideRight
                        color: state.projectName.length > 0 ? VeltoColors.text : VeltoColors.muted
                    }
                    IconToolButton {
                        visible: state.projectName.length > 0
                        glyph: "close"
                        tooltip: "Hapus projek"
                        onClicked: state.typeProject("")
                    }
                    KitIcon {
                        visible: state.projectName.length === 0
                        glyph: "chevron_right"
                        tone: VeltoColors.muted
                    }
                }
            }
            RowLayout {
                visible: state.mode !== "ride"
                Layout.fillWidth: true
                // Its icon stands in line with those of the tappable rows around it.
                Layout.leftMargin: projectRow.leftPadding
                Layout.rightMargin: projectRow.rightPadding

                KitIcon {
                    glyph: "my_location"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        objectName: "originText"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: state.originText
                        elide: Text.ElideRight
                        color: VeltoColors.text
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: state.originAddress
                        elide: Text.ElideRight
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
                IconToolButton {
                    glyph: "refresh"
                    tooltip: "Perbarui lokasi"
                    onClicked: state.locate()
                }
            }
            KitItemDelegate {
                visible: state.mode !== "ride"
                id: destinationRow

                Layout.fillWidth: true
                Accessible.name: state.destinationText
                onClicked: places.ask(state.near)

                contentItem: RowLayout {
                    KitIcon {
                        glyph: "flag"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: state.destinationText
                            elide: Text.ElideRight
                            color: state.hasDestination ? VeltoColors.text : VeltoColors.muted
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: state.destinationLine
                            elide: Text.ElideRight
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                    IconToolButton {
                        visible: state.hasDestination
                        glyph: "close"
                        tooltip: "Hapus tujuan"
                        onClicked: state.clearDestination()
                    }
                    KitIcon {
                        visible: !state.hasDestination
                        glyph: "search"
                        tone: VeltoColors.muted
                    }
                }
            }
            SectionTitle {
                visible: state.mode !== "ride"
                Layout.fillWidth: true
                title: state.mode === "own" ? "Kendaraan" : "Kendaraan kantor"
            }
            EmptyNote {
                Layout.fillWidth: true
                visible: state.mode !== "ride" && state.choices.length === 0
                glyph: "two_wheeler"
                title: state.mode === "own" ? "Belum ada kendaraan" : "Belum ada kendaraan kantor"
                message: "Daftarkan kendaraan dulu (pelat, jenis, BBM)."
                actionControl: Component {
                    KitButton {
                        objectName: "startTripAddVehicle"
                        text: "Tambah kendaraan"
                        glyph: "add"
                        onClicked: root.addVehicle()
                    }
                }
            }
            Repeater {
                model: state.mode === "ride" ? [] : state.choices

                delegate: KitItemDelegate {
                    id: row

                    required property var modelData

                    Layout.fillWidth: true
                    enabled: !row.modelData.inUse
                    Accessible.name: row.modelData.title
                    onClicked: root.screen.selectedId = row.modelData.id

                    contentItem: RowLayout {
                        KitRadioButton {
                            checked: root.screen.selectedId === row.modelData.id
                            enabled: row.enabled
                            onClicked: root.screen.selectedId = row.modelData.id
                        }
                        ColumnLayout {
                            Layout.fillWidth: true

                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: row.modelData.title
                                color: VeltoColors.text
                                elide: Text.ElideRight
                            }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: row.modelData.subtitle
                                color: VeltoColors.muted
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
            SectionHeader {
                Layout.fillWidth: true
                visible: state.mode !== "ride"
                padTop: Theme.spaceXlXxl
                padBottom: Theme.spaceSM
                title: "Penumpang (rekan ikut)"
                actionLabel: "Tambah"
                onAction: {
                    colleagues.forDriver = false;
                    colleagues.ask("Tambah penumpang");
                }
            }
            Flow {
                Layout.fillWidth: true
                visible: state.mode !== "ride"
                spacing: Theme.spaceS

                Repeater {
                    model: state.passengers

                    delegate: Rectangle {
                        id: chip

                        required property var modelData

                        implicitWidth: chipRow.implicitWidth + Theme.spaceM
                        implicitHeight: chipRow.implicitHeight
                        radius: height / 2
                        color: VeltoColors.surface2

                        RowLayout {
                            id: chipRow

                            x: Theme.spaceM
                            spacing: 0

                            Label {
                                text: chip.modelData.name
                                textFormat: Text.PlainText
                                color: VeltoColors.text
                            }
                            IconToolButton {
                                glyph: "close"
                                tooltip: "Hapus penumpang"
                                onClicked: root.screen.removePassenger(chip.modelData.sub)
                            }
                        }
                    }
                }
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                visible: state.mode === "ride"
                wrapMode: Text.Wrap
                color: VeltoColors.text
                text: "Ikut kendaraan rekan yang sudah menekan Mulai di Velto Duz. Jarak & biaya dicatat di perjalanannya; Anda tercatat sebagai penumpang (tidak ada klaim ganda)."
            }
            KitItemDelegate {
                Layout.fillWidth: true
                visible: state.mode === "ride"
                Accessible.name: state.driverName.length > 0 ? state.driverName : "Pilih rekan pengemudi"
                onClicked: {
                    colleagues.forDriver = true;
                    colleagues.ask("Nebeng siapa?");
                }

                contentItem: RowLayout {
                    KitIcon {
                        glyph: "person"
                    }
                    Label {
                        Layout.fillWidth: true
                        text: state.driverName.length > 0 ? state.driverName : "Pilih rekan pengemudi"
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                    KitIcon {
                        glyph: "chevron_right"
                        tone: VeltoColors.muted
                    }
                }
            }
            Label {
                visible: state.mode !== "ride"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                text: "Selama perjalanan, notifikasi \"Perjalanan berlangsung\" tampil dan lokasi direkam untuk menghitung jarak. Perekaman berhenti saat Anda menekan Jeda atau Selesai."
            }
        }
    }
    KitButton {
        id: footer

        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        x: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        fill: Theme.primary
        ink: Theme.textOnPrimary
        glyph: state.mode === "ride" ? "send" : "play_arrow"
        busy: state.busy
        enabled: !state.loading && !state.busy
        text: state.mode === "ride" ? "Minta ikut" : "Mulai & rekam rute"
        onClicked: state.submit()
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' static helpers and map members.
// qmllint disable

// The page is created by the loader below once the session is there; a bound component cannot
// be created by it, so its delegates reach the page's objects by id.

// A business-trip request: what and why, where, when, how, lodging, the estimated budget, who
// travels along and the itinerary; saved as a draft or sent to the superior in one step.
Item {
    id: root

    required property var route
    // Opened from a trip's page, which takes the answer itself: the saved trip's id, or "" when
    // the form was left without saving.
    property bool embedded: false

    signal answered(string id)

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Ajukan perjalanan"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: pageRoot

            function inputs() {
                return {
                    "title": titleField.text,
                    "purpose": purposeField.text,
                    "destinationName": placeName.text,
                    "destinationAddress": placeAddress.text,
                    "transportNotes": transportNotes.text,
                    "accommodation": lodging.text,
                    "accommodationNotes": lodgingNotes.text
                };
            }

            // Opens the search sheet over picker for one purpose.
            function pick(purpose: string, picker: var) {
                pickerSheet.purpose = purpose;
                pickerSheet.picker = picker;
                pickerSheet.open();
            }

            color: VeltoColors.paper

            TripFormState {
                id: form

                objectName: "tripFormState"
                tripId: root.route.args && root.route.args.tripId ? String(root.route.args.tripId) : ""
                locationId: root.route.args && root.route.args.locationId ? String(root.route.args.locationId) : ""
                onLoadedChanged: {
                    titleField.text = form.loaded.title;
                    purposeField.text = form.loaded.purpose;
                    placeName.text = form.loaded.destinationName;
                    placeAddress.text = form.loaded.destinationAddress;
                    transportNotes.text = form.loaded.transportNotes;
                    lodging.text = form.loaded.accommodation;
                    lodgingNotes.text = form.loaded.accommodationNotes;
                }
                onSaved: id => {
                    if (root.embedded) {
                        root.answered(id);
                        return;
                    }
                    const router = VeltoOneAppState.router;
                    router.pop();
                    // A reply without the new trip's id leaves the person on the list, which
                    // loads again and shows the trip there.
                    if (id.length > 0)
                        router.push("/travel/" + encodeURIComponent(id));
                }
                onPlacePicked: (name, address) => {
                    placeName.text = name;
                    placeAddress.text = address;
                }
                onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
                onInvalid: scroller.ScrollBar.vertical.position = 1 - scroller.ScrollBar.vertical.size
            }
            BigAppBar {
                id: bar

                width: parent.width
                title: form.editing ? "Ubah perjalanan" : "Ajukan perjalanan dinas"
                canGoBack: true
                onBack: root.embedded ? root.answered("") : CenterUi.back()
            }
            SkeletonList {
                visible: form.loading
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                rowCount: 4
            }
            ScrollView {
                id: scroller

                visible: !form.loading
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: buttons.top
                contentWidth: availableWidth

                ColumnLayout {
                    x: Theme.spaceL
                    width: scroller.availableWidth - 2 * Theme.spaceL
                    spacing: Theme.spaceM

                    KitTextField {
                        id: titleField

                        objectName: "tripTitle"
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spaceM
                        label: "Judul *"
                        hint: "mis. Kick-off projek SIMPEG di Kementerian X"
                        color: VeltoColors.text
                    }
                    KitTextArea {
                        id: purposeField

                        objectName: "tripPurpose"
                        Layout.fillWidth: true
                        Layout.minimumHeight: 56
                        label: "Tujuan / keperluan *"
                        hint: "Agenda, output yang diharapkan, pihak yang ditemui"
                        wrapMode: TextEdit.Wrap
                        color: VeltoColors.text
                    }
                    SectionTitle {
                        title: "Projek & tujuan"
                    }
                    MenuRow {
                        objectName: "tripProject"
                        Layout.fillWidth: true
                        tappable: true
                        glyph: "work"
                        title: form.project.name ?? "Pilih projek (opsional)"
                        subtitle: form.project.subtitle ?? ""
                        trailing: form.project.id ? clearProject : null
                        onActivated: pageRoot.pick("project", form.projectPicker())
                    }
                    SegmentedControl {
                        Layout.fillWidth: true
                        options: [
                            {
                                "value": true,
                                "label": "Lokasi projek",
                                "glyph": "apartment"
                            },
                            {
                                "value": false,
                                "label": "Tempat lain",
                                "glyph": "place"
                            }
                        ]
                        value: form.projectMode
                        onSelected: value => form.projectMode = value
                    }
                    MenuRow {
                        visible: form.projectMode
                        Layout.fillWidth: true
                        tappable: true
                        glyph: "location_on"
                        title: form.location.name ?? "Pilih lokasi projek"
                        subtitle: form.location.subtitle ? form.location.subtitle : "Koordinat & radius check-in diambil dari database lokasi"
                        onActivated: pageRoot.pick("location", form.locationPicker())
                    }
                    MenuRow {
                        objectName: "tripPlaceSearch"
                        visible: !form.projectMode
                        Layout.fillWidth: true
                        tappable: true
                        glyph: "travel_explore"
                        title: "Cari tempat di peta"
                        subtitle: form.placeLine
                        onActivated: pageRoot.pick("place", form.placePicker())
                    }
                    KitTextField {
                        id: placeName

                        objectName: "tripPlaceName"
                        visible: !form.projectMode
                        Layout.fillWidth: true
                        label: "Nama tempat *"
                        color: VeltoColors.text
                    }
                    KitTextField {
                        id: placeAddress

                        visible: !form.projectMode
                        Layout.fillWidth: true
                        label: "Alamat"
                        color: VeltoColors.text
                    }
                    SectionTitle {
                        title: "Jadwal"
                    }
                    MenuRow {
                        objectName: "tripDates"
                        Layout.fillWidth: true
                        tappable: true
                        glyph: "date_range"
                        title: form.datesTitle
                        subtitle: form.datesSubtitle
                        onActivated: rangePicker.openOn(form.clampDay(form.startDate.length > 0 ? form.startDate : form.tomorrow(1)), form.clampDay(form.endDate.length > 0 ? form.endDate : form.tomorrow(2)))
                    }
                    SectionTitle {
                        title: "Transportasi"
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        Repeater {
                            model: form.transportModes

                            delegate: KitChip {
                                required property var modelData

                                text: modelData.label
                                glyph: modelData.icon
                                chosen: form.transportMode === modelData.value
                                onClicked: form.transportMode = modelData.value
                            }
                        }
                    }
                    KitTextField {
                        id: transportNotes

                        objectName: "tripTransportDetail"
                        Layout.fillWidth: true
                        label: "Detail transportasi"
                        hint: "Maskapai/kereta, jam, kode booking"
                        color: VeltoColors.text
                    }
                    SectionTitle {
                        title: "Akomodasi"
                    }
                    KitTextField {
                        id: lodging

                        objectName: "tripHotel"
                        Layout.fillWidth: true
                        label: "Hotel / penginapan"
                        hint: "Nama hotel atau \"tidak menginap\""
                        color: VeltoColors.text
                    }
                    KitTextField {
                        id: lodgingNotes

                        Layout.fillWidth: true
                        label: "Catatan akomodasi"
                        color: VeltoColors.text
                    }
                    RowLayout {
                        Layout.fillWidth: true

                        SectionTitle {
                            Layout.fillWidth: true
                            title: "Estimasi anggaran"
                        }
                        Label {
                            objectName: "tripBudgetTotal"
                            text: form.total
                            textFormat: Text.PlainText
                            font: Theme.titleSmall
                            color: CenterUi.tone("accent")
                        }
                    }
                    Repeater {
                        model: form.budgetRows.length

                        delegate: SoftCard {
                            id: budgetCard

                            required property int index
                            readonly property var line: form.budgetRows[index] ?? ({})

                            Layout.fillWidth: true
                            implicitHeight: budgetColumn.implicitHeight + 2 * Theme.spaceM

                            ColumnLayout {
                                id: budgetColumn

                                anchors.fill: parent
                                anchors.margins: Theme.spaceM
                                spacing: Theme.spaceS

                                RowLayout {
                                    Layout.fillWidth: true

                                    KitComboBox {
                                        Layout.fillWidth: true
                                        model: form.categories.map(c => c.label) // qmllint disable
                                        currentIndex: form.categories.findIndex(c => c.value === budgetCard.line.category) // qmllint disable
                                        onActivated: index => form.setBudgetField(budgetCard.index, "category", form.categories[index].value)
                                    }
                                    Label {
                                        text: budgetCard.line.subtotal ?? ""
                                        textFormat: Text.PlainText
                                        font.bold: true
                                        color: VeltoColors.text
                                    }
                                    IconToolButton {
                                        glyph: "close"
                                        tooltip: "Hapus item biaya"
                                        onClicked: form.removeBudgetRow(budgetCard.index) // qmllint disable
                                    }
                                }
                                RowLayout {
                                    Layout.fillWidth: true

                                    KitTextField {
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 3
                                        label: "Keterangan"
                                        text: budgetCard.line.description ?? ""
                                        color: VeltoColors.text
                                        onTextEdited: form.setBudgetField(budgetCard.index, "description", text) // qmllint disable
                                    }
                                    KitTextField {
                                        objectName: "budgetAmount_" + budgetCard.index
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 2
                                        label: "Biaya (Rp)"
                                        inputMethodHints: Qt.ImhDigitsOnly // qmllint disable
                                        validator: RegularExpressionValidator {
                                            regularExpression: /[0-9]*/
                                        }
                                        text: budgetCard.line.amount ?? ""
                                        color: VeltoColors.text
                                        onTextEdited: form.setBudgetField(budgetCard.index, "amount", text) // qmllint disable
                                    }
                                    KitTextField {
                                        Layout.preferredWidth: 56
                                        label: "Jml"
                                        inputMethodHints: Qt.ImhDigitsOnly // qmllint disable
                                        validator: RegularExpressionValidator {
                                            regularExpression: /[0-9]*/
                                        }
                                        text: budgetCard.line.quantity ?? ""
                                        color: VeltoColors.text
                                        onTextEdited: form.setBudgetField(budgetCard.index, "quantity", text) // qmllint disable
                                    }
                                    Label {
                                        text: "×"
                                        color: VeltoColors.muted
                                    }
                                }
                            }
                        }
                    }
                    TextLinkButton {
                        objectName: "addBudgetRow"
                        glyph: "add"
                        text: "Tambah item biaya"
                        onClicked: form.addBudgetRow()
                    }
                    RowLayout {
                        Layout.fillWidth: true

                        SectionTitle {
                            Layout.fillWidth: true
                            title: "Peserta lain"
                        }
                        TextLinkButton {
                            objectName: "addParticipant"
                            glyph: "person_add"
                            text: "Tambah"
                            Accessible.name: "Tambah peserta"
                            onClicked: pageRoot.pick("people", form.peoplePicker())
                        }
                    }
                    Label {
                        visible: form.participants.length === 0
                        text: "Hanya Anda. Tambahkan rekan yang ikut berangkat."
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        Repeater {
                            model: form.participants

                            delegate: KitChip {
                                required property var modelData
                                required property int index

                                text: modelData.initials + " · " + modelData.name
                                glyph: "close"
                                tooltip: "Hapus " + modelData.name
                                onClicked: form.removeParticipant(index) // qmllint disable
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true

                        SectionTitle {
                            Layout.fillWidth: true
                            title: "Rencana perjalanan (itinerary)"
                        }
                        TextLinkButton {
                            objectName: "addItinerary"
                            glyph: "add"
                            text: "Tambah"
                            Accessible.name: "Tambah kegiatan"
                            onClicked: {
                                itinerarySheet.index = -1;
                                itinerarySheet.edit({}, form.startDate);
                            }
                        }
                    }
                    Label {
                        visible: form.itinerary.length === 0
                        text: "Opsional — bisa dilengkapi nanti, juga selama perjalanan."
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                    }
                    Repeater {
                        model: form.itinerary

                        delegate: ItineraryTile {
                            id: tile

                            required property var modelData
                            required property int index

                            Layout.fillWidth: true
                            item: modelData
                            onTapped: {
                                itinerarySheet.index = index; // qmllint disable
                                itinerarySheet.edit(modelData, form.startDate);
                            }

                            IconToolButton {
                                glyph: "delete"
                                tooltip: "Hapus kegiatan"
                                onClicked: form.removeItinerary(tile.index) // qmllint disable
                            }
                        }
                    }
                    ErrorNote {
                        visible: form.error.length > 0
                        Layout.fillWidth: true
                        Layout.bottomMargin: Theme.spaceL
                        error: form.error
                    }
                }
            }
            RowLayout {
                id: buttons

                visible: !form.loading
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Theme.spaceL
                spacing: Theme.spaceM

                KitButton {
                    objectName: "tripSaveDraft"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    enabled: !form.saving
                    text: "Simpan draf"
                    onClicked: form.save(pageRoot.inputs(), false)
                }
                KitButton {
                    objectName: "tripSubmit"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    enabled: !form.saving
                    busy: form.saving
                    glyph: "send"
                    text: "Ajukan ke atasan"
                    fill: CenterUi.tone("accent")
                    ink: Theme.textOnAccent
                    onClicked: form.save(pageRoot.inputs(), true)
                }
            }
            Component {
                id: clearProject

                IconToolButton {
                    glyph: "close"
                    tooltip: "Hapus projek"
                    onClicked: form.clearProject() // qmllint disable
                }
            }
            DateRangePickerDialog {
                id: rangePicker

                parent: Overlay.overlay
                title: "Tanggal berangkat – kembali"
                saveLabel: "Pilih"
                firstDay: form.firstPickable() // qmllint disable
                lastDay: form.lastPickable() // qmllint disable
                onPicked: (start, end) => form.setDates(start, end)
            }
            ItinerarySheet {
                id: itinerarySheet

                property int index: -1

                parent: Overlay.overlay
                onFinished: value => {
                    if (value !== undefined)
                        form.putItinerary(value, itinerarySheet.index);
                }
            }
            SearchPickerSheet {
                id: pickerSheet

                property string purpose

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === undefined)
                        return;
                    if (pickerSheet.purpose === "location")
                        form.pickLocation(value);
                    else if (pickerSheet.purpose === "project")
                        form.pickProject(value);
                    else if (pickerSheet.purpose === "place")
                        form.pickPlace(value);
                    else
                        form.addParticipant(value);
                }
            }
        }
    }
}

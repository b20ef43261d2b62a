import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The project locations: searched and filtered by state, city and province, exported, created; a
// location opens its page, and the list follows what changed there when it closes.
Item {
    id: root

    required property var route

    // Pushed on a stack of pages (a list's, a location's, a project's), back is a step on that
    // stack: the screen beneath shows again and follows what changed; alone, back is the router's.
    function leave() {
        const view = root.StackView.view;
        if (view && view.depth > 1)
            view.pop();
        else
            CenterUi.back();
    }

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Lokasi projek"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            function openLocation(id) {
                pages.push(CenterUi.viewFor("ProjectLocationDetailScreen"), {
                        "route": {
                            "gate": "Lokasi projek",
                            "args": {
                                "id": id
                            }
                        }
                    });
            }

            color: VeltoColors.paper

            ProjectLocationsState {
                id: locations

                objectName: "projectLocationsState"
                onFormRequested: form => pages.push(formPage.createObject(null, {
                                "form": form
                            }))
                onOpenRequested: id => openLocation(id)
                onToast: (message, bad) => toast.show(message, bad, "", null)
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: listPage
                onDepthChanged: {
                    if (pages.depth === 1)
                        locations.refresh();
                }
            }
            Component {
                id: formPage

                LocationFormPage {
                    id: shownForm

                    onClosed: {
                        pages.pop();
                        shownForm.destroy();
                    }
                }
            }
            Item {
                id: listPage

                BigAppBar {
                    id: bar

                    objectName: "locationsBar"
                    width: parent.width
                    title: "Lokasi projek"
                    canGoBack: true
                    onBack: root.leave()

                    IconToolButton {
                        objectName: "locationsMap"
                        glyph: "map"
                        tooltip: "Peta lokasi"
                        Accessible.name: "Peta lokasi"
                        onClicked: VeltoOneAppState.router.push("/maps")
                    }
                    ExportAction {
                        path: "/operational/project-locations/export"
                        formats: ["xlsx"]
                        baseName: "lokasi-projek"
                        filter: locations.query
                    }
                }
                CenterListView {
                    id: list

                    objectName: "locationsList"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    pager: locations.list
                    model: locations.list
                    emptyGlyph: CenterUi.glyph("location_on")
                    emptyTitle: "Belum ada lokasi projek"
                    emptyMessage: "Simpan lokasi seperti gedung kementerian atau site klien, lalu tautkan ke projek-projek di sana."
                    footerRoom: Theme.spaceXxxxl
                    emptyAction: locations.canCreate ? addFirst : null
                    headerContent: Column {
                        spacing: Theme.spaceS

                        SearchBox {
                            objectName: "locationsSearch"
                            width: list.width - 2 * Theme.spaceL
                            hint: "Cari nama, instansi, alamat"
                            onChanged: query => locations.setSearch(query)
                        }
                        FilterChips {
                            objectName: "locationActiveChips"
                            width: list.width - 2 * Theme.spaceL
                            options: locations.activeOptions()
                            value: locations.active
                            allLabel: "Semua lokasi"
                            onSelected: value => locations.setActive(value)
                        }
                        Flow {
                            width: list.width - 2 * Theme.spaceL
                            spacing: Theme.spaceS

                            LocationFilterChip {
                                label: "Kota"
                                value: locations.city
                                glyph: "location_city"
                                onPressed: filterSheet.show(true)
                                onCleared: locations.setCity("")
                            }
                            LocationFilterChip {
                                label: "Provinsi"
                                value: locations.province
                                glyph: "map"
                                onPressed: filterSheet.show(false)
                                onCleared: locations.setProvince("")
                            }
                        }
                    }

                    delegate: Item {
                        id: cell

                        required property var row
                        required property int index

                        width: list.width
                        height: card.implicitHeight + Theme.spaceSM

                        ProjectLocationCard {
                            id: card

                            objectName: "location_" + cell.index
                            x: Theme.spaceL
                            width: parent.width - 2 * Theme.spaceL
                            card: locations.card(cell.row)
                            onTapped: openLocation(String(cell.row.id))
                            onMapRequested: locations.openMap(cell.row, false)
                        }
                    }
                }
                Component {
                    id: addFirst

                    AccentButton {
                        objectName: "locationsAddFirst"
                        text: "Tambah lokasi"
                        glyph: "add_location_alt"
                        onClicked: locations.create()
                    }
                }
                KitButton {
                    objectName: "locationsAdd"
                    visible: locations.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Lokasi"
                    glyph: "add_location_alt"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: locations.create()
                }
            }
            ActionSheet {
                id: filterSheet

                property bool city: true

                function show(city) {
                    const sheet = Object.assign({}, locations.filterSheet(city));
                    if (Object.keys(sheet).length === 0)
                        return;
                    filterSheet.city = city;
                    filterSheet.title = sheet["title"];
                    filterSheet.rows = sheet["rows"];
                    filterSheet.open();
                }

                parent: Overlay.overlay
                onFinished: value => {
                    if (value === undefined)
                        return;
                    if (filterSheet.city)
                        locations.setCity(value);
                    else
                        locations.setProvince(value);
                }
            }
            ToastHost {
                id: toast
            }
        }
    }
}

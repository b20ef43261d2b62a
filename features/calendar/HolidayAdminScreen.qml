pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Calendar

// "Kelola hari libur": one year's holidays with the proposals to review, the form of a holiday,
// and a new company holiday.
Rectangle {
    id: root

    signal backRequested

    // A row's trailing mark is drawn by the row's own loader: made from its file, it is not tied
    // to this file's context as a component declared here would be (which that loader may not
    // instantiate).
    readonly property Component lockIcon: Qt.createComponent("HolidayLockIcon.qml")

    objectName: "holidayAdminScreen"
    color: VeltoColors.paper
    Component.onCompleted: admin.load()

    HolidayAdminState {
        id: admin

        objectName: "holidayAdminState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Kelola hari libur"
        canGoBack: true
        onBack: root.backRequested()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.spaceXxxl * 2
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            target: flick
            running: false
            onTriggered: admin.load()
        }

        ContentWidth {
            width: flick.width
            maximumWidth: Theme.sizeFormWidth

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                RowLayout {
                    Layout.alignment: Qt.AlignHCenter

                    IconToolButton {
                        glyph: "chevron_left"
                        tooltip: "Tahun sebelumnya"
                        onClicked: admin.setYear(admin.year - 1)
                    }
                    Label {
                        objectName: "holidayYear"
                        text: String(admin.year)
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        font: Theme.titleLarge
                    }
                    IconToolButton {
                        glyph: "chevron_right"
                        tooltip: "Tahun berikutnya"
                        onClicked: admin.setYear(admin.year + 1)
                    }
                }
                SkeletonList {
                    visible: !admin.loaded && !admin.failed
                    Layout.fillWidth: true
                    rowCount: 5
                }
                ErrorState {
                    objectName: "holidayError"
                    visible: admin.failed
                    Layout.fillWidth: true
                    error: admin.errorText
                    canRetry: true
                    onRetry: admin.load()
                }
                InfoLine {
                    visible: admin.loaded
                    Layout.fillWidth: true
                    glyph: "sync"
                    text: admin.syncLine
                }
                SectionTitle {
                    visible: admin.loaded && admin.reviews.length > 0
                    Layout.fillWidth: true
                    title: "Perlu ditinjau (" + admin.reviews.length + ")"
                }
                Repeater {
                    model: admin.loaded ? admin.reviews : []

                    HolidayReviewCard {
                        required property var modelData

                        Layout.fillWidth: true
                        review: modelData
                        onApplyRequested: admin.decide(modelData.id, true)
                        onDismissRequested: admin.decide(modelData.id, false)
                    }
                }
                SectionTitle {
                    visible: admin.loaded
                    Layout.fillWidth: true
                    objectName: "holidayHeading"
                    title: admin.heading
                }
                EmptyNote {
                    visible: admin.loaded && admin.holidays.length === 0
                    Layout.fillWidth: true
                    glyph: "event_busy"
                    title: "Belum ada data"
                    message: "Data tahun ini muncul setelah SKB terbit dan sumber publik memuatnya."
                }
                SoftCard {
                    visible: admin.loaded && admin.holidays.length > 0
                    Layout.fillWidth: true
                    implicitHeight: rows.implicitHeight

                    Column {
                        id: rows

                        width: parent.width

                        Repeater {
                            model: admin.loaded ? admin.holidays : []

                            MenuRow {
                                id: row

                                required property var modelData
                                required property int index

                                objectName: "holiday_" + modelData.id
                                width: rows.width
                                tappable: true
                                glyph: modelData.glyph
                                tone: modelData.tone
                                title: modelData.name
                                struck: modelData.hidden
                                subtitle: modelData.subtitle
                                last: index === admin.holidays.length - 1
                                trailing: modelData.override ? root.lockIcon : null
                                onActivated: form.edit(modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }
    AccentButton {
        objectName: "holidayAdd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        fullWidth: false
        glyph: "add"
        text: "Libur perusahaan"
        onClicked: form.edit("")
    }
    HolidayFormSheet {
        id: form

        parent: Overlay.overlay
        admin: admin
    }
}

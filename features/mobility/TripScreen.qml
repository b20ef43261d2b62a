import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// qmllint disable

// One vehicle trip: while live its distance, time and state with pause, resume, extra costs
// and finish; once finished the distance the server settled on and the costs.
Rectangle {
    id: root

    property string tripId

    objectName: "tripScreen"
    color: VeltoColors.paper

    TripScreenState {
        id: state

        objectName: "tripScreenState"
        tripId: root.tripId
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    MobilityExpenseSheet {
        id: expenseSheet

        onFinished: value => {
            if (value)
                state.addExpense(value.kind, value.amount, value.note, value.photo ?? "");
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: String(state.trip.purpose ?? "Perjalanan")
        subtitle: state.statusText
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: !state.loaded
        visible: !state.loaded
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: actions.top
        width: parent.width
        contentHeight: column.implicitHeight + 2 * Theme.spaceL
        clip: true
        visible: state.loaded

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceL
            width: Math.min(parent.width - 2 * Theme.spaceL, 720)
            spacing: Theme.spaceM

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                visible: state.warning.length > 0
                text: state.warning
                wrapMode: Text.Wrap
                color: VeltoColors.bad
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                StatTile {
                    Layout.fillWidth: true
                    objectName: "tripDistance"
                    label: state.live ? "Jarak" : "Jarak tercatat"
                    value: state.distanceText
                }
                StatTile {
                    Layout.fillWidth: true
                    label: "Waktu bergerak"
                    value: state.elapsedText
                }
            }
            SectionTitle {
                Layout.fillWidth: true
                visible: !state.live
                title: "Biaya"
            }
            Repeater {
                model: state.live ? [] : state.costRows

                delegate: RowLayout {
                    required property var modelData

                    Layout.fillWidth: true

                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.label
                        color: VeltoColors.text
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: modelData.value
                        color: VeltoColors.text
                    }
                }
            }
            SectionTitle {
                Layout.fillWidth: true
                title: "Biaya tambahan"
            }
            Repeater {
                model: state.expenseRows

                delegate: RowLayout {
                    required property var modelData

                    Layout.fillWidth: true

                    KitIcon {
                        glyph: modelData.receipt ? "receipt_long" : "payments"
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.label + (modelData.note.length > 0 ? " · " + modelData.note : "")
                        elide: Text.ElideRight
                        color: VeltoColors.text
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: modelData.amount
                        color: VeltoColors.text
                    }
                }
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
        visible: state.loaded

        KitButton {
            Layout.fillWidth: true
            visible: state.live
            glyph: "add"
            text: "Tambah biaya"
            onClicked: expenseSheet.ask("")
        }
        KitButton {
            Layout.fillWidth: true
            visible: state.live
            enabled: !state.busy
            glyph: state.paused ? "play_arrow" : "pause"
            text: state.paused ? "Lanjutkan" : "Jeda"
            onClicked: state.paused ? state.resume() : state.pause()
        }
        KitButton {
            Layout.fillWidth: true
            visible: state.live
            enabled: !state.busy
            busy: state.busy
            fill: Theme.primary
            ink: Theme.textOnPrimary
            glyph: "stop"
            text: "Selesai"
            onClicked: state.finish()
        }
    }
}

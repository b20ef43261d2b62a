import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// The Qt 6.4 linter resolves neither the layouts' attached alignment nor Connections here.
// qmllint disable

// "Ajukan klaim": tick the finished trips, optionally name the superior who approves first, add
// a note and send; the new claim's detail takes this screen's place.
Rectangle {
    id: root

    // A trip to preselect; empty ticks every claimable trip.
    property string trip
    readonly property ClaimNewState claim: claimState

    objectName: "claimNewScreen"
    color: VeltoColors.paper
    Component.onCompleted: claimState.load()

    ClaimNewState {
        id: claimState

        objectName: "claimNewState"
        trip: root.trip
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onCreated: id => {
            VeltoOneAppState.router.pop();
            VeltoOneAppState.router.push("/mobility/claims/" + encodeURIComponent(id));
        }
    }
    ColleagueSheet {
        id: approvers

        onFinished: person => {
            if (person)
                claimState.setApprover(person.sub, person.name);
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Ajukan klaim"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.bottom: footer.visible ? footer.top : parent.bottom
        width: parent.width
        loading: claimState.loading
        error: claimState.error ?? null
        empty: claimState.rows.length === 0
        onRefresh: claimState.load()
        emptyPanel: Component {
            EmptyState {
                glyph: "route"
                title: "Tidak ada perjalanan untuk diklaim"
                message: "Hanya perjalanan selesai dengan biaya > Rp0 yang belum pernah diklaim."
            }
        }
        content: Component {
            Flickable {
                id: frame

                clip: true
                contentHeight: column.implicitHeight + Theme.spaceXxxl
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: ScrollBar {
                }

                PullToRefresh {
                    parent: frame.parent
                    target: frame
                    onTriggered: claimState.load()
                }
                ColumnLayout {
                    id: column

                    x: Math.max(Theme.spaceL, (frame.width - 760) / 2)
                    y: Theme.spaceM
                    width: frame.width - 2 * x
                    spacing: Theme.spaceXs

                    SectionTitle {
                        Layout.fillWidth: true
                        title: "Pilih perjalanan"
                    }
                    Repeater {
                        model: claimState.rows

                        KitCheckRow {
                            required property var modelData

                            Layout.fillWidth: true
                            text: modelData.title
                            subtitle: modelData.subtitle
                            checked: modelData.checked
                            onToggled: claimState.setChecked(modelData.id, checked)
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spaceS
                        Layout.bottomMargin: Theme.spaceS
                        implicitHeight: Theme.sizeHairline
                        color: VeltoColors.line
                    }
                    MenuRow {
                        objectName: "approverRow"
                        Layout.fillWidth: true
                        glyph: "supervisor_account"
                        title: claimState.approverName.length > 0 ? claimState.approverName : "Atasan penyetuju (opsional)"
                        subtitle: "Atasan melihat rute & struk lalu menyetujui sebelum diteruskan ke HR. Kosongkan untuk langsung ke HR."
                        tappable: true
                        last: true
                        trailing: claimState.approverName.length > 0 ? clearApprover : chevron
                        onActivated: approvers.ask("Pilih atasan")
                    }
                    KitTextArea {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spaceM
                        label: "Catatan (opsional)"
                        wrapMode: TextEdit.Wrap
                        text: claimState.note
                        onTextChanged: claimState.note = text
                        Layout.minimumHeight: 2 * font.pixelSize * 1.6 + topPadding + bottomPadding
                    }
                }
            }
        }
    }
    Component {
        id: chevron

        KitIcon {
            glyph: "chevron_right"
            tone: VeltoColors.ink3
        }
    }
    Component {
        id: clearApprover

        IconToolButton {
            glyph: "close"
            tooltip: "Hapus atasan"
            onClicked: claimState.clearApprover()
        }
    }
    Rectangle {
        id: footer

        anchors.bottom: parent.bottom
        width: parent.width
        height: submit.height + 2 * Theme.spaceM
        visible: !claimState.loading && claimState.rows.length > 0
        color: VeltoColors.paper

        KitButton {
            id: submit

            objectName: "submitClaim"
            x: Math.max(Theme.spaceL, (parent.width - 760) / 2)
            y: Theme.spaceM
            width: parent.width - 2 * x
            buttonHeight: 52
            enabled: claimState.canSubmit
            busy: claimState.submitting
            fill: Theme.accent
            ink: Theme.textOnAccent
            text: claimState.submitText
            onClicked: claimState.submit()
        }
    }
}

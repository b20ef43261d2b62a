import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// One application on the recruiters' side: its sections, the stage moves and the sheets.
Rectangle {
    id: root

    property string applicantId
    property string name

    signal backRequested
    signal applicantRequested(string id)
    signal cvRequested(string id, string name)

    function reload() {
        page.load();
    }

    objectName: "applicantScreen"
    color: VeltoColors.paper
    Component.onCompleted: page.load()

    ApplicantScreenState {
        id: page

        applicantId: root.applicantId
        name: root.name
        onRejectRequested: reject.openFor(1)
        onOfferRequested: offer.open()
        onAcceptRequested: acceptSheet.open()
        onScheduleRequested: scheduleSheet.openFor(page)
        onAccepted: answer => acceptResult.show(answer)
        onCvRequested: (id, name) => root.cvRequested(id, name)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: page.title
        canGoBack: true
        onBack: root.backRequested()

        RoundIconButton {
            id: optionsButton

            visible: page.loaded
            glyph: "more_vert"
            tooltip: "Opsi kandidat"
            fill: Theme.transparent
            onClicked: options.popupUnder(optionsButton)

            KitMenu {
                id: options

                objectName: "applicantOptions"
                entries: [{
                        "action": "link",
                        "glyph": "link",
                        "label": "Salin tautan status pelamar"
                    }, {
                        "action": "admin",
                        "glyph": "open_in_new",
                        "label": "Buka di admin web"
                    }]
                onFinished: value => {
                    if (value === "link")
                        page.copyStatusLink();
                    else if (value === "admin")
                        page.openAdmin();
                }
            }
        }
    }
    // The thin strip that says an action is running.
    Rectangle {
        z: 1
        anchors.top: bar.bottom
        width: parent.width
        height: Theme.sizeOutlineStrong
        visible: page.busy
        color: Theme.accent
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottom.visible ? bottom.top : parent.bottom
        loading: page.loading && !page.loaded
        error: !page.loaded && page.error !== "" ? page.error : null
        empty: !page.loaded
        onRefresh: page.load()

        content: Flickable {
            id: flick

            contentWidth: width
            contentHeight: holder.implicitHeight + Theme.spaceL + Theme.spaceXxxl
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            ScrollBar.vertical: ScrollBar {
            }
            PullToRefresh {
                target: flick
                onTriggered: page.load()
            }

            ContentWidth {
                id: holder

                y: Theme.spaceL
                width: flick.width
                maximumWidth: Theme.sizeColumnWidth

                ApplicantBody {
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    applicant: page
                    onStagePickerRequested: stagePicker.open()
                    onNotifyRequested: notifySheet.openFor(page.applicantId, page.stage)
                    onScheduleRequested: scheduleSheet.openFor(page)
                    onResultRequested: row => resultSheet.openFor(row)
                    onApplicantRequested: id => root.applicantRequested(id)
                }
            }
        }
    }
    BottomActionBar {
        id: bottom

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: page.showBottomBar

        RowLayout {
            width: parent.width
            spacing: Theme.spaceS

            RoundIconButton {
                objectName: "applicantReject"
                enabled: !page.busy
                glyph: "close"
                ink: VeltoColors.bad
                fill: Theme.transparent
                outline: VeltoColors.line
                tooltip: "Tidak dilanjutkan"
                onClicked: page.moveStage("ditolak")
            }
            KitButton {
                objectName: "applicantSchedule"
                enabled: !page.busy
                text: "Jadwalkan"
                glyph: "event"
                onClicked: scheduleSheet.openFor(page)
            }
            // Hiring is the one step in success green; every other step is the brand's orange.
            KitButton {
                objectName: "applicantNext"
                readonly property color tone: page.nextTarget === "diterima" ? VeltoColors.ok : Theme.accent

                Layout.fillWidth: true
                enabled: !page.busy
                text: page.nextLabel
                glyph: page.nextGlyph
                fill: tone
                ink: page.nextTarget === "diterima" ? CareersUi.onFill(tone) : Theme.textOnAccent
                onClicked: page.next()
            }
        }
    }
    StagePickerSheet {
        id: stagePicker

        options: page.stageOptions
        onChosen: stage => page.moveStage(stage)
    }
    RejectSheet {
        id: reject

        onConfirmed: (reason, notify) => page.reject(reason, notify)
    }
    OfferDialog {
        id: offer

        onConfirmed: notify => page.offer(notify)
    }
    AcceptSheet {
        id: acceptSheet

        candidate: page.title
        onConfirmed: (day, notify) => page.accept(day, notify)
    }
    AcceptResultDialog {
        id: acceptResult
    }
    ScheduleSheet {
        id: scheduleSheet
    }
    ResultSheet {
        id: resultSheet

        onSaved: (id, status, hasScore, score, rec, notes) => page.saveResult(id, status, hasScore, score, rec, notes)
    }
    NotifySheet {
        id: notifySheet

        onFinished: page.load()
    }
}

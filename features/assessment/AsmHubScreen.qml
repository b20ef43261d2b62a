import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Home
import Velto.Assessment

// qmllint disable

// The assessment hub: standing, running attempt, tracks with their tests, the competency map,
// badges, certificates and the latest attempts; new badges are celebrated once.
Rectangle {
    id: root

    property string initialTrack
    // Shown on top: a return from a page it opened loads the hub again (not after a certificate).
    property bool onTop: true
    property bool reloadOnReturn: true
    // A pull's own load is on its way: only then the spinner turns, not on a reload on return.
    property bool pulled: false

    signal openRequested(string location)
    signal backRequested

    function open(location: string, reload: bool) {
        root.reloadOnReturn = reload;
        root.openRequested(location);
    }

    objectName: "asmHubScreen"
    color: VeltoColors.paper
    Component.onCompleted: {
        hub.initialTrack = root.initialTrack;
        hub.load();
    }
    onOnTopChanged: {
        if (root.onTop && root.reloadOnReturn)
            hub.load();
        if (root.onTop)
            root.reloadOnReturn = true;
    }

    HubState {
        id: hub

        onChanged: {
            if (!hub.loading)
                root.pulled = false;
        }

        onCelebrate: (entries, report) => celebration.celebrate(entries, report)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Asesmen Kearsipan"
        canGoBack: true
        onBack: root.backRequested()

        IconToolButton {
            objectName: "asmHubMateri"
            glyph: "menu_book"
            tooltip: "Materi"
            onClicked: root.open(hub.materiLocation, true)
        }
        IconToolButton {
            objectName: "asmHubHistory"
            glyph: "history"
            tooltip: "Riwayat"
            onClicked: root.open("/assessment/history", true)
        }
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        loading: !hub.loaded && hub.errorText === ""
        error: !hub.loaded && hub.errorText !== "" ? hub.errorText : null
        empty: !hub.loaded
        onRefresh: hub.load()
        loadingPlaceholder: SkeletonList {
            rowCount: 4
        }

        content: Flickable {
            id: flick

            contentWidth: width
            contentHeight: holder.implicitHeight + Theme.spaceXxxl
            boundsBehavior: Flickable.DragOverBounds
            // Short content still takes a vertical drag, so the page can always be pulled.
            flickableDirection: Flickable.VerticalFlick
            clip: true
            ScrollBar.vertical: ScrollBar {
            }
            PullToRefresh {
                objectName: "asmHubPull"
                target: flick
                running: root.pulled && hub.loading
                onTriggered: {
                    root.pulled = true;
                    hub.load();
                }
            }

            ContentWidth {
                id: holder

                y: Theme.spaceL
                width: flick.width
                maximumWidth: Theme.sizeFormWidth

                ColumnLayout {
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceM

                    FeatureTip {
                        Layout.fillWidth: true
                        tipId: "assessment_intro"
                        glyph: "school"
                        title: "Asesmen Kearsipan"
                        // The sentence on blocked screenshots is left out: capture is not blocked
                        // on the desktop.
                        body: "Pelajari materi per unit, asah pemahaman lewat latihan, lalu ikuti asesmen untuk meraih sertifikat & lencana kompetensi."
                    }
                    AsmHubHero {
                        Layout.fillWidth: true
                        hero: hub.hero
                    }
                    AsmActiveBanner {
                        Layout.fillWidth: true
                        visible: hub.active.title !== undefined
                        attempt: hub.active
                        onTapped: root.open(hub.active.location, true)
                    }
                    AsmTrackSwitcher {
                        Layout.fillWidth: true
                        visible: hub.tracks.length > 0
                        tracks: hub.tracks
                        selected: hub.selectedTrack
                        onChoose: id => hub.selectTrack(id)
                    }
                    AsmTrackCard {
                        Layout.fillWidth: true
                        visible: hub.tracks.length > 0
                        track: hub.track
                        onTapped: root.open(hub.track.location, true)
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        visible: hub.tracks.length > 0
                        title: "Tes & latihan"
                    }
                    Repeater {
                        model: hub.tests

                        BlueprintTile {
                            required property var modelData

                            Layout.fillWidth: true
                            tile: modelData
                            onTapped: root.open(modelData.location, true)
                        }
                    }
                    EmptyNote {
                        Layout.fillWidth: true
                        visible: hub.tracks.length > 0 && hub.tests.length === 0
                        glyph: "assignment"
                        title: "Belum ada tes"
                        message: "Belum ada latihan atau asesmen untuk track ini."
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        visible: hub.radar.units !== undefined
                        title: "Peta kompetensi"
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        visible: hub.radar.units !== undefined
                        innerPadding: Theme.spaceL

                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.spaceM

                            Label {
                                Layout.fillWidth: true
                                visible: hub.radar.hasScores === true
                                text: hub.radar.caption ?? ""
                                textFormat: Text.PlainText
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                                wrapMode: Text.Wrap
                            }
                            AsmCompetencyRadar {
                                Layout.fillWidth: true
                                visible: hub.radar.hasScores === true
                                units: hub.radar.hasScores === true ? hub.radar.units : []
                                trackColor: AsmStyle.trackColor(hub.selectedTrack, VeltoColors.isDark)
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                visible: hub.radar.hasScores === true
                                spacing: Theme.spaceS

                                Rectangle {
                                    implicitWidth: Theme.spaceL
                                    implicitHeight: 2
                                    color: VeltoColors.ok
                                    opacity: 0.6
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: "Garis hijau = ambang kompeten (70). Skor dari asesmen; latihan dipakai bila belum ada."
                                    font: Theme.captionRegular
                                    color: VeltoColors.muted
                                    wrapMode: Text.Wrap
                                }
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                visible: hub.radar.hasScores === false
                                spacing: Theme.spaceM

                                KitIcon {
                                    glyph: "radar"
                                    tone: VeltoColors.faint
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: "Peta kompetensi terisi setelah Anda menyelesaikan latihan atau asesmen di track ini."
                                    font: Theme.bodySmall
                                    color: VeltoColors.muted
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                    EmptyNote {
                        Layout.fillWidth: true
                        visible: hub.loaded && hub.tracks.length === 0
                        glyph: "school"
                        title: "Kurikulum belum tersedia"
                        message: "Materi dan tes kearsipan akan muncul di sini setelah dipublikasikan tim VELTO."
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        visible: hub.badges.length > 0
                        title: "Lencana kompetensi"
                    }
                    ListView {
                        id: badgeRow

                        objectName: "asmBadgeRow"
                        Layout.fillWidth: true
                        visible: hub.badges.length > 0
                        implicitHeight: contentItem.childrenRect.height
                        orientation: ListView.Horizontal
                        spacing: Theme.spaceS
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        // Every tile is made at once (a person holds a handful of badges): the
                        // Tab chain follows the order tiles were made in, the row's own only
                        // when none is made later, on scrolling.
                        cacheBuffer: 20000
                        model: hub.badges

                        // A mouse wheel turns a row that runs past its edge sideways; a row that
                        // fits leaves the wheel to the page.
                        WheelHandler {
                            enabled: badgeRow.contentWidth > badgeRow.width
                            onWheel: event => {
                                const delta = event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y;
                                const last = badgeRow.originX + badgeRow.contentWidth - badgeRow.width;
                                badgeRow.contentX = Math.max(badgeRow.originX, Math.min(last, badgeRow.contentX - delta / 120 * 112));
                            }
                        }

                        delegate: AsmBadgeTile {
                            required property var modelData
                            required property int index

                            badge: modelData
                            onTapped: hub.replayBadge(index)
                        }
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        visible: hub.certificates.length > 0
                        title: "Sertifikat"
                    }
                    Repeater {
                        model: hub.certificates

                        AsmCertTile {
                            required property var modelData
                            required property int index

                            Layout.fillWidth: true
                            cert: modelData
                            onTapped: root.open(hub.openCertificate(index), false)
                        }
                    }
                    SectionHeader {
                        objectName: "asmHistoryHeader"
                        Layout.fillWidth: true
                        title: "Riwayat"
                        actionLabel: hub.historyMore ? "Semua" : ""
                        onAction: root.open("/assessment/history", true)
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        visible: hub.history.length > 0

                        Column {
                            width: parent.width

                            Repeater {
                                model: hub.history

                                AttemptRow {
                                    required property var modelData
                                    required property int index

                                    width: parent.width
                                    row: modelData
                                    last: index === hub.history.length - 1
                                    onTapped: root.open(modelData.location, true)
                                }
                            }
                        }
                    }
                    EmptyNote {
                        Layout.fillWidth: true
                        visible: hub.loaded && hub.history.length === 0
                        glyph: "history"
                        title: "Belum ada riwayat"
                        message: "Mulai dengan latihan untuk mengukur pemahaman Anda — hasilnya tidak memengaruhi penilaian."
                    }
                }
            }
        }
    }
    AsmCelebration {
        id: celebration

        onClosed: report => hub.celebrationClosed(report === true)
    }
}

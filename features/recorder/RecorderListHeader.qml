import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// Above the recordings: the running capture's banner, the search field and the empty, loading
// and error states.
Column {
    id: root

    required property RecorderListScreenState state

    signal liveRequested
    signal newRequested

    spacing: Theme.spaceM
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceS

    HeroCard {
        objectName: "recordingBanner"
        visible: root.state.active
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        startColor: RecorderUi.tone("accent", VeltoColors.isDark)
        endColor: RecorderUi.tone("accentEnd", VeltoColors.isDark)
        innerPadding: Theme.spaceL
        hoverEnabled: true
        // Reached with Tab and opened with Enter or Space, like the cards under it.
        focusPolicy: Qt.StrongFocus
        Keys.onReturnPressed: root.liveRequested()
        Keys.onEnterPressed: root.liveRequested()
        Keys.onSpacePressed: root.liveRequested()
        Accessible.role: Accessible.Button
        Accessible.name: "Rekaman berjalan: " + (root.state.active ? root.state.bannerTitle : "") + ". " + root.state.bannerPhase + ". Buka"
        Accessible.onPressAction: root.liveRequested()

        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            Rectangle {
                width: Theme.sizeDot
                height: Theme.sizeDot
                radius: width / 2
                color: RecorderUi.tone("white", false)
            }
            Label {
                Layout.fillWidth: true
                text: root.state.bannerTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleMediumBold
                color: RecorderUi.tone("white", false)
            }
            Label {
                text: root.state.bannerPhase
                textFormat: Text.PlainText
                font: Theme.labelLarge
                color: RecorderUi.tone("white", false)
            }
            KitIcon {
                glyph: Theme.iconChevron
                tone: RecorderUi.tone("white", false)
            }
        }
        TapHandler {
            onTapped: root.liveRequested()
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
    TextField {
        id: search

        objectName: "recorderSearch"
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        placeholderText: "Cari judul, peserta, lokasi, isi transkrip…"
        leftPadding: Theme.sizeIcon + Theme.spaceL
        rightPadding: Theme.sizeTap
        Accessible.name: "Cari rekaman"
        onTextChanged: root.state.query = text

        KitIcon {
            anchors.left: parent.left
            anchors.leftMargin: Theme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            glyph: "search"
            tone: VeltoColors.faint
        }
        IconToolButton {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: search.text.length > 0
            glyph: Theme.iconClose
            tooltip: "Hapus pencarian"
            onClicked: search.clear()
        }
    }
    SkeletonList {
        visible: root.state.loading
        width: root.width
        rowCount: 3
    }
    EmptyState {
        objectName: "recorderEmpty"
        visible: !root.state.loading && root.state.errorText.length === 0 && root.state.items.length === 0
        width: root.width
        glyph: root.state.query.trim().length > 0 ? "search_off" : "mic_none"
        title: root.state.query.trim().length > 0 ? "Tidak ditemukan" : "Belum ada rekaman"
        message: root.state.query.trim().length > 0 ? "Coba kata kunci lain." : "Rekam rapat tatap muka: audio, transkrip, lokasi, peserta, dan notulen AI dalam satu tempat."
        hasAction: root.state.query.trim().length === 0
        actionLabel: "Rekam rapat"
        actionGlyph: "mic"
        tone: RecorderUi.tone("raspberry", VeltoColors.isDark)
        onAction: root.newRequested()
    }
    ErrorState {
        visible: !root.state.loading && root.state.errorText.length > 0 && root.state.items.length === 0
        width: root.width
        error: root.state.errorText
        defaultTitle: "Gagal memuat"
        canRetry: true
        onRetry: root.state.load()
    }
}

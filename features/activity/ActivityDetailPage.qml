import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity
import Velto.Mobility

// qmllint disable

// One activity: its route, figures, splits, charts, kudos and comments; on the user's own
// activity also editing, visibility, the favourite route, recomputing and deleting.
Rectangle {
    id: root

    property string activityId
    property bool share: false
    readonly property var detailState: detail

    objectName: "activityDetailPage"
    color: VeltoColors.paper
    Component.onCompleted: detail.load(true)

    ActivityDetailState {
        id: detail

        activityId: root.activityId
        openShare: root.share
        onShareWanted: Qt.callLater(() => studio.active = true)
        onSent: commentField.text = ""
        onDeleted: VeltoOneAppState.router.pop()
        onKudosListed: (title, rows) => {
            kudosSheet.title = title;
            kudosSheet.rows = rows;
            kudosSheet.open();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: detail.loaded ? detail.sportLabel : "Aktivitas"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()

        IconToolButton {
            objectName: "activityShareButton"
            visible: detail.loaded
            glyph: "share"
            tooltip: "Bagikan"
            onClicked: studio.active = true
        }
        IconToolButton {
            visible: detail.loaded && !detail.mine && detail.hasRoute
            glyph: "bookmark_add"
            tooltip: "Simpan rute"
            onClicked: routeSheet.openWith(detail.rawTitle)
        }
        IconToolButton {
            id: menuButton

            objectName: "activityDetailMenu"
            visible: detail.loaded && detail.mine
            glyph: "more_vert"
            tooltip: "Lainnya"
            onClicked: menu.popupUnder(menuButton)
        }
    }
    KitMenu {
        id: menu

        objectName: "activityDetailMenuPopup"
        entries: [{
                "glyph": "bookmark_add",
                "label": "Simpan sebagai rute favorit",
                "action": "route",
                "visible": detail.hasRoute
            }, {
                "glyph": "refresh",
                "label": "Hitung ulang",
                "action": "recompute",
                "visible": detail.canRecompute
            }, {
                "glyph": "delete",
                "label": "Hapus",
                "action": "delete",
                "danger": true
            }]
        onFinished: value => {
            if (value === "route")
                routeSheet.openWith(detail.rawTitle);
            else if (value === "recompute")
                detail.recompute();
            else if (value === "delete")
                deleteConfirm.open();
        }
    }
    SkeletonList {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !detail.loaded && detail.error.length === 0
        rowCount: 3
    }
    ErrorState {
        anchors.centerIn: parent
        width: parent.width
        visible: !detail.loaded && detail.error.length > 0
        error: detail.error
        canRetry: true
        onRetry: detail.load(false)
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: detail.loaded
        contentHeight: column.height + Theme.spaceXl
        clip: true

        ContentWidth {
            width: parent.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                Item {
                    Layout.preferredHeight: Theme.spaceS
                }
                RouteMap {
                    objectName: "activityRouteMap"
                    visible: detail.hasRoute
                    Layout.fillWidth: true
                    Layout.preferredHeight: 260
                    matched: detail.mapRoute
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceSM

                    AvatarCircle {
                        size: 40
                        source: detail.picture.length > 0 ? AuthImage.source(detail.picture) : ""
                        initials: detail.initials
                    }
                    Column {
                        Layout.fillWidth: true

                        Label {
                            font.bold: true
                            textFormat: Text.PlainText
                            color: VeltoColors.text
                            text: detail.owner
                        }
                        Label {
                            font: Theme.bodySmall
                            textFormat: Text.PlainText
                            color: VeltoColors.muted
                            text: detail.when
                        }
                    }
                    KitChip {
                        objectName: "activityVisibilityChip"
                        visible: detail.mine
                        glyph: detail.visibilityGlyph
                        text: detail.visibilityLabel
                        onClicked: visibilityPicker.pick(detail.visibility.length > 0 ? detail.visibility : "colleagues")
                    }
                }
                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        objectName: "activityDetailTitle"
                        Layout.fillWidth: true
                        font: Theme.headlineSmall
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        text: detail.title
                    }
                    IconToolButton {
                        visible: detail.mine
                        glyph: "edit"
                        tooltip: "Ubah"
                        onClicked: editSheet.open()
                    }
                }
                Label {
                    visible: detail.description.length > 0
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    text: detail.description
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: Theme.spaceS
                    rowSpacing: Theme.spaceS

                    Repeater {
                        model: detail.figures

                        SoftCard {
                            required property var modelData

                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            innerPadding: Theme.spaceM

                            Column {
                                Label {
                                    textFormat: Text.PlainText
                                    font: Theme.labelSmall
                                    color: VeltoColors.muted
                                    text: modelData.label
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    font: Theme.sans(18, Font.Bold, 0)
                                    color: VeltoColors.text
                                    text: modelData.value
                                }
                            }
                        }
                    }
                }
                Label {
                    visible: detail.sourceLine.length > 0
                    Layout.fillWidth: true
                    font: Theme.bodySmall
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    text: detail.sourceLine
                }
                SectionTitle {
                    visible: detail.splits.length > 0
                    title: "Split per km"
                }
                Repeater {
                    model: detail.splits

                    RowLayout {
                        required property var modelData

                        Layout.fillWidth: true

                        Label {
                            textFormat: Text.PlainText
                            Layout.preferredWidth: 56
                            font.bold: true
                            color: VeltoColors.text
                            text: modelData.label
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            color: VeltoColors.text
                            text: modelData.rate
                        }
                        Label {
                            textFormat: Text.PlainText
                            color: VeltoColors.muted
                            text: modelData.elevation
                        }
                        Label {
                            textFormat: Text.PlainText
                            visible: modelData.heart.length > 0
                            color: VeltoColors.bad
                            text: modelData.heart
                        }
                    }
                }
                SectionTitle {
                    visible: detail.elevation.length >= 2
                    title: "Elevasi"
                }
                MiniLineChart {
                    Layout.fillWidth: true
                    points: detail.elevation
                    color: VeltoColors.ok
                    unit: "m"
                }
                SectionTitle {
                    visible: detail.heart.length >= 2
                    title: "Detak jantung (hanya Anda)"
                }
                MiniLineChart {
                    Layout.fillWidth: true
                    points: detail.heart
                    color: VeltoColors.bad
                    unit: "bpm"
                }
                RowLayout {
                    Layout.fillWidth: true

                    KitButton {
                        objectName: "activityDetailKudos"
                        visible: !detail.mine
                        fill: VeltoColors.tabSoft
                        glyph: detail.kudoed ? "thumb_up" : "thumb_up_off_alt"
                        text: detail.kudoed ? "Kudos diberikan" : "Beri kudos"
                        onClicked: detail.kudos()
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    TextLinkButton {
                        text: detail.kudosText
                        onClicked: detail.listKudos()
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    height: 1
                    color: VeltoColors.lineSoft
                }
                SectionTitle {
                    title: "Komentar (" + detail.comments.length + ")"
                }
                Repeater {
                    model: detail.comments

                    RowLayout {
                        required property var modelData

                        Layout.fillWidth: true
                        spacing: Theme.spaceSM

                        AvatarCircle {
                            Layout.alignment: Qt.AlignTop
                            size: 32
                            source: modelData.picture.length > 0 ? AuthImage.source(modelData.picture) : ""
                            initials: modelData.initials
                        }
                        Column {
                            Layout.fillWidth: true

                            Label {
                                font.bold: true
                                textFormat: Text.PlainText
                                color: VeltoColors.text
                                text: modelData.name
                            }
                            Label {
                                width: parent.width
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                                color: VeltoColors.text
                                text: modelData.body
                            }
                        }
                        IconToolButton {
                            visible: modelData.canDelete
                            glyph: "delete"
                            tooltip: "Hapus komentar"
                            onClicked: detail.deleteComment(modelData.id)
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true

                    TextArea {
                        id: commentField

                        objectName: "activityCommentField"
                        Layout.fillWidth: true
                        Layout.maximumHeight: 4 * font.pixelSize * 1.6 + topPadding + bottomPadding
                        wrapMode: TextEdit.Wrap
                        placeholderText: "Tulis komentar…"
                        Accessible.name: "Tulis komentar…"
                    }
                    IconToolButton {
                        objectName: "activitySendComment"
                        // A comment is sent with its text: the button waits for some.
                        enabled: !detail.sending && commentField.text.trim().length > 0
                        glyph: "send"
                        tooltip: "Kirim"
                        onClicked: detail.send(commentField.text)
                    }
                }
            }
        }
    }
    VisibilityPicker {
        id: visibilityPicker

        onPicked: value => detail.setVisibility(value)
    }
    VeltoSheet {
        id: editSheet

        objectName: "activityEditSheet"
        parent: Overlay.overlay
        title: "Ubah aktivitas"
        onAboutToShow: {
            editTitle.text = detail.rawTitle;
            editNote.text = detail.description;
            const sports = ActivityDisplay.sportChoices();
            editSport.currentIndex = Math.max(0, sports.findIndex(s => s.key === detail.sportKey));
        }
        onFinished: value => {
            if (value === true)
                detail.edit(editTitle.text, editNote.text, ActivityDisplay.sportChoices()[editSport.currentIndex].key);
        }

        ColumnLayout {
            width: editSheet.width
            spacing: Theme.spaceS

            KitTextField {
                id: editTitle

                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                label: "Judul"
            }
            KitTextArea {
                id: editNote

                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                wrapMode: TextEdit.Wrap
                label: "Catatan"
            }
            FieldCaption {
                Layout.leftMargin: Theme.spaceXl
                text: "Olahraga"
            }
            KitComboBox {
                id: editSport

                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                model: ActivityDisplay.sportChoices().map(s => s.label)
            }
            AccentButton {
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                text: "Simpan"
                onClicked: editSheet.closeWith(true)
            }
        }
    }
    VeltoSheet {
        id: routeSheet

        function openWith(name: string) {
            routeName.text = name;
            routeSheet.open();
        }

        parent: Overlay.overlay
        title: "Simpan sebagai rute favorit"
        onFinished: value => {
            if (value === true)
                detail.saveRoute(routeName.text);
        }

        ColumnLayout {
            width: routeSheet.width
            spacing: Theme.spaceS

            KitTextField {
                id: routeName

                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                label: "Nama rute"
            }
            AccentButton {
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                text: "Simpan"
                onClicked: routeSheet.closeWith(true)
            }
        }
    }
    VeltoSheet {
        id: kudosSheet

        property var rows: []

        parent: Overlay.overlay

        Label {
            textFormat: Text.PlainText
            visible: kudosSheet.rows.length === 0
            leftPadding: Theme.spaceXl
            bottomPadding: Theme.spaceXl
            color: VeltoColors.muted
            text: "Belum ada kudos."
        }
        Repeater {
            model: kudosSheet.rows

            MenuRow {
                required property var modelData
                required property int index

                width: kudosSheet.width
                glyph: "thumb_up"
                title: modelData.name
                subtitle: modelData.when
                last: index === kudosSheet.rows.length - 1
            }
        }
    }
    ActivityConfirm {
        id: deleteConfirm

        title: "Hapus aktivitas?"
        message: "Rute, statistik, kudos, dan komentar dihapus permanen."
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                detail.remove();
        }
    }
    // Pulling the page down loads the record and the comments again.
    PullToRefresh {
        objectName: "activityDetailPull"
        target: flick
        visible: flick.visible && pulled > 0
        onTriggered: detail.load(false)
    }
    Loader {
        id: studio

        objectName: "activityShareStudioLoader"
        anchors.fill: parent
        active: false
        z: 10
        sourceComponent: ShareStudioPage {
            detail: root.detailState
            onClosed: {
                studio.active = false;
                detail.load(false);
            }
        }
    }
}

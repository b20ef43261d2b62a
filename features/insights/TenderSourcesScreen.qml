import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps and lists as C++ types and knows neither the
// controls' focus policy nor the layouts' attached alignment; the views use them as QML does.
// qmllint disable

// The sources that feed the tender radar, their health, the ones the crawler cannot use, the
// keyword profile behind the score, and for a source manager the switches, the re-check and a
// run started at once and followed until it ends.
Rectangle {
    id: root

    signal backRequested

    color: VeltoColors.paper

    TenderSourcesState {
        id: sources

        objectName: "tenderSources"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Sumber radar"
        canGoBack: true
        onBack: root.backRequested()
    }
    Item {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true

        Flickable {
            id: body

            anchors.fill: parent
            contentHeight: column.implicitHeight + Theme.spaceXxl * 2
            boundsBehavior: Flickable.DragOverBounds

            ColumnLayout {
                id: column

                x: Theme.spaceL
                y: Theme.spaceXs
                width: body.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                SkeletonList {
                    visible: !sources.hasAnswer && Object.keys(sources.failure).length === 0
                    Layout.fillWidth: true
                    rowCount: 4
                }
                CenterErrorView {
                    visible: Object.keys(sources.failure).length > 0
                    Layout.fillWidth: true
                    failure: sources.failure
                    canRetry: true
                    onRetry: sources.load()
                }
                CardSection {
                    objectName: "runCard"
                    visible: sources.hasAnswer && sources.manage
                    Layout.fillWidth: true
                    title: "Jalankan radar"

                    Label {
                        width: parent ? parent.width : 0
                        text: "Periksa semua sumber aktif sekarang dan perbarui daftar tender. Biasanya berjalan otomatis setiap hari."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    AccentButton {
                        objectName: "startRun"
                        width: parent ? parent.width : 0
                        glyph: "radar"
                        text: sources.running ? "Radar berjalan…" : "Jalankan sekarang"
                        hasAction: !sources.running
                        busy: sources.starting
                        onClicked: sources.start()
                    }
                    ProgressBar {
                        visible: sources.running
                        indeterminate: true
                        width: parent ? parent.width : 0
                        height: 3
                    }
                    Label {
                        objectName: "lastRunLine"
                        visible: text.length > 0
                        width: parent ? parent.width : 0
                        text: sources.lastRun.line ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.text
                    }
                    Label {
                        visible: text.length > 0
                        width: parent ? parent.width : 0
                        text: sources.lastRun.summary ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    Repeater {
                        model: sources.lastRun.stats ?? []

                        StatLine {
                            width: parent ? parent.width : 0
                        }
                    }
                    ErrorNote {
                        visible: (sources.lastRun.error ?? "").length > 0
                        width: parent ? parent.width : 0
                        error: sources.lastRun.error ?? ""
                    }
                }
                SectionHeader {
                    visible: sources.hasAnswer
                    Layout.fillWidth: true
                    title: "Sumber aktif (" + sources.sources.length + ")"
                }
                SoftCard {
                    visible: sources.hasAnswer && sources.sources.length === 0
                    Layout.fillWidth: true
                    innerPadding: Theme.spaceL
                    implicitHeight: emptyNote.implicitHeight + 2 * Theme.spaceL

                    EmptyNote {
                        id: emptyNote

                        width: parent.width
                        glyph: "rss_feed"
                        title: "Belum ada sumber"
                        message: "Sumber tender dikelola admin di Velto Center."
                    }
                }
                // A counted model: a switch's change brings a new list, and cards made again for
                // it would drop the keyboard's place on the page.
                Repeater {
                    model: sources.sources.length

                    SoftCard {
                        id: sourceCard

                        required property int index
                        readonly property var modelData: sources.sources[sourceCard.index] ?? ({})

                        objectName: "source_" + sourceCard.modelData.key
                        Layout.fillWidth: true
                        innerPadding: Theme.spaceL
                        implicitHeight: sourceRow.implicitHeight + 2 * Theme.spaceL

                        RowLayout {
                            id: sourceRow

                            width: parent.width
                            spacing: Theme.spaceM

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Theme.spaceXs

                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceS

                                    Label {
                                        Layout.fillWidth: true
                                        text: sourceCard.modelData.title
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        font.pixelSize: Theme.listTitle.pixelSize
                                        font.weight: Font.DemiBold
                                        color: VeltoColors.text
                                    }
                                    Badge2 {
                                        text: sourceCard.modelData.statusLabel
                                        tone: InsightsUi.color(sourceCard.modelData.statusTone)
                                    }
                                }
                                Label {
                                    visible: text.length > 0
                                    Layout.fillWidth: true
                                    text: sourceCard.modelData.detail
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideRight
                                    maximumLineCount: 2
                                    font: Theme.bodySmall
                                    color: VeltoColors.text
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: sourceCard.modelData.checkLine
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.captionRegular.pixelSize
                                    color: VeltoColors.muted
                                }
                                Label {
                                    visible: text.length > 0
                                    Layout.fillWidth: true
                                    text: sourceCard.modelData.error
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideRight
                                    maximumLineCount: 3
                                    font.pixelSize: Theme.captionRegular.pixelSize
                                    color: VeltoColors.bad
                                }
                                Label {
                                    visible: text.length > 0
                                    Layout.fillWidth: true
                                    text: sourceCard.modelData.notes
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.captionRegular.pixelSize
                                    font.italic: true
                                    color: VeltoColors.muted
                                }
                            }
                            BusyIndicator {
                                visible: sources.manage && sourceCard.modelData.busy
                                running: visible
                                Layout.preferredWidth: Theme.spaceXl
                                Layout.preferredHeight: Theme.spaceXl
                            }
                            KitSwitch {
                                objectName: "sourceSwitch_" + sourceCard.modelData.key
                                visible: sources.manage && !sourceCard.modelData.busy
                                checked: sourceCard.modelData.enabled
                                Accessible.name: sourceCard.modelData.switchLabel
                                onToggled: {
                                    const wanted = checked;
                                    checked = Qt.binding(() => sourceCard.modelData.enabled);
                                    sources.toggle(sourceCard.modelData.key, wanted);
                                }
                            }
                            Badge2 {
                                visible: !sources.manage && !sourceCard.modelData.enabled
                                text: "Nonaktif"
                                tone: VeltoColors.muted
                            }
                        }
                    }
                }
                SectionHeader {
                    visible: sources.unavailable.length > 0
                    Layout.fillWidth: true
                    title: "Tidak tersedia (" + sources.unavailable.length + ")"
                }
                Label {
                    visible: sources.unavailable.length > 0
                    Layout.fillWidth: true
                    text: "Diblokir situs, perlu akun/login, dilarang robots.txt, atau belum pernah berhasil diambil. Radar melewatinya dan memeriksa ulang mingguan."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                Repeater {
                    model: sources.unavailable

                    SoftCard {
                        id: offCard

                        required property var modelData

                        objectName: "unavailable_" + offCard.modelData.key
                        Layout.fillWidth: true
                        opacity: 0.85
                        innerPadding: Theme.spaceL
                        implicitHeight: offRow.implicitHeight + 2 * Theme.spaceL

                        RowLayout {
                            id: offRow

                            width: parent.width
                            spacing: Theme.spaceM

                            KitIcon {
                                Layout.alignment: Qt.AlignTop
                                glyph: "block"
                                tone: VeltoColors.muted
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Theme.spaceXs

                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceS

                                    Label {
                                        Layout.fillWidth: true
                                        text: offCard.modelData.title
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font.pixelSize: Theme.listTitle.pixelSize
                                        font.weight: Font.DemiBold
                                        color: VeltoColors.text
                                    }
                                    Badge2 {
                                        text: offCard.modelData.statusLabel
                                        tone: InsightsUi.color(offCard.modelData.statusTone)
                                    }
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: offCard.modelData.reason
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideRight
                                    maximumLineCount: 3
                                    font: Theme.bodySmall
                                    color: VeltoColors.text
                                }
                                Label {
                                    visible: text.length > 0
                                    Layout.fillWidth: true
                                    text: offCard.modelData.checkLine
                                    textFormat: Text.PlainText
                                    font.pixelSize: Theme.captionRegular.pixelSize
                                    color: VeltoColors.muted
                                }
                            }
                            BusyIndicator {
                                visible: sources.manage && offCard.modelData.busy
                                running: visible
                                Layout.preferredWidth: Theme.spaceXl
                                Layout.preferredHeight: Theme.spaceXl
                            }
                            TextLinkButton {
                                visible: sources.manage && !offCard.modelData.busy
                                text: "Coba lagi"
                                onClicked: sources.check(offCard.modelData.key)
                            }
                        }
                    }
                }
                CardSection {
                    objectName: "profileCard"
                    visible: (sources.profile.chips ?? []).length > 0
                    Layout.fillWidth: true
                    title: "Profil kata kunci"

                    Label {
                        width: parent ? parent.width : 0
                        text: "Skor kecocokan dihitung dari kata kunci berikut (bobot dalam kurung)."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    Flow {
                        width: parent ? parent.width : 0
                        spacing: 6

                        Repeater {
                            model: sources.profile.chips ?? []

                            Badge2 {
                                required property string modelData

                                text: modelData
                                tone: VeltoColors.info
                            }
                        }
                    }
                    Label {
                        visible: text.length > 0
                        width: parent ? parent.width : 0
                        text: sources.profile.updated ?? ""
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.captionRegular.pixelSize
                        color: VeltoColors.muted
                    }
                }
            }
        }
        PullToRefresh {
            target: body
            onTriggered: sources.load()
        }
    }
}

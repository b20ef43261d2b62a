import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// One learning unit: facts, competencies, the material, references, and the bar with the
// previous unit, the read mark and the next unit.
Rectangle {
    id: root

    required property string unitId
    readonly property var page: reader.page
    readonly property color tone: AsmStyle.trackColor(root.page.track ?? "", VeltoColors.isDark)

    signal openRequested(string location)
    signal replaceRequested(string location)
    signal backRequested

    objectName: "asmMateriReader"
    color: VeltoColors.paper
    Component.onCompleted: {
        reader.unitId = root.unitId;
        reader.load();
    }

    MateriReaderState {
        id: reader

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: reader.title
        canGoBack: true
        onBack: root.backRequested()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        loading: !reader.loaded && reader.errorText === ""
        error: !reader.loaded && reader.errorText !== "" ? reader.errorText : null
        empty: !reader.loaded
        onRefresh: reader.load()
        loadingPlaceholder: SkeletonList {
            rowCount: 4
        }

        content: Flickable {
            id: flick

            contentWidth: width
            contentHeight: holder.implicitHeight + Theme.spaceXxxl
            clip: true
            ScrollBar.vertical: ScrollBar {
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

                    Eyebrow {
                        text: root.page.trackName ?? ""
                        tone: root.tone
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.page.title ?? ""
                        textFormat: Text.PlainText
                        font: Theme.headlineMedium
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: root.page.summary ?? ""
                        textFormat: Text.PlainText
                        font: Theme.bodyLarge
                        color: VeltoColors.muted
                        wrapMode: Text.Wrap
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        Repeater {
                            model: root.page.pills ?? []

                            delegate: Pill {
                                required property var modelData

                                objectName: "asmReaderPill"
                                text: modelData.text
                                tone: modelData.kind === "ok" ? UiKit.Ok : UiKit.Neutral
                                background: modelData.kind === "track" ? VeltoColors.tint(root.tone, 0.1) : undefined
                                foreground: modelData.kind === "track" ? root.tone : undefined
                            }
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        visible: (root.page.competencies ?? []).length > 0
                        implicitHeight: comp.implicitHeight + 2 * Theme.spaceM
                        radius: Theme.radiusNote
                        color: VeltoColors.surface
                        border.color: VeltoColors.line

                        ColumnLayout {
                            id: comp

                            x: Theme.spaceM
                            y: Theme.spaceM
                            width: parent.width - 2 * Theme.spaceM
                            spacing: Theme.spaceS

                            Label {
                                text: "KOMPETENSI YANG DIUKUR"
                                font: Theme.groupLabel
                                color: VeltoColors.muted
                                Accessible.role: Accessible.Heading
                            }
                            Repeater {
                                model: root.page.competencies ?? []

                                delegate: RowLayout {
                                    id: line

                                    required property string modelData

                                    Layout.fillWidth: true
                                    spacing: Theme.spaceS

                                    KitIcon {
                                        Layout.alignment: Qt.AlignTop
                                        glyph: "check_circle_outline"
                                        size: Theme.sizeIconTiny
                                        tone: root.tone
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: line.modelData
                                        textFormat: Text.PlainText
                                        font: Theme.bodyCompact
                                        lineHeight: 1.4
                                        color: VeltoColors.text
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                    AsmMarkdown {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.spaceS
                        visible: root.page.hasMarkdown === true
                        markdown: root.page.hasMarkdown === true ? root.page.markdown : ""
                        fontSize: 15.5
                        selectable: true
                        linkHandler: target => {
                            const location = reader.linkLocation(target);
                            if (location === "")
                                return false;
                            root.openRequested(location);
                            return true;
                        }
                    }
                    EmptyNote {
                        Layout.fillWidth: true
                        visible: root.page.hasMarkdown === false
                        glyph: "article"
                        title: "Isi materi kosong"
                        message: "Materi unit ini belum ditulis."
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        visible: (root.page.references ?? []).length > 0
                        title: "Rujukan"
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        visible: (root.page.references ?? []).length > 0

                        Column {
                            width: parent.width

                            Repeater {
                                model: root.page.references ?? []

                                delegate: MenuRow {
                                    id: ref

                                    required property var modelData
                                    required property int index

                                    width: parent.width
                                    glyph: ref.modelData.glyph
                                    tone: VeltoColors.kraftDark
                                    title: ref.modelData.title
                                    subtitle: ref.modelData.note
                                    tappable: ref.modelData.url !== ""
                                    last: ref.index === (root.page.references ?? []).length - 1
                                    trailing: ref.modelData.url !== "" ? openIcon : null
                                    onActivated: AsmMarkdownDoc.openOutside(ref.modelData.url)
                                }
                            }
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        horizontalAlignment: Text.AlignHCenter
                        text: root.page.items ?? ""
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
    Component {
        id: openIcon

        KitIcon {
            glyph: "open_in_new"
            size: Theme.sizeIconSmall
            tone: VeltoColors.faint
        }
    }
    Rectangle {
        id: bottomBar

        anchors.bottom: parent.bottom
        width: parent.width
        height: reader.loaded ? barRow.implicitHeight + 2 * Theme.spaceM : 0
        visible: reader.loaded
        color: VeltoColors.surface

        Rectangle {
            width: parent.width
            height: Theme.sizeHairline
            color: VeltoColors.line
        }
        RowLayout {
            id: barRow

            anchors.fill: parent
            anchors.margins: Theme.spaceM
            spacing: Theme.spaceS

            RoundIconButton {
                objectName: "asmUnitPrev"
                glyph: "chevron_left"
                tooltip: "Unit sebelumnya"
                enabled: (root.page.prev ?? "") !== ""
                onClicked: root.replaceRequested(root.page.prev)
            }
            KitButton {
                objectName: "asmReadButton"
                Layout.fillWidth: true
                buttonHeight: Theme.sizeTap
                glyph: reader.read ? "check_circle" : "done"
                text: reader.read ? "Sudah dibaca" : "Tandai sudah dibaca"
                fill: reader.read ? Theme.transparent : Theme.primary
                ink: reader.read ? VeltoColors.ok : Theme.textOnPrimary
                enabled: !reader.busy
                onClicked: reader.toggle()
            }
            RoundIconButton {
                objectName: "asmUnitNext"
                glyph: "chevron_right"
                tooltip: "Unit berikutnya"
                enabled: (root.page.next ?? "") !== ""
                onClicked: root.replaceRequested(root.page.next)
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The page before a test: its facts, the notice when no attempt can start, the best score, the
// rules, the integrity policy, the units, the honesty statement and the start button.
Rectangle {
    id: root

    property string blueprintId
    readonly property var card: intro.card

    signal replaceRequested(string location)
    signal backRequested

    objectName: "testIntroScreen"
    color: VeltoColors.paper
    Component.onCompleted: intro.load()

    TestIntroState {
        id: intro

        blueprintId: root.blueprintId
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onOpenAttempt: location => root.replaceRequested(location)
        onAskResume: (text, location) => {
            resume.message = text;
            resume.location = location;
            resume.open();
        }
        onShowLimit: text => {
            limit.message = text;
            limit.open();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: intro.pageTitle
        canGoBack: true
        onBack: root.backRequested()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: actions.visible ? actions.top : parent.bottom
        loading: !intro.loaded && intro.errorText === ""
        error: !intro.loaded && intro.errorText !== "" ? intro.errorText : null
        empty: !intro.loaded
        onRefresh: intro.retry()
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
                maximumWidth: Theme.sizeColumnWidth

                ColumnLayout {
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceM

                    HeroCard {
                        Layout.fillWidth: true

                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.spaceM

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Theme.spaceS

                                KitIcon {
                                    glyph: root.card.modeGlyph ?? "assignment"
                                    tone: Theme.textOnDark
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: root.card.heading ?? ""
                                    textFormat: Text.PlainText
                                    font: Theme.badgeLabel
                                    color: Theme.textOnDarkMuted
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                }
                            }
                            Label {
                                objectName: "introTitle"
                                Layout.fillWidth: true
                                text: root.card.title ?? ""
                                textFormat: Text.PlainText
                                font: Theme.headlineSmall
                                color: Theme.textOnDark
                                wrapMode: Text.Wrap
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Theme.spaceS

                                Repeater {
                                    model: root.card.facts ?? []

                                    ColumnLayout {
                                        required property var modelData

                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        spacing: 0

                                        Label {
                                            text: modelData.value
                                            textFormat: Text.PlainText
                                            font: Theme.titleLarge
                                            color: Theme.textOnDark
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            text: modelData.caption
                                            textFormat: Text.PlainText
                                            font: Theme.bodySmall
                                            color: Theme.textOnDarkMuted
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                        }
                                    }
                                }
                            }
                        }
                    }
                    AsmNotice {
                        Layout.fillWidth: true
                        visible: (root.card.notice ?? "") !== ""
                        glyph: "lock_clock"
                        tone: VeltoColors.warn
                        fill: VeltoColors.warnSoft
                        text: root.card.notice ?? ""
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        visible: root.card.best !== undefined && root.card.best.text !== undefined
                        innerPadding: Theme.spaceL

                        RowLayout {
                            width: parent.width
                            spacing: Theme.spaceM

                            KitIcon {
                                glyph: root.card.best?.passed ? "emoji_events" : "trending_up"
                                tone: root.card.best?.passed ? VeltoColors.kraft : VeltoColors.muted
                            }
                            Label {
                                Layout.fillWidth: true
                                text: root.card.best?.text ?? ""
                                textFormat: Text.PlainText
                                font: Theme.titleSmall
                                color: VeltoColors.text
                                wrapMode: Text.Wrap
                            }
                            TierChip {
                                tier: root.card.best?.tier ?? 0
                            }
                        }
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        title: "Aturan"
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        innerPadding: Theme.spaceL

                        ColumnLayout {
                            width: parent.width
                            spacing: Theme.spaceM

                            Repeater {
                                model: root.card.rules ?? []

                                RowLayout {
                                    required property string modelData
                                    required property int index

                                    Layout.fillWidth: true
                                    spacing: Theme.spaceM

                                    Rectangle {
                                        Layout.alignment: Qt.AlignTop
                                        implicitWidth: 24
                                        implicitHeight: 24
                                        radius: 12
                                        color: VeltoColors.tint(AsmStyle.modeColor(root.card.mode ?? "", VeltoColors.isDark), 0.12)

                                        Label {
                                            anchors.centerIn: parent
                                            text: index + 1
                                            textFormat: Text.PlainText
                                            font: Theme.labelMedium
                                            color: AsmStyle.modeColor(root.card.mode ?? "", VeltoColors.isDark)
                                        }
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: modelData
                                        textFormat: Text.PlainText
                                        font: Theme.bodyMedium
                                        color: VeltoColors.text
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        title: "Integritas"
                    }
                    AsmNotice {
                        readonly property color noticeTone: root.card.integrity?.tone === "bad" ? VeltoColors.bad : root.card.integrity?.tone === "warn" ? VeltoColors.warn : VeltoColors.ok

                        Layout.fillWidth: true
                        glyph: root.card.integrity?.glyph ?? ""
                        tone: noticeTone
                        fill: VeltoColors.tint(noticeTone, 0.09)
                        text: root.card.integrity?.text ?? ""
                    }
                    SectionHeader {
                        Layout.fillWidth: true
                        visible: (root.card.units ?? []).length > 0
                        title: "Cakupan unit"
                    }
                    SoftCard {
                        Layout.fillWidth: true
                        visible: (root.card.units ?? []).length > 0

                        Column {
                            width: parent.width

                            Repeater {
                                model: root.card.units ?? []

                                Item {
                                    required property var modelData
                                    required property int index

                                    width: parent.width
                                    height: unitRow.implicitHeight + 2 * Theme.spaceM

                                    RowLayout {
                                        id: unitRow

                                        anchors.verticalCenter: parent.verticalCenter
                                        x: Theme.spaceL
                                        width: parent.width - 2 * Theme.spaceL

                                        Label {
                                            Layout.fillWidth: true
                                            text: modelData.title
                                            textFormat: Text.PlainText
                                            font: Theme.bodyMedium
                                            color: VeltoColors.text
                                            wrapMode: Text.Wrap
                                        }
                                        Label {
                                            text: modelData.count
                                            textFormat: Text.PlainText
                                            font: Theme.bodySmall
                                            color: VeltoColors.muted
                                        }
                                    }
                                    Rectangle {
                                        anchors.bottom: parent.bottom
                                        width: parent.width
                                        height: 1
                                        visible: index < (root.card.units ?? []).length - 1
                                        color: VeltoColors.lineSoft
                                    }
                                }
                            }
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: (root.card.unitMinLine ?? "") !== ""
                        text: root.card.unitMinLine ?? ""
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                        wrapMode: Text.Wrap
                    }
                    KitCheckRow {
                        objectName: "introHonesty"
                        Layout.fillWidth: true
                        visible: root.card.practice === false
                        text: "Saya mengerjakan sendiri, tanpa bantuan orang lain, dan memahami aturan di atas."
                        checked: intro.agreed
                        onToggled: intro.agreed = checked
                    }
                }
            }
        }
    }
    BottomActionBar {
        id: actions

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: intro.loaded

        AccentButton {
            objectName: "introStart"
            width: parent.width
            text: intro.buttonLabel
            glyph: intro.buttonGlyph
            hasAction: intro.canStart
            onClicked: intro.start()
        }
    }
    AsmDialog {
        id: resume

        property string location

        title: "Masih ada tes berjalan"
        quietLabel: resume.location !== "" ? "Nanti" : ""
        filledLabel: resume.location !== "" ? "Lanjutkan tes" : "Nanti"
        onAnswered: confirmed => {
            intro.dialogClosed();
            if (confirmed && resume.location !== "")
                root.replaceRequested(resume.location);
        }
    }
    AsmDialog {
        id: limit

        title: "Kesempatan habis"
        filledLabel: "Mengerti"
        onAnswered: intro.dialogClosed()
    }
}

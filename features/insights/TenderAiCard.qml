pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps as C++ types; the view uses them as QML does.
// qmllint disable

// The AI go/no-go analysis: the recommendation with its summary, reasons and risks, the
// qualification documents against the library and similar past work; the button asks anew.
CardSection {
    id: root

    required property TenderDetailState detail
    readonly property var card: root.detail.analysis
    readonly property bool present: root.card.present === true
    readonly property bool shown: root.present && !root.detail.analysing
    readonly property color raspberry: InsightsUi.color("rose")

    title: "Analisis AI (go/no-go)"

    component SubHead: Label {
        width: parent ? parent.width : 0
        topPadding: Theme.spaceM
        textFormat: Text.PlainText
        font: Theme.labelSmall
        color: VeltoColors.muted
        Accessible.role: Accessible.Heading
    }
    component Bullet: RowLayout {
        id: bullet

        required property string modelData
        property string glyph
        property color tone

        width: parent ? parent.width : 0
        spacing: Theme.spaceS

        KitIcon {
            Layout.alignment: Qt.AlignTop
            glyph: bullet.glyph
            size: 16
            tone: bullet.tone
        }
        Label {
            Layout.fillWidth: true
            text: bullet.modelData
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.sans(13.5, Font.Normal, 0)
            color: VeltoColors.text
        }
    }

    Label {
        visible: !root.present && !root.detail.analysing
        width: parent ? parent.width : 0
        text: "Velto AI menilai kecocokan paket dengan pengalaman VELTO, memeriksa dokumen kualifikasi yang dibutuhkan, dan memberi rekomendasi ikut atau tidak."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
    RowLayout {
        visible: root.detail.analysing
        width: parent ? parent.width : 0
        spacing: Theme.spaceS

        ArcSpinner {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            running: root.detail.analysing
            tone: VeltoColors.info
            backdrop: VeltoColors.surface
        }
        Label {
            Layout.fillWidth: true
            text: "Velto AI sedang menganalisis dokumen pengadaan & pustaka… biasanya 30–90 detik."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
    ErrorNote {
        visible: root.detail.analysisError.length > 0
        width: parent ? parent.width : 0
        error: root.detail.analysisError
        canRetry: true
        onRetry: root.detail.analyze()
    }
    Rectangle {
        visible: root.shown
        width: parent ? parent.width : 0
        implicitHeight: box.implicitHeight + 2 * Theme.spaceM
        radius: 14
        color: VeltoColors.tint(InsightsUi.color(root.card.tone ?? "warn"), 0.1)
        border.width: 1
        border.color: Theme.fade(InsightsUi.color(root.card.tone ?? "warn"), 0.4)

        ColumnLayout {
            id: box

            x: Theme.spaceM
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceM
            spacing: Theme.spaceXs

            RowLayout {
                spacing: Theme.spaceS

                KitIcon {
                    glyph: root.card.icon ?? "balance"
                    size: 20
                    tone: InsightsUi.color(root.card.tone ?? "warn")
                }
                Label {
                    objectName: "recommendation"
                    text: root.card.label ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.titleMediumBold.pixelSize
                    font.weight: Font.ExtraBold
                    color: InsightsUi.color(root.card.tone ?? "warn")
                }
            }
            Label {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.card.summary ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.text
            }
        }
    }
    SubHead {
        visible: root.shown && (root.card.reasons ?? []).length > 0
        text: "ALASAN"
        Accessible.name: "Alasan"
    }
    Repeater {
        model: root.shown ? root.card.reasons : []

        Bullet {
            glyph: "check"
            tone: VeltoColors.ok
        }
    }
    SubHead {
        visible: root.shown && (root.card.risks ?? []).length > 0
        text: "RISIKO"
        Accessible.name: "Risiko"
    }
    Repeater {
        model: root.shown ? root.card.risks : []

        Bullet {
            glyph: "warning"
            tone: VeltoColors.warn
        }
    }
    SubHead {
        visible: root.shown && (root.card.docs ?? []).length > 0
        text: "DOKUMEN KUALIFIKASI"
        Accessible.name: "Dokumen kualifikasi"
    }
    Repeater {
        model: root.shown ? root.card.docs : []

        RowLayout {
            id: doc

            required property var modelData

            width: parent ? parent.width : 0
            spacing: Theme.spaceS

            KitIcon {
                Layout.alignment: Qt.AlignTop
                glyph: doc.modelData.icon
                size: 20
                tone: InsightsUi.color(doc.modelData.tone)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: doc.modelData.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySmall.pixelSize
                    font.weight: Font.DemiBold
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: doc.modelData.line
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.muted
                }
            }
        }
    }
    SubHead {
        visible: root.shown && (root.card.experience ?? []).length > 0
        text: "PENGALAMAN SERUPA"
        Accessible.name: "Pengalaman serupa"
    }
    Repeater {
        model: root.shown ? root.card.experience : []

        RowLayout {
            id: work

            required property var modelData

            width: parent ? parent.width : 0
            spacing: Theme.spaceS

            KitIcon {
                Layout.alignment: Qt.AlignTop
                glyph: "history"
                size: 18
                tone: VeltoColors.info
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: work.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySmall.pixelSize
                    font.weight: Font.DemiBold
                    color: VeltoColors.text
                }
                Label {
                    visible: text.length > 0
                    Layout.fillWidth: true
                    text: work.modelData.line
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.muted
                }
            }
        }
    }
    Label {
        visible: root.shown
        width: parent ? parent.width : 0
        topPadding: Theme.spaceS
        text: root.card.footer ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.caption
        color: VeltoColors.muted
    }
    Item {
        width: parent ? parent.width : 0
        implicitHeight: analyzeButton.implicitHeight + Theme.spaceM

        KitButton {
            id: analyzeButton

            objectName: "analyzeTender"
            y: Theme.spaceM
            text: root.present ? "Analisis ulang" : "Analisis AI (go/no-go)"
            glyph: root.detail.analysing ? "" : "auto_awesome"
            busy: root.detail.analysing
            enabled: !root.detail.analysing
            fill: root.raspberry
            ink: Theme.textOnPrimary
            onClicked: root.detail.analyze()
        }
    }
}

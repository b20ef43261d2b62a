import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps as C++ types; the view uses them as QML does.
// qmllint disable

// The report of the latest scan: its figures, the effect on the register, the counts by kind,
// category and document type, sample findings and the next step.
ColumnLayout {
    id: root

    required property var report
    property bool busy: false

    signal importAsked
    signal reviewAsked

    spacing: Theme.spaceM

    CardSection {
        Layout.fillWidth: true
        title: root.report.title ?? ""

        Badge2 {
            text: root.report.badge ?? ""
            tone: InsightsUi.color(root.report.badgeTone ?? "ink3")
        }
        Label {
            width: parent ? parent.width : 0
            text: root.report.line ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.captionRegular
            color: VeltoColors.muted
        }
        Label {
            visible: (root.report.error ?? "").length > 0
            width: parent ? parent.width : 0
            text: root.report.error ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.errorText
            color: VeltoColors.bad
        }
        Repeater {
            model: root.report.stats ?? []

            StatLine {
                width: parent ? parent.width : 0
            }
        }
    }
    CardSection {
        visible: root.report.hasCenter === true
        Layout.fillWidth: true
        title: root.report.centerTitle ?? ""

        Repeater {
            model: root.report.center ?? []

            StatLine {
                width: parent ? parent.width : 0
            }
        }
    }
    Repeater {
        model: root.report.bars ?? []

        CardSection {
            required property var modelData

            Layout.fillWidth: true
            title: modelData.title

            HBarList {
                width: parent ? parent.width : 0
                items: modelData.rows
                color: InsightsUi.color(modelData.tone)
            }
        }
    }
    CardSection {
        visible: (root.report.samples ?? []).length > 0
        Layout.fillWidth: true
        title: "Contoh temuan"

        Repeater {
            model: root.report.samples ?? []

            RowCard {
                required property var modelData

                width: parent ? parent.width : 0
                icon: modelData.icon
                title: modelData.title
                subtitle: modelData.subtitle
            }
        }
    }
    KitButton {
        objectName: "importScan"
        visible: root.report.action === "import"
        text: "Impor ke daftar tinjauan"
        glyph: "checklist"
        busy: root.busy
        enabled: !root.busy
        fill: VeltoColors.accentCenter
        ink: Theme.textOnPrimary
        onClicked: root.importAsked()
    }
    KitButton {
        objectName: "openReview"
        visible: root.report.action === "review"
        text: "Buka daftar tinjauan"
        glyph: "fact_check"
        onClicked: root.reviewAsked()
    }
}

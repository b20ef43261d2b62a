import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The two sheets of the leaderboard: one person's score by source, and how points are earned.
Item {
    id: root

    required property var state

    function showBreakdown(index: int) {
        breakdown.sheet = root.state.breakdown(index);
        breakdown.open();
    }
    function showRules() {
        rules.open();
    }

    component ScoreRow: RowLayout {
        id: scoreRow

        property string glyph
        property string label
        property string points

        spacing: Theme.spaceM

        KitIcon {
            visible: scoreRow.glyph.length > 0
            glyph: scoreRow.glyph
            tone: VeltoColors.ok
            Accessible.ignored: true
        }
        Label {
            Layout.fillWidth: true
            text: scoreRow.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: VeltoColors.text
        }
        Label {
            text: scoreRow.points
            textFormat: Text.PlainText
            font: Theme.titleMediumBold
            color: VeltoColors.ok
        }
    }

    VeltoSheet {
        id: breakdown

        property var sheet: ({})

        objectName: "lbBreakdown"

        ColumnLayout {
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            spacing: Theme.spaceM

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                PersonAvatar {
                    person: breakdown.sheet.entry?.person ?? ({})
                    size: 48
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        text: breakdown.sheet.name ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.titleMediumBold
                        color: VeltoColors.text
                    }
                    Label {
                        objectName: "lbBreakdownHeader"
                        text: breakdown.sheet.header ?? ""
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium
                        color: VeltoColors.muted
                    }
                }
            }
            Label {
                visible: (breakdown.sheet.rows ?? []).length === 0
                text: "Rincian belum tersedia."
                font: Theme.bodyMedium
                color: VeltoColors.muted
            }
            // A positioner, not the layout: these items are made anew whenever the data reloads,
            // and a Qt 6.4 layout moved while its Repeater replaces its items reads an item already
            // being destroyed (a crash).
            Column {
                id: breakdownRowsBox

                Layout.fillWidth: true
                visible: breakdownRows.count > 0
                spacing: Theme.spaceM

                Repeater {
                    id: breakdownRows

                    model: breakdown.sheet.rows ?? []

                    ScoreRow {
                        required property var modelData

                        width: breakdownRowsBox.width
                        label: modelData.label
                        points: modelData.points
                    }
                }
            }
            Item {
                implicitWidth: 1
                implicitHeight: Theme.spaceL
            }
        }
    }
    VeltoSheet {
        id: rules

        objectName: "lbRules"
        title: "Cara dapat poin"

        ColumnLayout {
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            spacing: Theme.spaceM

            Label {
                Layout.fillWidth: true
                text: "Poin dihitung ulang tiap minggu (Senin–Minggu). Hanya hal baik yang dihitung."
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
                color: VeltoColors.muted
            }
            Label {
                visible: root.state.rules.length === 0
                text: "Aturan poin belum tersedia."
                font: Theme.bodyMedium
                color: VeltoColors.muted
            }
            // A positioner, not the layout, for the same reason: made anew on every reload.
            Column {
                id: ruleRowsBox

                Layout.fillWidth: true
                visible: ruleRows.count > 0
                spacing: Theme.spaceM

                Repeater {
                    id: ruleRows

                    model: root.state.rules

                    ScoreRow {
                        required property var modelData

                        width: ruleRowsBox.width
                        glyph: "add_circle"
                        label: modelData.label
                        points: modelData.points
                    }
                }
            }
            Item {
                implicitWidth: 1
                implicitHeight: Theme.spaceL
            }
        }
    }
}

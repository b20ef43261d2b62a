pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The head of the tax register: period chips, the summary with one card per type, the overdue
// banner, the search, the type chips and the status chips.
Column {
    id: root

    required property TaxesScreenState taxes

    signal choose(string key, string title)

    function tapChip(key: string) {
        const titles = {
            "month": "Masa pajak (bulan)",
            "year": "Tahun pajak",
            "pay": "Status setor",
            "rep": "Status lapor"
        };
        if (titles[key] !== undefined)
            root.choose(key, titles[key]);
        else
            root.taxes.chip(key);
    }

    spacing: Theme.spaceM

    TaxChipRow {
        width: parent.width
        chips: root.taxes.periodChips
        onTapped: key => root.tapChip(key)
    }
    Skeleton {
        visible: !root.taxes.hasSummary
        width: parent.width
        height: 150
        cornerRadius: Theme.radiusSheet
    }
    HeroCard {
        visible: root.taxes.hasSummary
        width: parent.width

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceXs

            Label {
                Layout.fillWidth: true
                text: root.taxes.summary.heading ?? "" // qmllint disable
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.eyebrow
                color: VeltoColors.kraft
            }
            Label {
                objectName: "taxTotal"
                text: root.taxes.summary.total ?? "" // qmllint disable
                textFormat: Text.PlainText
                font: Theme.sans(28, Font.ExtraBold, -1)
                color: Theme.textOnDark
            }
            Label {
                text: root.taxes.summary.records ?? "" // qmllint disable
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: Theme.textOnDark
                opacity: 0.7
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS
                spacing: Theme.spaceL

                Repeater {
                    model: [["Belum setor", "unpaid"], ["Belum lapor", "unreported"]]

                    // A button, so that Tab reaches it and Space or Enter filters as a tap does.
                    delegate: T.AbstractButton {
                        id: figure

                        required property var modelData
                        readonly property bool open: root.taxes.summary[figure.modelData[1] + "Open"] === true

                        objectName: "taxFigure_" + figure.modelData[1]
                        // The template takes no size of its own from what it holds.
                        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
                        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
                        Layout.fillWidth: true
                        padding: 0
                        Accessible.role: Accessible.Button
                        Accessible.name: figure.modelData[0]
                        Keys.onReturnPressed: figure.clicked()
                        Keys.onEnterPressed: figure.clicked()
                        onClicked: root.taxes.figure(figure.modelData[1])

                        contentItem: Column {
                            Label {
                                text: figure.modelData[0]
                                textFormat: Text.PlainText
                                font: Theme.captionRegular
                                color: Theme.textOnDark
                                opacity: 0.72
                            }
                            Label {
                                text: root.taxes.summary[figure.modelData[1]] ?? ""
                                textFormat: Text.PlainText
                                font: Theme.titleMediumBold
                                // Soft tones: the figures stand on the hero's dark ground.
                                color: figure.open ? Theme.lateOnDark : Theme.successOnDark
                            }
                        }
                    }
                }
            }
        }
    }
    Flickable {
        visible: root.taxes.hasSummary
        width: parent.width
        height: typeRow.implicitHeight
        contentWidth: typeRow.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        clip: true

        Row {
            id: typeRow

            spacing: Theme.spaceSM

            Repeater {
                model: root.taxes.summary.cards ?? [] // qmllint disable

                delegate: TypeSummaryCard {
                    required property var modelData

                    card: modelData
                    onTapped: root.taxes.toggleType(modelData.code)
                }
            }
        }
    }
    // A button, so that Tab reaches it and Space or Enter flips the filter as a tap does.
    T.AbstractButton {
        id: overdueBanner

        objectName: "overdueBanner"
        // The template takes no size of its own from what it holds.
        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
        visible: root.taxes.showOverdue
        width: parent.width
        padding: Theme.spaceM
        Accessible.role: Accessible.Button
        Accessible.name: root.taxes.overdueTitle
        Keys.onReturnPressed: overdueBanner.clicked()
        Keys.onEnterPressed: overdueBanner.clicked()
        onClicked: root.taxes.chip("overdue")

        background: Rectangle {
            radius: Theme.radiusCard
            color: root.taxes.overdueOnly ? VeltoColors.bad : VeltoColors.badSoft
        }
        contentItem: RowLayout {
            spacing: Theme.spaceM

            KitIcon {
                glyph: "alarm"
                tone: root.taxes.overdueOnly ? Theme.textOnAccent : VeltoColors.bad
            }
            Column {
                Layout.fillWidth: true

                Label {
                    width: parent.width
                    text: root.taxes.overdueTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Theme.listTitle
                    color: root.taxes.overdueOnly ? Theme.textOnAccent : VeltoColors.bad
                }
                Label {
                    width: parent.width
                    text: root.taxes.overdueLine
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Theme.captionRegular
                    color: root.taxes.overdueOnly ? Theme.textOnAccent : VeltoColors.text
                }
            }
            KitIcon {
                glyph: root.taxes.overdueOnly ? "close" : "chevron_right"
                tone: root.taxes.overdueOnly ? Theme.textOnAccent : VeltoColors.bad
            }
        }
    }
    SearchBox {
        width: parent.width
        hint: "Cari lawan transaksi, NPWP, nomor dokumen"
        onChanged: query => root.taxes.setSearch(query)
    }
    FilterChips {
        width: parent.width
        allLabel: "Semua jenis"
        options: root.taxes.typeOptions
        value: root.taxes.typeFilter
        onSelected: value => root.taxes.setType(value)
    }
    TaxChipRow {
        width: parent.width
        chips: root.taxes.statusChips
        onTapped: key => root.tapChip(key)
    }
}

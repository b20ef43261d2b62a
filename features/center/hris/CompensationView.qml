import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The delegates are components that repeaters create; a bound component cannot be created by
// them, so they reach the tab's state by id.
// qmllint disable unqualified

// The compensation tab: the current net salary, the salary history and the bonuses with their
// approval; each half only with its right.
Item {
    id: root

    property string employeeId

    signal formRequested(FormPageState form)
    signal toast(string message, bool bad)

    CompensationState {
        id: comp

        objectName: "compensationState"
        employeeId: root.employeeId
        onFormRequested: form => root.formRequested(form)
        onToast: (message, bad) => root.toast(message, bad)
    }
    SkeletonList {
        visible: comp.loading
        anchors.fill: parent
    }
    Flickable {
        id: scroller

        objectName: "compensation"
        visible: !comp.loading
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * Theme.spaceL
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (scroller.contentY < -Theme.spaceXl)
                comp.reload();
        }

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceL
            width: scroller.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            HeroCard {
                visible: comp.showSalaries
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceXs

                    Label {
                        text: "GAJI BERSIH SAAT INI"
                        textFormat: Text.PlainText
                        font: Theme.eyebrow
                        color: VeltoColors.kraft
                    }
                    Label {
                        objectName: "currentNet"
                        text: comp.current.net ?? "—" // qmllint disable
                        textFormat: Text.PlainText
                        font: Theme.sans(30, Font.ExtraBold, -1)
                        color: Theme.textOnDark
                    }
                    Label {
                        visible: text.length > 0
                        Layout.fillWidth: true
                        text: comp.current.line ?? "" // qmllint disable
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.captionRegular
                        color: Theme.textOnDark
                        opacity: 0.7
                    }
                }
            }
            SectionHeader {
                visible: comp.showSalaries
                Layout.fillWidth: true
                title: "Riwayat gaji"
                actionLabel: comp.canAddSalary ? "+ Tambah" : ""
                onAction: comp.addSalary()
            }
            EmptyNote {
                visible: comp.showSalaries && comp.salaries.length === 0
                Layout.fillWidth: true
                glyph: "payments"
                title: "Belum ada data gaji"
                message: "Riwayat gaji karyawan tampil di sini."
            }
            Repeater {
                model: comp.showSalaries ? comp.salaries : []

                delegate: CardSection {
                    id: salary

                    required property var modelData

                    Layout.fillWidth: true
                    title: salary.modelData.title

                    Repeater {
                        model: salary.modelData.lines

                        delegate: InfoRow {
                            required property var modelData

                            width: parent.width
                            label: modelData.label
                            value: modelData.value
                        }
                    }
                    Rectangle {
                        width: parent.width
                        implicitHeight: 1
                        color: VeltoColors.line
                    }
                    InfoRow {
                        width: parent.width
                        label: "Bersih"
                        value: salary.modelData.net
                    }
                }
            }
            SectionHeader {
                visible: comp.showBonuses
                Layout.fillWidth: true
                title: "Bonus"
                actionLabel: comp.canAddBonus ? "+ Tambah" : ""
                onAction: comp.addBonus()
            }
            EmptyNote {
                visible: comp.showBonuses && comp.bonuses.length === 0
                Layout.fillWidth: true
                glyph: "redeem"
                title: "Belum ada bonus"
                message: "Bonus yang diajukan tampil di sini."
            }
            Repeater {
                model: comp.showBonuses ? comp.bonuses : []

                delegate: RowCard {
                    required property var modelData
                    required property int index

                    objectName: "bonus_" + index
                    Layout.fillWidth: true
                    icon: "redeem"
                    color: modelData.tone
                    title: modelData.title
                    subtitle: modelData.subtitle
                    meta: modelData.meta
                    badge: CenterUi.statusLabel(modelData.status)
                    badgeColor: CenterUi.statusColor(modelData.status)
                    tappable: true
                    onTapped: {
                        bonusSheet.bonusId = modelData.id; // qmllint disable
                        bonusSheet.reason = comp.bonusReason(index);
                        bonusSheet.title = comp.bonusTitle(index);
                        bonusSheet.rows = comp.bonusActions(index);
                        bonusSheet.open();
                    }
                }
            }
        }
    }
    ActionSheet {
        id: bonusSheet

        // The bonus the sheet was opened for, by id: the list may reload while it stands.
        property string bonusId: ""
        property string reason: ""

        objectName: "bonusSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value === "delete") {
                confirm.message = bonusSheet.reason;
                confirm.open();
            } else if (value !== undefined && value !== null)
                comp.bonusAction(bonusSheet.bonusId, value);
        }
    }
    ConfirmDialog {
        id: confirm

        parent: Overlay.overlay
        title: "Hapus bonus?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                comp.bonusAction(bonusSheet.bonusId, "delete");
        }
    }
}

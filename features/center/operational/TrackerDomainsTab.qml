import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// "Domain": the observed domains, tapped to select and classified together, or the rules that
// classify them, each opening its form; the floating button adds a rule or classifies the
// selection.
Item {
    id: root

    readonly property TrackerDomainsState domains: domainsState

    signal toastShown(string message, bool bad)
    signal formOpened(FormPageState form)
    signal deleteAsked(string id, string pattern)
    signal bulkAsked

    TrackerDomainsState {
        id: domainsState

        objectName: "trackerDomainsState"
        onToast: (message, bad) => root.toastShown(message, bad)
        onFormRequested: form => root.formOpened(form)
    }
    TrackerPage {
        anchors.fill: parent
        tab: domainsState
        footerRoom: Theme.spaceXxxxl * 2

        FilterChips {
            objectName: "domainFilterChips"
            Layout.fillWidth: true
            showAll: false
            options: domainsState.filterOptions
            value: domainsState.filter
            onSelected: value => domainsState.setFilter(value)
        }
        EmptyNote {
            visible: domainsState.rows.length === 0
            Layout.fillWidth: true
            glyph: CenterUi.glyph("public")
            title: domainsState.emptyTitle
            message: domainsState.emptyMessage
        }
        Label {
            visible: domainsState.filter === "observed" && domainsState.rows.length > 0
            Layout.fillWidth: true
            text: "Ketuk domain untuk memilih, lalu klasifikasikan sekaligus."
            textFormat: Text.PlainText
            font: Theme.captionRegular
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
        Repeater {
            model: domainsState.filter === "rules" ? domainsState.rows : []

            delegate: RowCard {
                id: ruleRow

                required property var modelData

                objectName: "rule_" + ruleRow.modelData.title
                Layout.fillWidth: true
                tappable: true
                icon: ruleRow.modelData.productive ? "check_circle" : "remove_circle"
                color: ruleRow.modelData.productive ? VeltoColors.ok : VeltoColors.bad
                title: ruleRow.modelData.title
                subtitle: ruleRow.modelData.subtitle
                endRoom: ruleDelete.width + Theme.spaceS
                onTapped: domainsState.ruleForm(ruleRow.modelData.id) // qmllint disable unqualified

                IconToolButton {
                    id: ruleDelete

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "delete"
                    tooltip: "Hapus aturan"
                    onClicked: root.deleteAsked(ruleRow.modelData.id, ruleRow.modelData.title) // qmllint disable unqualified
                }
            }
        }
        Repeater {
            model: domainsState.filter === "observed" ? domainsState.rows : []

            delegate: RowCard {
                id: observedRow

                required property var modelData

                objectName: "observed_" + observedRow.modelData.domain
                Layout.fillWidth: true
                tappable: true
                highlighted: observedRow.modelData.selected
                icon: observedRow.modelData.productive ? "check_circle" : "help"
                color: observedRow.modelData.productive ? VeltoColors.ok : VeltoColors.warn
                title: observedRow.modelData.domain
                subtitle: observedRow.modelData.subtitle
                meta: observedRow.modelData.meta
                onTapped: domainsState.toggle(observedRow.modelData.domain) // qmllint disable unqualified
            }
        }
    }
    KitButton {
        objectName: "domainsFab"
        visible: domainsState.fab.length > 0 && domainsState.phase === "ready"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        text: domainsState.fabLabel
        glyph: domainsState.fab === "rule" ? "add" : "label"
        fill: Theme.accent
        ink: Theme.textOnAccent
        onClicked: {
            if (domainsState.fab === "rule")
                domainsState.ruleForm("");
            else
                root.bulkAsked();
        }
    }
}

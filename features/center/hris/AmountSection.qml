pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// A card of amount lines with its total row under a divider when the record has one.
CardSection {
    id: root

    // {title, rows: [{label, value}], total: {label, value} or empty}
    property var section: ({})

    title: root.section.title ?? ""

    Repeater {
        model: root.section.rows ?? []

        delegate: InfoRow {
            required property var modelData

            width: parent.width
            label: modelData.label
            value: modelData.value
        }
    }
    Rectangle {
        visible: root.section.total !== undefined && root.section.total.label !== undefined
        width: parent.width
        height: 1
        color: VeltoColors.lineSoft
    }
    InfoRow {
        visible: root.section.total !== undefined && root.section.total.label !== undefined
        width: parent.width
        label: root.section.total ? (root.section.total.label ?? "") : ""
        value: root.section.total ? (root.section.total.value ?? "") : ""
    }
}

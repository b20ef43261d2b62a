import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The fill screen's view of a form that takes no answer: closed, or already answered.
EmptyState {
    id: root

    required property FormFillState fill

    objectName: "fillEndState"
    glyph: root.fill.body === "closed" ? "lock_clock" : "task_alt"
    tone: root.fill.body === "closed" ? VeltoColors.ink3 : VeltoColors.ok
    title: root.fill.endView.title ?? ""
    message: root.fill.endView.message ?? ""
}

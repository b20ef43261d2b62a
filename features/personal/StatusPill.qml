import QtQuick
import Velto.Core
import Velto.Widgets

// A status chip from a {text, tone} map: the tones of the kit's pill, and "empty" on the raised
// surface with the secondary ink.
Pill {
    id: root

    property var chip: ({})

    text: root.chip.text ?? ""
    tone: root.chip.tone === "ok" ? UiKit.Ok : root.chip.tone === "warn" ? UiKit.Warn : root.chip.tone === "bad" ? UiKit.Bad : root.chip.tone === "info" ? UiKit.Info : UiKit.Neutral
    background: root.chip.tone === "empty" ? VeltoColors.surface : undefined
    foreground: root.chip.tone === "empty" ? VeltoColors.muted : undefined
}

pragma Singleton
import QtQuick

// The lock screen's fixed sizes, colours and glyphs, in one place.
QtObject {
    readonly property color text: "#F5F3EF"
    readonly property color warning: "#F3A08C"
    readonly property color action: "#FF451A"
    readonly property color coverBackground: "#141414"

    readonly property real iconSize: 40
    readonly property real compactIconSize: 30
    readonly property real titleSize: 21
    readonly property real messageSize: 13
    readonly property real messageSlot: 40
    readonly property real messageTop: 10
    readonly property real dotSize: 14
    readonly property real dotSpacing: 14
    readonly property real widePadding: 16
    readonly property real keypadGap: 16
    readonly property real tallSidePadding: 24
    readonly property real tallTopPadding: 12
    readonly property real keypadBottom: 16
    readonly property real viewPadding: 24
    readonly property real deviceGap: 28
    readonly property real buttonHeight: 50
    readonly property real buttonRadius: 14
    readonly property real buttonPadding: 22
    readonly property real buttonTextSize: 15

    readonly property string lockGlyph: "\u{1F512}"
    readonly property string lockResetGlyph: "\u21BB"
    readonly property string fingerprintGlyph: "\u{1F446}"
    readonly property string backspaceGlyph: "\u232B"
    readonly property string settingsGlyph: "\u2699"
    readonly property string logoutGlyph: "\u21E5"
}

pragma Singleton
import QtQuick

// The lock screen's sizes, its fixed dark colours and its icons, from the theme.
QtObject {
    readonly property color text: Theme.lightInk
    readonly property color warning: Theme.warningOnDark
    readonly property color action: Theme.accent
    readonly property color coverBackground: Theme.nearBlack
    readonly property color outline: Theme.darkHairline
    // Above every popup of the program (sheets, dialogs, menus, toasts).
    readonly property real layerZ: 1000000
    readonly property real contentWidth: Theme.sizeDialogWidth

    readonly property real iconSize: 40
    readonly property real compactIconSize: 30
    readonly property real messageSlot: 40
    readonly property real messageTop: Theme.spaceSM
    readonly property real dotSize: 14
    readonly property real dotSpacing: Theme.spaceML
    readonly property real widePadding: Theme.spaceL
    readonly property real keypadGap: Theme.spaceL
    readonly property real tallSidePadding: Theme.spaceXxl
    readonly property real tallTopPadding: Theme.spaceM
    readonly property real keypadBottom: Theme.spaceL
    readonly property real viewPadding: Theme.spaceXxl
    readonly property real deviceGap: Theme.spaceXxlXxxl
    readonly property real buttonHeight: 50
    readonly property real buttonRadius: Theme.radiusControl
    readonly property real buttonPadding: Theme.spaceXlXxl

    readonly property string lockGlyph: Theme.iconLock
    readonly property string lockResetGlyph: Theme.iconLockReset
    readonly property string fingerprintGlyph: Theme.iconFingerprint
    readonly property string backspaceGlyph: Theme.iconBackspace
    readonly property string settingsGlyph: Theme.iconSettings
    readonly property string logoutGlyph: Theme.iconLogout
}

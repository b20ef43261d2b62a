pragma Singleton
import QtQuick
import Velto.Core
import Velto.Widgets

// Home's and the catalogue's sizes, fixed colours and type, from the theme where it has them.
QtObject {
    readonly property real glyphSize: 52
    readonly property real glyphGap: 7
    readonly property real tileRadius: Theme.radiusCard
    readonly property real allTileRadius: 15.6
    readonly property real allTileGlyph: 25
    readonly property real badgeOffset: 6
    readonly property real betaOffsetX: 8
    readonly property real gridWideAt: 560
    readonly property real labelSize: 11.5
    readonly property real labelMinimum: 7
    readonly property font tileLabel: Theme.sans(11.5, Font.DemiBold, 0)
    readonly property font betaLabel: Theme.sans(8.5, Font.ExtraBold, 0.4)
    readonly property color betaFill: VeltoColors.info
    readonly property real placeholderBar: 44
    readonly property real placeholderBarHeight: 10
    readonly property real avatarSize: 44
    readonly property real bellSize: 48
    readonly property real bellGlyph: 23
    readonly property real bellBadgeMin: 18
    readonly property color bellBadgeFill: Theme.accent
    readonly property color bellBadgeText: Theme.textOnAccent
    readonly property font bellBadgeFont: Theme.fixedSans(10, Font.ExtraBold, 0)
    readonly property real heroButtonHeight: 50
    readonly property color heroAccent: Theme.accent
    readonly property color heroAccentText: Theme.textOnAccent
    readonly property real narrowWidth: 360
    readonly property real countdownGlyph: 15
    readonly property color onColour: Theme.lightInk
    readonly property real chatAvatar: 32
    readonly property color quoteFill: Theme.quoteFill
    readonly property real fabHeight: 56
    readonly property real searchHintAt: 560
    readonly property real searchPillHeight: 50
    readonly property real contentMax: 960
    readonly property color chipSelectedFill: VeltoColors.text
    readonly property color chipSelectedInk: VeltoColors.surface
    readonly property color chipAllGlyph: VeltoColors.ink
    readonly property real webGlyph: 40
    readonly property real loadingBarWidth: 220
    readonly property real loadingBarHeight: 20
    readonly property real tipSquare: 36
    readonly property real skeletonTitle: 26
    readonly property real skeletonTitleWidth: 180
    readonly property real skeletonLine: 14
    readonly property real skeletonLineWidth: 240
}

pragma Singleton

import QtQuick
import Velto.Core

// The program's look as tokens: colours, type, spacing, radii, sizes, shadows, motion and icon
// names, all derived from the palette and theme in force (VeltoColors, VeltoTheme, Motion). Views
// read these and write no colour, font size or spacing of their own, so dark mode, the theme and
// reduced motion reach every screen.
QtObject {
    id: theme

    readonly property bool dark: VeltoColors.isDark

    // Colours beyond the palette's own (VeltoColors): the derived primary pair, brand colours and
    // the colours of the always-dark surfaces (login screen, lock screen, toasts).
    readonly property color primary: VeltoTheme.scheme.primary
    readonly property color textOnPrimary: VeltoTheme.scheme.onPrimary
    readonly property color accent: VeltoTheme.brandOrange
    // Selected text in a field: the accent as a tint under the text, which keeps its own colour.
    readonly property color textSelection: theme.fade(VeltoTheme.brandOrange, 0.28)
    readonly property color textOnAccent: VeltoTheme.nearBlack
    readonly property color nearBlack: VeltoTheme.nearBlack
    readonly property color lightInk: VeltoTheme.lightInk
    readonly property color deepInk: VeltoTheme.deepInk
    // Text and hairlines on the always-dark surfaces.
    readonly property color textOnDark: VeltoTheme.lightInk
    readonly property color textOnDarkMuted: theme.fade(VeltoTheme.lightInk, 0.7)
    readonly property color textOnDarkFaint: theme.fade(VeltoTheme.lightInk, 0.6)
    readonly property color darkHairline: theme.fade(VeltoTheme.lightInk, 0.24)
    readonly property color darkFill: theme.fade(VeltoTheme.lightInk, 0.06)
    readonly property color darkFillStrong: theme.fade(VeltoTheme.lightInk, 0.12)
    readonly property color darkFillPressed: theme.fade(VeltoTheme.lightInk, 0.16)
    readonly property color darkDecor: theme.fade(VeltoTheme.lightInk, 0.03)
    readonly property color warningOnDark: "#F3A08C"
    readonly property color successOnDark: "#7FD3AD"
    // The running timer's card, dark in both themes.
    readonly property color timerHeroStart: "#0B1724"
    readonly property color timerHeroEnd: "#1F8A5B"
    // The picture of a video attachment in a bubble, top to bottom.
    readonly property color videoCardStart: "#132841"
    readonly property color videoCardEnd: "#0B1724"
    readonly property color lateOnDark: "#F5C46B"
    readonly property color infoOnDark: "#9DB9F0"
    readonly property color accentOnDark: VeltoTheme.accentOnDark
    // The warm orange of a running on-time streak's flame.
    readonly property color streakFlame: "#FF8A3D"
    // Today's celebration cards: a soft diagonal blend that tells a birthday from a work
    // anniversary, in each palette.
    readonly property color birthdayFrom: theme.dark ? "#3B2015" : "#FFF1E8"
    readonly property color birthdayTo: theme.dark ? "#4A2719" : "#FFE2D3"
    readonly property color anniversaryFrom: theme.dark ? "#3A2F21" : "#F4E7D2"
    readonly property color anniversaryTo: theme.dark ? "#4A3B27" : "#EBD7B8"
    readonly property color serifGold: VeltoTheme.serifGold
    readonly property color whatsApp: VeltoTheme.whatsAppGreen
    // The chat's online dot and its read-receipt ticks.
    readonly property color onlineDot: "#25D366"
    readonly property color readTick: "#53BDEB"
    // The conversation's bubbles: ink on the own bubble and on others', mentions, failures.
    readonly property color chatInkOnAccent: "#F5F3EF"
    readonly property color chatInk: "#242424"
    readonly property color chatMention: "#C2330D"
    readonly property color chatFailOnDark: "#F3A08C"
    readonly property color chatFail: "#C0341F"
    readonly property color chatTick: "#77726B"
    // The call page is dark whatever the theme; its controls are white over it.
    readonly property color callGround: theme.nearBlack
    readonly property color callDecline: "#E53935"
    readonly property color callAccept: "#25D366"
    readonly property color callInk: "white"
    readonly property color callControl: theme.fade(theme.callInk, 0.24)
    readonly property color callControlIdle: theme.fade(theme.callInk, 0.10)
    readonly property color callInkIdle: theme.fade(theme.callInk, 0.38)
    readonly property color callInkMuted: theme.fade(theme.callInk, 0.70)
    readonly property color textOnWhatsApp: "white"
    readonly property color telegram: "#229ED9"
    readonly property color google: VeltoTheme.googleBlue
    readonly property color qrGround: "white"
    // The near-black of a check-in code's modules.
    readonly property color qrInk: "#141414"
    // The photo crop page: always black, white ink, the darkened outside of the round guide and
    // the guide's outline.
    readonly property color cropBackground: "black"
    readonly property color cropInk: "white"
    // The scanner camera's mode chips (the chosen one and the page count badge in its own
    // orange, the others dark slate) and their light grey text.
    readonly property color scanChosen: "#EA4A1F"
    readonly property color scanChip: "#1E2A36"
    readonly property color scanChipInk: "#C8CDD2"
    // A camera's page and its bar: black, with white title and icons.
    readonly property color cameraPage: theme.cropBackground
    readonly property color cameraInk: theme.cropInk
    readonly property color cropScrim: theme.fade(theme.cropBackground, 0.45)
    // The veil over a picture or video still uploading, under its percentage.
    readonly property color mediaVeil: theme.fade(theme.cropBackground, 0.38)
    readonly property color cropGuide: theme.fade(theme.cropInk, 0.9)
    // The document scanner's crop outline and corner fills.
    readonly property color scanCropGuide: "#41B7C0"
    // The photo studio and its tools: dark whatever the theme, with their own accent.
    readonly property color studioAccent: "#FF451A"
    readonly property color studioPage: "#0B0F14"
    readonly property color studioSurface: "#141A22"
    // Games: the invitation's join button, and the closed-room pill (dark in both themes).
    readonly property color gameAccent: "#FF451A"
    readonly property color gameOnAccent: "#FFFFFF"
    readonly property color gamePrivateGround: "#141414"
    readonly property color gamePrivateInk: VeltoColors.isDark ? "#3A2F22" : "#F3E8D8"
    // The room voice pill floats over the game in one dark look in both themes.
    readonly property color gameVoiceGround: "#E60B1724"
    readonly property color gameVoiceIdle: "#3C4043"
    readonly property color gameVoiceListener: "#5B6673"
    readonly property color gameVoiceMember: "#2456A5"
    readonly property color gameVoiceMuted: "#F28B82"
    readonly property color gameVoiceInk: "#FFFFFF"
    // Sport activity: its orange, a finished challenge's kraft, the route art's ink, and the grey
    // ground behind a transparent sticker's preview (the same in both themes, as on the picture).
    readonly property color activityAccent: "#FF451A"
    readonly property color activityDone: "#C99A5F"
    readonly property color activityArtInk: "white"
    readonly property color activityStickerFrom: "#8E9AAF"
    readonly property color activityStickerTo: "#4A5568"
    readonly property color studioSelected: "#1C2430"
    readonly property color studioTrack: "#2A3442"
    readonly property color studioInk: "#F2F4F7"
    readonly property color studioInkSoft: "#A3ADBB"
    readonly property color studioInkOff: theme.fade(theme.studioInkSoft, 0.5)
    readonly property color studioBlack: "black"
    readonly property color studioWhite: "white"
    readonly property color studioBusyScrim: theme.fade(theme.studioBlack, 170 / 255)
    readonly property color studioDim: theme.fade(theme.studioBlack, 0xAA / 255)
    readonly property color studioCaptionBand: theme.fade(theme.studioBlack, 0.9)
    readonly property color studioRing: theme.fade(theme.studioWhite, 0.24)
    readonly property color studioHover: theme.fade(theme.studioWhite, 0.06)
    readonly property color studioPress: theme.fade(theme.studioWhite, 0.12)
    readonly property color studioIconOff: theme.fade(theme.studioWhite, 0.3)
    // The video editor's page and its bottom bar: dark whatever the theme.
    readonly property color videoEditorPage: "#141414"
    readonly property color videoEditorBar: "#242424"
    // The boot splash in a light desktop: the light palette's paper and ink (the palette itself is
    // not loaded yet).
    readonly property color splashPaper: "#F6F5F2"
    readonly property color splashInk: "#242424"
    readonly property color textOnError: VeltoTheme.scheme.onError
    // Toasts and tooltips.
    readonly property color snackBar: VeltoColors.isDark ? VeltoTheme.snackBarGrey : VeltoTheme.scheme.inverseSurface
    readonly property color snackText: VeltoTheme.lightInk
    readonly property color snackAction: VeltoTheme.accentOnDark
    // Hover and press fills over any surface: the text colour's, thin enough to leave the ground
    // its own colour.
    readonly property real hoverAlpha: 0.04
    readonly property real pressedAlpha: 0.06
    readonly property color hover: theme.fade(VeltoColors.text, theme.hoverAlpha)
    readonly property color pressed: theme.fade(VeltoColors.text, theme.pressedAlpha)
    // A switched-off control: its ink is the faint colour, and a control drawn in colours of its
    // own (a chip, a switch, a check box) fades to this opacity instead.
    readonly property color disabledInk: VeltoColors.faint
    readonly property real disabledOpacity: 0.45
    readonly property color handle: VeltoColors.line
    // The thumb of a switch that is on (off, it takes the muted colour).
    readonly property color switchThumbOn: VeltoColors.isDark ? "#1A1A1A" : "white"
    readonly property color focusRing: VeltoTheme.focusRing
    readonly property color transparent: "transparent"
    // The counts of overdue tasks and of the week on the dark hero card.
    readonly property color overduePill: "#FFB4A6"
    readonly property color weekPill: "#BFD3F5"
    // Dots of the work summary's overdue and next-days counts, on the dark hero.
    readonly property color overdueDot: "#FF8A70"
    readonly property color soonDot: "#8FB3E8"
    // Home banners: white type on their gradients, the shade under type on a picture and the
    // ground of the "Kelola" pill.
    readonly property color bannerInk: "white"
    readonly property color bannerScrim: "#C00B1724"
    readonly property color bannerManageFill: Qt.rgba(0, 0, 0, 0.28)
    // The far end of the hero of an update that must be installed (from the accent).
    readonly property color updateRequiredEnd: "#FF6A3D"
    // The AI workspace: the wine gradient, the ink on it, the user's bubble, code blocks and
    // the colours of produced files.
    readonly property color aiGradientStart: VeltoColors.isDark ? "#5A1734" : "#7A1F47"
    readonly property color aiGradientEnd: VeltoColors.isDark ? "#9C2B5A" : "#C1356F"
    readonly property color onAiAccent: VeltoColors.isDark ? "#141414" : "white"
    readonly property color aiUserBubble: VeltoColors.isDark ? "#3A3836" : "#242424"
    readonly property color aiCodeGround: VeltoColors.isDark ? "#080D12" : "#141414"
    readonly property color aiFileWord: VeltoColors.isDark ? "#7DA7F0" : "#2B5797"
    readonly property color aiFileExcel: VeltoColors.isDark ? "#4CC38A" : "#1E7145"
    readonly property color aiFileSlides: VeltoColors.isDark ? "#FF8A5C" : "#C4501B"

    // The type scale and the component styles of the theme. Material's forced capitals are
    // switched off by the window font (below) and by every style here.
    readonly property font displayLarge: VeltoTheme.text.displayLarge.font
    readonly property font displayMedium: VeltoTheme.text.displayMedium.font
    readonly property font displaySmall: VeltoTheme.text.displaySmall.font
    readonly property font headlineLarge: VeltoTheme.text.headlineLarge.font
    readonly property font headlineMedium: VeltoTheme.text.headlineMedium.font
    readonly property font headlineSmall: VeltoTheme.text.headlineSmall.font
    readonly property font titleLarge: VeltoTheme.text.titleLarge.font
    readonly property font titleMedium: VeltoTheme.text.titleMedium.font
    readonly property font titleSmall: VeltoTheme.text.titleSmall.font
    readonly property font bodyLarge: VeltoTheme.text.bodyLarge.font
    readonly property font bodyMedium: VeltoTheme.text.bodyMedium.font
    readonly property font bodySmall: VeltoTheme.text.bodySmall.font
    readonly property font labelLarge: VeltoTheme.text.labelLarge.font
    readonly property font labelMedium: VeltoTheme.text.labelMedium.font
    readonly property font labelSmall: VeltoTheme.text.labelSmall.font
    // Component styles.
    readonly property font titleMediumBold: theme.sans(16, Font.Bold, -0.1)
    readonly property font appBarTitle: theme.sans(20, Font.Bold, 0)
    // A file's name as the bar's title, where a long name is the rule.
    readonly property font appBarTitleCompact: theme.sans(15, Font.Bold, 0)
    readonly property font dialogTitle: theme.sans(19, Font.Bold, 0)
    // The running clock of a recording, the largest figures of the program.
    readonly property font liveClock: theme.sans(54, Font.ExtraBold, -1)
    readonly property font filledButton: theme.sans(15, Font.Bold, 0)
    readonly property font outlinedButton: theme.sans(14.5, Font.DemiBold, 0)
    // A switch row's title where it stands out from the rows around it.
    readonly property font switchTitleBold: theme.sans(14.5, Font.Bold, 0)
    readonly property font switchTitleSemiBold: theme.sans(14.5, Font.DemiBold, 0)
    readonly property font textButton: theme.sans(14, Font.Bold, 0)
    readonly property font chip: theme.sans(13, Font.DemiBold, 0)
    // A tab's label: the chosen tab's and the others'.
    readonly property font tabChosen: theme.sans(14, Font.Bold, 0)
    readonly property font tab: theme.sans(14, Font.DemiBold, 0)
    readonly property font chipBadge: theme.sans(11, Font.ExtraBold, 0)
    readonly property font listTitle: theme.sans(15, Font.DemiBold, 0)
    readonly property font snack: theme.sans(14, Font.Medium, 0)
    readonly property font tooltip: theme.sans(12.5, Font.Medium, 0)
    readonly property font fieldLabel: theme.sans(14.5, Font.Medium, 0)
    readonly property font floatingLabel: theme.sans(14, Font.DemiBold, 0)
    readonly property font fieldHint: theme.sans(14.5, Font.Normal, 0)
    readonly property font helper: theme.sans(12.5, Font.Normal, 0)
    readonly property font errorText: theme.sans(12.5, Font.DemiBold, 0)
    readonly property font badge: theme.sans(11, Font.Bold, 0)
    readonly property font gamePill: theme.sans(12, Font.Bold, 0)
    readonly property font gameCardTitle: theme.sans(14, Font.Black, 0)
    readonly property font gameCardLine: theme.sans(12, Font.Normal, 0)
    readonly property font gameCodeLabel: theme.sans(11, Font.Bold, 1.5)
    readonly property font gameCode: theme.sans(30, Font.Bold, 4)
    readonly property font gameVoiceCount: theme.sans(11, Font.Bold, 0)
    readonly property font gameMission: theme.sans(14, Font.Bold, 0)
    readonly property font gameMissionMark: theme.sans(17, Font.Normal, 0)
    readonly property font caption: theme.sans(12, Font.DemiBold, 0)
    readonly property font navLabel: theme.sans(10, Font.ExtraBold, 0)
    readonly property font navCaption: theme.sans(11, Font.DemiBold, 0)
    readonly property font navCaptionWide: theme.sans(11.5, Font.DemiBold, 0)
    readonly property font navCaptionBold: theme.sans(11, Font.Bold, 0)
    readonly property font navCaptionWideBold: theme.sans(11.5, Font.Bold, 0)
    readonly property font brand: theme.sans(15, Font.ExtraBold, 3)
    readonly property font code: theme.sans(22, Font.Bold, 6)
    readonly property font codeLarge: theme.sans(32, Font.ExtraBold, 4)
    readonly property font splashTitle: theme.sans(20, Font.ExtraBold, 0)
    readonly property font splashMark: theme.sans(40, Font.Black, 0)
    readonly property font telegramCode: theme.sans(40, Font.Black, 6)
    readonly property font badgeLabel: theme.sans(12, Font.Bold, 0)
    readonly property font eyebrow: theme.sans(12, Font.Bold, 0.6)
    readonly property font count: theme.sans(11, Font.ExtraBold, 0)
    readonly property font bodyCompact: theme.sans(14, Font.Normal, 0)
    readonly property font brandTitle: theme.sans(18, Font.ExtraBold, 0)
    readonly property font groupLabel: theme.sans(11, Font.Bold, 0.8)
    readonly property font micro: theme.sans(11, Font.Normal, 0)
    readonly property font captionRegular: theme.sans(12, Font.Normal, 0)
    readonly property font stat: theme.sans(22, Font.Bold, 0)
    readonly property font errorTitle: theme.sans(17, Font.Bold, 0)
    readonly property font studioTitle: theme.sans(17, Font.DemiBold, 0)
    readonly property font studioTool: theme.sans(11.5, Font.Medium, 0)
    readonly property font studioToolSelected: theme.sans(11.5, Font.Bold, 0)
    readonly property font studioSlider: theme.sans(13, Font.Normal, 0)
    readonly property font studioHint: theme.sans(12, Font.Normal, 0)
    readonly property font studioCaption: theme.sans(15.5, Font.Normal, 0)
    readonly property font studioLabelSticker: theme.sans(20, Font.Black, 0.3)
    readonly property font studioEmoji: theme.emoji(28)
    readonly property font emptyTitle: theme.sans(16.5, Font.DemiBold, -0.1)
    readonly property font emptyTitleCompact: theme.sans(15, Font.DemiBold, -0.1)
    readonly property font emptyMessage: theme.sans(13.5, Font.Normal, 0)
    readonly property font heading: theme.sans(34, Font.ExtraBold, -1)
    readonly property font serifHeading: theme.serif(34)
    readonly property font lockTitle: theme.sans(21, Font.ExtraBold, 0)
    readonly property font lockMessage: theme.sans(13, Font.Normal, 0)

    // The window's font: the theme's family, no forced capitals (Material's buttons otherwise
    // write their labels in capitals).
    readonly property font windowFont: Qt.font({
            "family": VeltoTheme.fontFamily,
            "capitalization": Font.MixedCase
        })

    // Spacing steps.
    readonly property real spaceXxs: 2
    readonly property real spaceXs: 4
    readonly property real spaceS: 8
    readonly property real spaceM: 12
    readonly property real spaceL: 16
    readonly property real spaceXl: 20
    readonly property real spaceXxl: 24
    readonly property real spaceXxxl: 32
    // Steps between the steps above, where a layout asks for them.
    readonly property real spaceCaptionGap: 5
    readonly property real spaceXsS: 6
    readonly property real spaceSM: 10
    readonly property real spaceRowInset: 11
    readonly property real spaceML: 14
    readonly property real spaceXlXxl: 22
    readonly property real spaceLXl: 18
    readonly property real spaceXxlXxxl: 28
    readonly property real spaceXxxxl: 40
    readonly property real spaceBadgeX: 5
    readonly property real spaceBadgeY: 1
    // A text field's room above and below its text.
    readonly property real spaceFieldY: 15

    // Corner radii of the component table.
    readonly property real radiusTiny: 8
    readonly property real radiusTooltip: 6
    readonly property real radiusTag: 6
    readonly property real radiusSmall: 10
    readonly property real radiusNote: 12
    readonly property real radiusControl: 14
    readonly property real radiusCard: 16
    readonly property real radiusFab: 18
    readonly property real radiusTile: 18
    readonly property real radiusPanel: 20
    readonly property real radiusSheet: 24
    readonly property real radiusPill: 999

    // Sizes of controls and icons.
    readonly property real windowWidth: 1280
    readonly property real windowHeight: 800
    readonly property real sizeHairline: 1
    readonly property real sizeFocusRing: 2
    readonly property real sizeOutlineStrong: 2
    readonly property real sizeFieldFocused: 1.6
    readonly property real sizeIcon: 22
    readonly property real sizeIconSmall: 18
    readonly property real sizeIconMedium: 20
    readonly property real sizeIconTiny: 16
    readonly property real sizeIconMini: 14
    // The icon of a Center row's tinted square, and that square's corners.
    readonly property real sizeRowGlyph: 21
    readonly property real radiusRowIcon: 13
    readonly property real sizeIconLarge: 40
    readonly property real sizeSpinner: 28
    readonly property real sizeSpinnerSmall: 18
    readonly property real sizeTap: 48
    readonly property real sizeSegment: 44
    readonly property real sizeOutlinedButton: 48
    readonly property real sizeFilledButton: 52
    readonly property real sizeWaButton: 50
    readonly property real sizeBigButton: 54
    readonly property real sizeButtonPadding: 22
    readonly property real sizeMarkSmall: 28
    readonly property real sizeMark: 40
    readonly property real sizeHandleWidth: 40
    readonly property real sizeHandleHeight: 4
    readonly property real sizeSheetWidth: 560
    readonly property real sizeColumnWidth: 460
    // A list of cards centred on a wide window.
    readonly property real sizeListWidth: 760
    // A column of reading: a form being filled.
    readonly property real sizeReadingWidth: 720
    readonly property real sizeDialogWidth: 420
    readonly property real sizeLockButtonWidth: 320
    readonly property real sizeQr: 128
    readonly property real sizeStepDot: 24
    readonly property real sizeDecorLarge: 320
    readonly property real sizeDecorSmall: 240
    readonly property real sizeDot: 10
    readonly property real sizeDotSmall: 9
    readonly property real sizeBar: 7
    readonly property real sizeChip: 36
    // A person's avatar and a letter badge in front of a chip's label.
    readonly property real sizeChipAvatar: 24
    readonly property real sizeChipAvatarLarge: 26
    readonly property real sizeChipAvatarSmall: 22
    readonly property real sizeChipBadge: 22
    readonly property real sizeRowIcon: 42
    readonly property real sizeField: 52
    readonly property real sizeDropTarget: 60
    readonly property real sizeThumb: 120
    readonly property real sizeHero: 150
    readonly property real sizeChart: 160
    readonly property real sizeBoardColumn: 280
    readonly property real sizeProgressDialog: 300
    readonly property real sizeFormWidth: 640
    readonly property real sizeTourArt: 200
    readonly property real sizeTourText: 420
    readonly property real sizeTourDot: 7
    readonly property real sizeTourDotActive: 22
    readonly property real sizeAvatarProfile: 64
    readonly property real sizeAvatarEditor: 104
    readonly property real sizeAvatarBadge: 24
    readonly property real sizeAvatarBadgeLarge: 36
    readonly property real sizeAvatarBadgeBorder: 3
    readonly property real sizeLabelColumn: 140
    readonly property real sizeLockedLabelColumn: 130
    readonly property real sizeCropMax: 420
    readonly property real sizeCropOutput: 720

    // Motion: durations already zero under reduced motion.
    readonly property bool motionReduced: Motion.reduced
    readonly property int motionFast: Motion.reduced ? 0 : 140
    readonly property int motionNormal: Motion.reduced ? 0 : 200
    readonly property int motionSlow: Motion.reduced ? 0 : 300
    readonly property int motionEntranceDelay: Motion.reduced ? 0 : 80
    readonly property int motionEntrance: Motion.reduced ? 0 : 280
    readonly property int motionBar: Motion.reduced ? 0 : 260
    readonly property int motionShimmer: 1400
    readonly property int motionPulse: 1000
    // A toast without an action stays this long; a tooltip shows after hovering this long.
    readonly property int motionToast: 4000
    readonly property int motionTooltipDelay: 400
    readonly property int motionLongPress: 500
    readonly property real motionEntranceOffset: 12

    // The soft shadow of cards and raised controls, and the shadow of floating panels, in the
    // palette in force (stronger in the dark one).
    readonly property color shadowSoft: Qt.rgba(0, 0, 0, VeltoColors.isDark ? 0.24 : 0.06)
    readonly property color shadowFloating: Qt.rgba(0, 0, 0, VeltoColors.isDark ? 0.4 : 0.08)
    readonly property color shadowInk: "black"
    // White in both themes: type on a coloured mark that stays coloured in the dark.
    readonly property color white: "white"
    // The warm paper of a quotation card.
    readonly property color quoteFill: VeltoColors.isDark ? "#221C14" : "#FFFBF4"

    // Names of the icon font's glyphs, by what they mean in the program.
    readonly property string iconFamily: VeltoTheme.iconFamily
    readonly property string iconSuccess: "check_circle"
    readonly property string iconCheck: "check"
    readonly property string iconWarning: "error_outline"
    readonly property string iconOffline: "wifi_off"
    readonly property string iconCloudOff: "cloud_off"
    readonly property string iconFeatureOff: "power_settings_new"
    readonly property string iconRetry: "refresh"
    readonly property string iconAdd: "add"
    readonly property string iconDrop: "file_download"
    readonly property string iconClose: "close"
    readonly property string iconChevron: "chevron_right"
    readonly property string iconChevronUp: "expand_less"
    readonly property string iconCopy: "content_copy"
    readonly property string iconLock: "lock"
    readonly property string iconLockReset: "lock_reset"
    readonly property string iconFingerprint: "fingerprint"
    readonly property string iconBackspace: "backspace"
    readonly property string iconSettings: "settings"
    readonly property string iconLogout: "logout"
    readonly property string iconShield: "verified_user"
    readonly property string iconMessage: "sms"
    readonly property string iconKey: "vpn_key"
    readonly property string iconPerson: "person_outline"
    readonly property string iconSend: "send"
    readonly property string iconVerified: "verified"
    readonly property string iconLogin: "login"
    readonly property string iconChat: "chat"
    readonly property string iconQr: "qr_code_2"
    readonly property string iconPhoneOff: "phonelink_erase"
    readonly property string iconDoneAll: "done_all"
    readonly property string iconVisible: "visibility"
    readonly property string iconHidden: "visibility_off"
    readonly property string iconMail: "mail_outline"
    readonly property string iconEdit: "edit"
    readonly property string iconDownload: "download"
    readonly property string iconOpenExternal: "open_in_new"
    readonly property string iconSheet: "table_chart"
    readonly property string iconDocument: "description"
    readonly property string iconInbox: "inbox"
    readonly property string iconClock: "schedule"
    readonly property string iconMenu: "menu"
    readonly property string iconSmile: "sentiment_satisfied"
    readonly property string iconSun: "wb_sunny"
    readonly property string iconCheckbox: "check_box_outline_blank"
    readonly property string iconBandage: "healing"
    readonly property string iconShare: "share"
    readonly property string iconBack: "arrow_back"

    // A face in pixels: it keeps its size whatever text size the desktop asks for, for figures
    // that must fit a fixed box (a unit's number in its square, a chart's labels).
    function fixedSans(size: real, weight: int, spacing: real): font {
        return Qt.font({
            "family": VeltoTheme.fontFamily,
            "pixelSize": size,
            "weight": weight,
            "letterSpacing": spacing,
            "capitalization": Font.MixedCase
        });
    }

    function sans(size: real, weight: int, spacing: real): font {
        return Qt.font({
            "family": VeltoTheme.fontFamily,
            "pointSize": size * 0.75,
            "weight": weight,
            "letterSpacing": spacing,
            "capitalization": Font.MixedCase
        });
    }

    // f with digits of equal width, for counters, clocks and tables.
    function tabular(f: font): font {
        return VeltoTheme.tabular(f);
    }

    // The boot splash's background by the system's brightness.
    function splashGround(dark: bool): color {
        return dark ? theme.nearBlack : theme.splashPaper;
    }

    // The colour c at opacity a.
    function fade(c: color, a: real): color {
        return Qt.rgba(c.r, c.g, c.b, a);
    }

    // The hover or press fill of a control drawn in the ink c: a control on a dark ground in the
    // light palette (a toast, the meeting room) has a light ink, and the text colour's fill would
    // vanish into its ground. With the text colour it is the plain hover and press fill.
    function hoverFill(c: color, down: bool): color {
        return theme.fade(c, down ? theme.pressedAlpha : theme.hoverAlpha);
    }

    // The colour emoji font every picker and reaction draws its emoji in: the text face's own
    // fallback would pick a black outline font.
    readonly property string emojiFamily: "Noto Color Emoji"
    function emoji(size: real): font {
        return Qt.font({
                "family": theme.emojiFamily,
                "pointSize": size * 0.75
            });
    }

    function serif(size: real): font {
        return Qt.font({
            "family": VeltoTheme.serifFamily,
            "italic": true,
            "pixelSize": size
        });
    }
}

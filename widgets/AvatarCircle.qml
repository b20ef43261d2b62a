import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A round avatar: the picture when it loads, else the initials on their tone. Taps reach the
// caller only once a picture is shown.
Item {
    id: root

    property url source
    property string initials
    property real size: 40
    property bool tappable: false
    property string tapLabel: "Lihat foto profil"

    signal tapped

    // A picture from the web comes through the program's image provider, which adds the user's
    // token for the program's own hosts only (colleagues' photos need it); an address already
    // made for the provider, a file or a resource loads as it is.
    readonly property url pictureSource: {
        const address = String(root.source);
        return /^https?:\/\//i.test(address) ? AuthImage.sourceAt(address, AuthImage.epoch) : root.source;
    }
    readonly property bool showsPicture: picture.status === Image.Ready || (picture.status === Image.Loading && picture.hadFrame)
    // The graphics card cuts the photo round in a shader; the software renderer has no shader
    // effects, so there the photo is cut round on a canvas instead.
    readonly property bool shaded: GraphicsInfo.api !== GraphicsInfo.Software

    implicitWidth: root.size
    implicitHeight: root.size

    Rectangle {
        objectName: "avatarInitials"
        anchors.fill: parent
        radius: width / 2
        visible: !root.showsPicture
        color: UiKit.avatarBackground(root.initials, VeltoColors.isDark)

        Label {
            anchors.centerIn: parent
            text: root.initials
            textFormat: Text.PlainText
            color: UiKit.avatarForeground(root.initials, VeltoColors.isDark)
            font.pixelSize: root.size * 0.36
            font.weight: Font.Bold
            font.letterSpacing: -0.2
        }
    }
    Image {
        id: picture

        property bool hadFrame: false

        anchors.fill: parent
        visible: root.showsPicture && root.shaded
        source: root.pictureSource
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: UiKit.decodePx(root.size, Screen.devicePixelRatio) // qmllint disable
        onStatusChanged: {
            if (status === Image.Ready)
                hadFrame = true;
        }
        // Only a shown photo is cut: a list of avatars in initials makes no layer per avatar.
        layer.enabled: root.shaded && root.showsPicture
        layer.smooth: true
        layer.effect: ShaderEffect {
            // One pixel as a share of the radius: the rim is smoothed over one pixel. The effect
            // is made from a component of its own: it reaches the avatar by its id.
            readonly property real edge: 2 / Math.max(1, root.size) // qmllint disable unqualified

            fragmentShader: "qrc:/velto/widgets/shaders/round_mask.frag.qsb"
        }
    }
    // Made only where it cuts: on the software renderer, for an avatar with a photo.
    Loader {
        id: roundCut

        anchors.fill: parent
        active: !root.shaded && String(root.source).length > 0
        visible: root.showsPicture && !root.shaded

        sourceComponent: Canvas {
            id: cut

            // The photo the canvas holds: the canvas loads its own copy of the picture's address.
            readonly property url photo: picture.source // qmllint disable unqualified
            // The cut is drawn again once the picture has loaded: its size sets the crop.
            readonly property int pictureStatus: picture.status // qmllint disable unqualified

            objectName: "avatarRoundCut"
            onPhotoChanged: {
                if (String(cut.photo).length > 0)
                    cut.loadImage(cut.photo);
                cut.requestPaint();
            }
            Component.onCompleted: {
                if (String(cut.photo).length > 0)
                    cut.loadImage(cut.photo);
            }
            onImageLoaded: cut.requestPaint()
            onPictureStatusChanged: cut.requestPaint()
            onWidthChanged: cut.requestPaint()
            onHeightChanged: cut.requestPaint()
            onPaint: {
                const ctx = cut.getContext("2d");
                ctx.reset();
                const w = picture.implicitWidth;
                const h = picture.implicitHeight;
                if (!cut.isImageLoaded(cut.photo) || w <= 0 || h <= 0)
                    return;
                // Cover the circle keeping the photo's proportions, as the shaded path crops it.
                const scale = Math.max(cut.width / w, cut.height / h);
                const dw = w * scale;
                const dh = h * scale;
                ctx.beginPath();
                ctx.arc(cut.width / 2, cut.height / 2, Math.min(cut.width, cut.height) / 2, 0, 2 * Math.PI);
                ctx.closePath();
                ctx.clip();
                ctx.drawImage(cut.photo, (cut.width - dw) / 2, (cut.height - dh) / 2, dw, dh);
            }
        }
    }
    TapHandler {
        enabled: root.tappable && root.showsPicture
        onTapped: root.tapped()
    }
    Accessible.role: root.tappable && root.showsPicture ? Accessible.Button : Accessible.Graphic
    Accessible.name: root.tappable && root.showsPicture ? root.tapLabel : root.initials
}

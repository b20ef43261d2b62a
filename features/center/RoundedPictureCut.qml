import QtQuick

// A picture in a rounded frame on the software scene graph, which has no shaders to cut it: the
// picture drawn again through a canvas cut to the frame's rounded rectangle, covering the frame
// (or fitted into it) as the picture is. The picture itself is hidden meanwhile.
Canvas {
    id: cut

    // The picture this stands in for; the canvas loads its own copy of its address.
    required property Image image
    property real radius: 0
    readonly property url photo: cut.image.source
    // Drawn again once the picture has loaded: its size sets the crop.
    readonly property int imageStatus: cut.image.status

    objectName: "roundedPictureCut"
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
    onImageStatusChanged: cut.requestPaint()
    onWidthChanged: cut.requestPaint()
    onHeightChanged: cut.requestPaint()
    onRadiusChanged: cut.requestPaint()
    onPaint: {
        const ctx = cut.getContext("2d");
        ctx.reset();
        const w = cut.image.implicitWidth;
        const h = cut.image.implicitHeight;
        if (!cut.isImageLoaded(cut.photo) || w <= 0 || h <= 0 || cut.width <= 0 || cut.height <= 0)
            return;
        const crop = cut.image.fillMode === Image.PreserveAspectCrop;
        const fit = cut.image.fillMode === Image.PreserveAspectFit;
        const sx = crop ? Math.max(cut.width / w, cut.height / h) : fit ? Math.min(cut.width / w, cut.height / h) : cut.width / w;
        const sy = crop || fit ? sx : cut.height / h;
        const dw = w * sx;
        const dh = h * sy;
        const r = Math.min(cut.radius, cut.width / 2, cut.height / 2);
        ctx.beginPath();
        ctx.roundedRect(0, 0, cut.width, cut.height, r, r);
        ctx.closePath();
        ctx.clip();
        ctx.drawImage(cut.photo, (cut.width - dw) / 2, (cut.height - dh) / 2, dw, dh);
    }
}

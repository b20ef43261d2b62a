import QtQuick
import Velto.Widgets
import Velto.Profile

// A photo change from its start to the cropped JPEG: the source sheet, the picker and the crop
// page. photoReady carries the JPEG; cancelling any step gives nothing and sends nothing.
Item {
    id: root

    signal photoReady(var jpeg)

    // Starts with the source sheet.
    function start() {
        if (!picker.busy)
            sourceSheet.open();
    }

    objectName: "avatarChange"

    AvatarPicker {
        id: picker

        onPicked: bytes => cropScreen.openWith(bytes)
        onFailed: text => VeltoOneAppState.showToast(text)
    }
    AvatarSourceSheet {
        id: sourceSheet

        onFinished: value => {
            if (value !== undefined)
                picker.pick(value);
        }
    }
    AvatarCropScreen {
        id: cropScreen

        onCropped: jpeg => root.photoReady(jpeg)
    }
}

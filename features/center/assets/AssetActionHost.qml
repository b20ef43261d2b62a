pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Assets

// Shows what the asset actions ask for: their forms on the page's stack, the location sheet of a
// move and the camera-or-gallery sheet of a new photo.
Item {
    id: root

    required property AssetActions actions
    required property StackView pages

    signal toast(string message, bool bad)
    // The location or photo sheet closed (chosen or dismissed).
    signal sheetClosed

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        function onFormRequested(form: FormPageState) {
            root.pages.push(formPage.createObject(null, {
                "form": form
            }));
        }
        function onLocationSheetRequested(picker: SearchPickerState) {
            locationSheet.picker = picker;
            locationSheet.open();
        }
        function onPhotoSheetRequested() {
            photoSheet.open();
        }
        function onToast(message: string, bad: bool) {
            root.toast(message, bad);
        }

        target: root.actions
    }
    // qmllint enable
    Component {
        id: formPage

        FormPage {
            id: shownForm

            onClosed: {
                root.pages.pop();
                shownForm.destroy();
            }
        }
    }
    SearchPickerSheet {
        id: locationSheet

        objectName: "moveSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                root.actions.moveTo(value);
            root.sheetClosed();
        }
    }
    ActionSheet {
        id: photoSheet

        objectName: "photoSheet"
        parent: Overlay.overlay
        title: "Foto aset"
        rows: [
            {
                "id": "camera",
                "label": "Ambil foto",
                "icon": "photo_camera"
            },
            {
                "id": "gallery",
                "label": "Pilih dari galeri",
                "icon": "photo_library"
            }
        ]
        onFinished: value => {
            if (value !== undefined)
                root.actions.photoFrom(value);
            root.sheetClosed();
        }
    }
}

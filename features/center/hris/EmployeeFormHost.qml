import QtQuick
import Velto.Center
import Velto.Center.Hris

// The Center's employee form over a screen outside the Center: laid over the whole screen while
// it is open. saved carries the Center's record; failed the sentence for a failure toast.
Item {
    id: root

    property Item shown: null
    readonly property bool busy: opener.busy

    signal saved(var record)
    signal failed(string message)

    // The form "Karyawan baru".
    function openNew() {
        opener.openNew();
    }
    // The form "Ubah karyawan" for the employee id's Center record.
    function openFor(employeeId: string) {
        opener.openFor(employeeId);
    }

    visible: root.shown !== null
    z: 1

    EmployeeFormOpener {
        id: opener

        objectName: "employeeFormOpener"
        onFormReady: form => {
            if (root.shown)
                root.shown.destroy();
            const page = formPage.createObject(root, {
                    "form": form
                });
            page.closed.connect(() => {
                    if (root.shown === page)
                        root.shown = null;
                    page.destroy();
                });
            root.shown = page;
            page.forceActiveFocus();
        }
        onSaved: record => root.saved(record)
        onFailed: message => root.failed(message)
    }
    Component {
        id: formPage

        FormPage {
            objectName: "employeeFormPage"
            anchors.fill: parent
        }
    }
}

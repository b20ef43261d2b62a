import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Mobility
import Velto.Share
import Velto.Widgets

// qmllint disable

// The pickers of the targets that file a shared file in a record: the document type and name of a
// personal document, the trip and the cost of a trip receipt.
Item {
    id: root

    required property ShareTargetScreenState share

    property string tripId

    Connections {
        target: root.share

        function onPersonalTypesRequested(types) {
            docTypes.rows = types;
            docTypes.open();
        }
        function onPersonalNameRequested(key, title) {
            docName.typeKey = key;
            docName.title = title;
            docName.open();
        }
        function onTripsRequested(trips) {
            tripSheet.rows = trips;
            tripSheet.open();
        }
        function onExpenseRequested(tripId, photo) {
            root.tripId = tripId;
            expenseSheet.ask(photo);
        }
    }
    ActionSheet {
        id: docTypes

        objectName: "sharePersonalTypes"
        parent: Overlay.overlay
        title: "Simpan sebagai"
        onFinished: value => {
            if (value !== undefined)
                root.share.pickPersonalType(value);
        }
    }
    PromptDialog {
        id: docName

        property string typeKey

        objectName: "sharePersonalName"
        parent: Overlay.overlay
        label: "Mis. SKA Ahli Arsiparis 2025"
        required: true
        onAnswered: text => {
            if (text !== undefined)
                root.share.savePersonal(docName.typeKey, text);
        }
    }
    ActionSheet {
        id: tripSheet

        objectName: "shareTrips"
        parent: Overlay.overlay
        title: "Tambahkan ke perjalanan"
        onFinished: value => {
            if (value !== undefined)
                root.share.pickTrip(value);
        }
    }
    MobilityExpenseSheet {
        id: expenseSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                root.share.addTripExpense(root.tripId, value.kind, value.amount, value.note, value.photo);
        }
    }
}

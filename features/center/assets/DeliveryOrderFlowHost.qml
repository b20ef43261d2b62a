pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Assets

// Shows the steps of a new delivery order on the page's stack: the items page, then the header
// form, then the created order's detail page.
Item {
    id: root

    required property DeliveryOrderForms forms
    required property StackView pages

    // The items page on the stack, which the header form takes the place of.
    property Item itemsShown: null

    signal toast(string message, bool bad)

    // Works around the Qt 6.4 linter, which does not resolve these QtQml types here.
    // qmllint disable
    Connections {
        function onItemsRequested(items: DeliveryItemsState) {
            root.itemsShown = itemsPage.createObject(null, {
                "items": items,
                "pages": root.pages
            });
            root.pages.push(root.itemsShown);
        }
        function onFormRequested(form: FormPageState) {
            // The header form takes the items page's place; when that page was left while the
            // templates loaded, the flow is over.
            if (root.itemsShown === null)
                return;
            const shown = formPage.createObject(null, {
                "form": form
            });
            if (root.pages.currentItem === root.itemsShown)
                root.pages.replace(shown);
            else
                root.pages.push(shown);
            root.itemsShown = null;
        }
        function onCreated(id: string) {
            root.pages.replace(CenterUi.viewFor("DeliveryOrderDetailScreen"), {
                "route": {
                    "gate": "Surat jalan",
                    "args": {
                        "id": id
                    }
                }
            });
        }
        function onToast(message: string, bad: bool) {
            root.toast(message, bad);
        }

        target: root.forms
    }
    // qmllint enable
    Component {
        id: itemsPage

        DeliveryItemsPage {
            id: shownItems

            onLeaving: {
                root.pages.pop();
                shownItems.destroy();
            }
        }
    }
    Component {
        id: formPage

        FormPage {
            id: shownForm

            // A saved order replaces the form with its page (onCreated); only leaving pops it.
            onClosed: result => {
                if (result === undefined || result === null)
                    root.pages.pop();
                shownForm.destroy();
            }
        }
    }
}

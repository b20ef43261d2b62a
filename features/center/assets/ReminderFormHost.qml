pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Assets

// Shows the reminder form on the page's stack when it is asked for.
Item {
    id: root

    required property ReminderForms forms
    required property StackView pages

    signal toast(string message, bool bad)

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        function onFormRequested(form: FormPageState) {
            root.pages.push(formPage.createObject(null, {
                "form": form
            }));
        }
        function onToast(message: string, bad: bool) {
            root.toast(message, bad);
        }

        target: root.forms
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
}

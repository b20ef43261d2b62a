/*
 * Registers the letter screens with the route table, tying each view name to the address of a QML
 * file in the application's resources. install() first lets LetterPdfFolder set itself up, then
 * adds the views one by one, so a single call prepares the whole feature. It has to run before one
 * of these names is opened.
 */
#include "features/center/letters/letters_routes.h"

#include "core/router/route_table.h"
#include "features/center/letters/letter_pdf.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

void install()
{
    LetterPdfFolder::install();
    using core::RouteTable;
    // Kept in a variable because two names below share it; the file alone therefore doesn't tell
    // which of them was opened.
    const QUrl screen(u"qrc:/qt/qml/Velto/Center/Letters/LettersScreen.qml"_s);
    RouteTable::registerView(u"LettersScreen"_s, screen);
    // The hub's "Buat surat": the letters screen that opens with the creation choice.
    RouteTable::registerView(u"LetterCreateScreen"_s, screen);
    // Names and addresses are plain strings that the compiler can't check: a renamed QML file must
    // be changed here too, or the mistake shows only at run time.
    RouteTable::registerView(u"LetterDetailScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/Letters/LetterDetailScreen.qml"_s));
    RouteTable::registerView(u"IncomingLetterScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/Letters/IncomingLetterScreen.qml"_s));
    // This name starts with a small letter, while its file does not. The two are independent, so
    // keep the name as it is when the file is renamed.
    RouteTable::registerView(u"myDocumentsRoutes"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/Letters/MyDocumentsRoutes.qml"_s));
    RouteTable::registerView(u"MySignatureScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/Letters/MySignatureScreen.qml"_s));
    RouteTable::registerView(u"LetterSettingsScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/Letters/LetterSettingsScreen.qml"_s));
    RouteTable::registerView(
        u"LetterFromAssetsScreen"_s,
        QUrl(u"qrc:/qt/qml/Velto/Center/Letters/LetterFromAssetsScreen.qml"_s));
    RouteTable::registerView(u"LetterNumberingScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/Letters/LetterNumberingScreen.qml"_s));
    RouteTable::registerView(u"LetterTemplatesScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/Letters/LetterTemplatesScreen.qml"_s));
    RouteTable::registerView(u"LetterheadsPdfScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/Letters/LetterheadsPdfScreen.qml"_s));
    RouteTable::registerView(u"StampLibraryScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/Letters/StampLibraryScreen.qml"_s));
    RouteTable::registerView(u"LetterVerifyScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/Letters/LetterVerifyScreen.qml"_s));
    // The result has a name of its own beside the scanner's, so it can be opened without going
    // through the scanner.
    RouteTable::registerView(
        u"LetterVerifyResultScreen"_s,
        QUrl(u"qrc:/qt/qml/Velto/Center/Letters/LetterVerifyResultScreen.qml"_s));
}

} // namespace velto::center::letters

#include "core/ui/qt_texts.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// Qt ships no Indonesian texts; these are the ones its dialogs show. Looked up by the English
// text alone: the program writes its own texts in Indonesian and never asks Qt to translate them.
class QtTexts final : public QTranslator
{
public:
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        static const QHash<QString, QString> texts{
            {u"Open"_s, u"Buka"_s},
            {u"&Open"_s, u"&Buka"_s},
            {u"Cancel"_s, u"Batal"_s},
            {u"&Cancel"_s, u"&Batal"_s},
            {u"Save"_s, u"Simpan"_s},
            {u"&Save"_s, u"&Simpan"_s},
            {u"Close"_s, u"Tutup"_s},
            {u"OK"_s, u"OK"_s},
            {u"Filter"_s, u"Jenis berkas"_s},
            {u"File name"_s, u"Nama berkas"_s},
            {u"All Files (*)"_s, u"Semua berkas (*)"_s},
            {u"%1 bytes"_s, u"%1 bita"_s},
        };
        return texts.value(QString::fromUtf8(sourceText));
    }

    [[nodiscard]] bool isEmpty() const override { return false; }
};

} // namespace

void installQtTexts()
{
    static QtTexts *installed = nullptr;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new QtTexts;
    installed->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

} // namespace velto::core

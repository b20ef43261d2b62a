/*
 * Supplies QML with the form theme table and theme colours from the model, a helper that turns
 * question titles into styled text, and a colour blend. The methods keep no state, so C++ code can
 * call the static ones without an instance.
 */
#include "features/forms/forms_look.h"

#include "core/qml_singleton.h"
#include "features/forms/forms_model.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace velto::forms {

FormsLook &FormsLook::instance()
{
    static FormsLook look;
    return look;
}

FormsLook *FormsLook::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<FormsLook>();
}

QVariantList FormsLook::themes()
{
    QVariantList out;
    for (const FormTheme &t : formThemes())
        out.append(QVariantMap{{u"key"_s, t.key}, {u"label"_s, t.label}, {u"color"_s, t.color}});
    return out;
}

QColor FormsLook::themeColor(const QString &key)
{
    return formThemeColor(key);
}

// Escaping comes before the line breaks are turned into tags, otherwise the <br> would be escaped
// too: "a<b", a line break and "c" give "a&lt;b<br>c". The &nbsp; is what ties the star to the
// last word.
QString FormsLook::markedTitle(const QString &title, bool marked, const QColor &markColor)
{
    QString text = title.toHtmlEscaped();
    text.replace(u'\n', u"<br>"_s);
    if (marked)
        text +=
            u"<b><font color=\""_s + markColor.name(QColor::HexRgb) + u"\">&nbsp;*</font></b>"_s;
    return text;
}

QColor FormsLook::mix(const QColor &from, const QColor &to, double amount)
{
    const auto lerp = [amount](double a, double b) { return a + (b - a) * amount; };
    return QColor::fromRgbF(float(lerp(from.redF(), to.redF())),
                            float(lerp(from.greenF(), to.greenF())),
                            float(lerp(from.blueF(), to.blueF())), 1.0F);
}

} // namespace velto::forms

#include "moc_forms_look.cpp"

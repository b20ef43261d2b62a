#include "features/social/caption_cut.h"

#include "features/social/social_ui.h"

#include <QFont>
#include <QTextLayout>
#include <QTextOption>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {
namespace {

// The caption as the styled text lays it out: the author's name in bold with two fixed spaces,
// the tokens semi-bold, line breaks as line separators.
class CaptionLayout final
{
public:
    CaptionLayout(const QString &author, const std::vector<CaptionPiece> &pieces, const QFont &font)
        : m_font(font)
    {
        if (!author.isEmpty()) {
            m_prefix = author + u"\u00A0\u00A0"_s;
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            m_formats.append({0, static_cast<int>(author.size()), bold});
        }
        for (const CaptionPiece &piece : pieces) {
            if (!piece.target.isEmpty()) {
                QTextCharFormat semiBold;
                semiBold.setFontWeight(QFont::DemiBold);
                m_formats.append({static_cast<int>(m_prefix.size() + m_body.size()),
                                  static_cast<int>(piece.text.size()), semiBold});
            }
            m_body += piece.text;
        }
        m_body.replace(u'\n', QChar::LineSeparator);
    }

    [[nodiscard]] qsizetype size() const { return m_body.size(); }

    // Whether the first `keep` characters, with an ellipsis after them when asked, take at most
    // `lines` lines.
    [[nodiscard]] bool fits(qsizetype keep, bool ellipsis, double width, int lines) const
    {
        QString text = m_prefix + m_body.left(keep);
        if (ellipsis)
            text += u'\u2026';
        QTextLayout layout(text, m_font);
        layout.setFormats(m_formats);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.beginLayout();
        int count = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (++count > lines)
                break;
        }
        layout.endLayout();
        return count <= lines;
    }

    [[nodiscard]] QChar at(qsizetype i) const { return m_body.at(i); }

private:
    QFont m_font;
    QString m_prefix;
    QString m_body;
    QList<QTextLayout::FormatRange> m_formats;
};

} // namespace

qsizetype captionFit(const QString &author, const std::vector<CaptionPiece> &pieces,
                     const QFont &font, double width, int lines)
{
    if (lines <= 0 || width <= 0)
        return -1;
    const CaptionLayout layout(author, pieces, font);
    if (layout.fits(layout.size(), false, width, lines))
        return -1;
    // The longest start that fits with its ellipsis: more characters never take fewer lines.
    qsizetype low = 0;
    qsizetype high = layout.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (layout.fits(mid, true, width, lines))
            low = mid;
        else
            high = mid - 1;
    }
    // Never half a character, and the ellipsis right after the last word.
    if (low > 0 && layout.at(low - 1).isHighSurrogate())
        --low;
    while (low > 0 && (layout.at(low - 1).isSpace() || layout.at(low - 1) == QChar::LineSeparator))
        --low;
    return low;
}

} // namespace velto::social

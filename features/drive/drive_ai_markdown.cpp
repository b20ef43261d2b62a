#include "features/drive/drive_ai_markdown.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

namespace {

const QRegularExpression &aiHeadingPattern()
{
    static const QRegularExpression re(uR"(^(#{1,4})\s+(.*)$)"_s);
    return re;
}

const QRegularExpression &aiBulletPattern()
{
    static const QRegularExpression re(uR"(^\s*[-*•]\s+(.*)$)"_s);
    return re;
}

const QRegularExpression &aiNumberPattern()
{
    static const QRegularExpression re(uR"(^\s*(\d+)[.)]\s+(.*)$)"_s);
    return re;
}

QString aiRunsHtml(const std::vector<DriveAiRun> &runs, const QString &codeGround, qreal size)
{
    QString out;
    for (const DriveAiRun &r : runs) {
        const QString text = r.text.toHtmlEscaped();
        switch (r.style) {
        case DriveAiRun::Style::Plain:
            out += text;
            break;
        case DriveAiRun::Style::Bold:
            out += u"<span style=\"font-weight:700\">"_s + text + u"</span>"_s;
            break;
        case DriveAiRun::Style::Italic:
            out += u"<i>"_s + text + u"</i>"_s;
            break;
        case DriveAiRun::Style::Code:
            out += u"<span style=\"font-weight:600;font-size:"_s +
                   QString::number(size > 0 ? size - 1 : 13) + u"px;background-color:"_s +
                   codeGround + u"\">"_s + text + u"</span>"_s;
            break;
        }
    }
    return out;
}

} // namespace

std::vector<DriveAiRun> driveAiRuns(const QString &line)
{
    static const QRegularExpression re(uR"(\*\*(.+?)\*\*|`([^`]+)`|\*(.+?)\*)"_s);
    std::vector<DriveAiRun> runs;
    qsizetype at = 0;
    auto it = re.globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > at)
            runs.push_back({DriveAiRun::Style::Plain, line.mid(at, m.capturedStart() - at)});
        if (m.capturedStart(1) >= 0)
            runs.push_back({DriveAiRun::Style::Bold, m.captured(1)});
        else if (m.capturedStart(2) >= 0)
            runs.push_back({DriveAiRun::Style::Code, m.captured(2)});
        else
            runs.push_back({DriveAiRun::Style::Italic, m.captured(3)});
        at = m.capturedEnd();
    }
    if (at < line.size())
        runs.push_back({DriveAiRun::Style::Plain, line.mid(at)});
    return runs;
}

std::vector<DriveAiBlock> driveAiBlocks(const QString &text)
{
    std::vector<DriveAiBlock> blocks;
    const QString whole = text.trimmed();
    if (whole.isEmpty())
        return blocks;
    for (QString line : whole.split(u'\n')) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (line.trimmed().isEmpty()) {
            blocks.push_back({DriveAiBlock::Kind::Gap, 0, {}, {}});
            continue;
        }
        if (const auto h = aiHeadingPattern().match(line); h.hasMatch()) {
            blocks.push_back({DriveAiBlock::Kind::Heading,
                              static_cast<int>(h.capturedLength(1)),
                              {},
                              driveAiRuns(h.captured(2))});
        } else if (const auto b = aiBulletPattern().match(line); b.hasMatch()) {
            blocks.push_back({DriveAiBlock::Kind::Item, 0, u"•"_s, driveAiRuns(b.captured(1))});
        } else if (const auto n = aiNumberPattern().match(line); n.hasMatch()) {
            blocks.push_back(
                {DriveAiBlock::Kind::Item, 0, n.captured(1) + u'.', driveAiRuns(n.captured(2))});
        } else {
            blocks.push_back({DriveAiBlock::Kind::Paragraph, 0, {}, driveAiRuns(line)});
        }
    }
    return blocks;
}

QString DriveAiHtml::html(const QString &text, const QString &accent, const QString &codeGround,
                          qreal fontSize)
{
    const QString ground = codeGround.toHtmlEscaped();
    const QString ink = accent.toHtmlEscaped();
    QString out;
    for (const DriveAiBlock &b : driveAiBlocks(text)) {
        switch (b.kind) {
        case DriveAiBlock::Kind::Gap:
            out += u"<p style=\"margin:0;font-size:6px;line-height:6px\">&nbsp;</p>"_s;
            break;
        case DriveAiBlock::Kind::Heading:
            // Rich text takes whole pixels only: 16.5 is drawn at 17.
            out += u"<p style=\"margin-top:6px;margin-bottom:2px\"><span style=\"font-weight:700;"
                   u"font-size:"_s +
                   (b.level <= 2 ? u"17px"_s : u"15px"_s) + u"\">"_s +
                   aiRunsHtml(b.runs, ground, fontSize) + u"</span></p>"_s;
            break;
        case DriveAiBlock::Kind::Paragraph:
            out += u"<p style=\"margin:0;line-height:150%\">"_s +
                   aiRunsHtml(b.runs, ground, fontSize) + u"</p>"_s;
            break;
        case DriveAiBlock::Kind::Item:
            // A hanging indent instead of a table per item: the marker stands in the indent.
            out += u"<p style=\"margin:0 0 2px 24px;text-indent:-20px;line-height:150%\">"
                   u"<span style=\"font-weight:700;color:"_s +
                   ink + u"\">"_s + b.marker.toHtmlEscaped() + u"</span>&nbsp;&nbsp;"_s +
                   aiRunsHtml(b.runs, ground, fontSize) + u"</p>"_s;
            break;
        }
    }
    return out;
}

} // namespace velto::drive

#include "moc_drive_ai_markdown.cpp"

// velto-pdf-check <file>: says whether the program may open a PDF from outside. Run by the
// program in a child process with a memory and time limit (core/pdf/pdf_check.cpp); a password,
// if any, comes on standard input so that it never shows in the process list.
//
// Standard output gets one line: "ok <pages>", "password" or "refused <why>"; the exit code is
// 0, 3 or 2 alike. A child killed by its limits counts as a refusal.

#include "pdfcheck/pdf_inspect.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QSizeF>

#include <sys/resource.h>

#include <iostream>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::pdfcheck::TreeVerdict;

namespace {

constexpr int kOk = 0;
constexpr int kRefused = 2;
constexpr int kPassword = 3;
// What opening and drawing the first page may add to the program, measured here as the growth
// of this process's peak resident size.
constexpr long kMaxGrowthKb = 256 * 1024;
// The first page's test drawing: its longer side in pixels.
constexpr int kFirstPagePixels = 1024;

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int answer(int code, const std::string &line)
{
    std::cout << line << std::endl;
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return answer(kRefused, "refused usage: velto-pdf-check <file>");
    const QString path = args.at(1);
    std::string password;
    std::getline(std::cin, password);

    const long before = peakKb();
    const velto::pdfcheck::TreeReport tree =
        velto::pdfcheck::inspectPdf(QFile::encodeName(path).toStdString(), password);
    if (tree.verdict == TreeVerdict::Refused)
        return answer(kRefused, "refused " + tree.reason);

    QPdfDocument document;
    if (!password.empty())
        document.setPassword(QString::fromStdString(password));
    const QPdfDocument::Error error = document.load(path);
    if (error == QPdfDocument::Error::IncorrectPassword) {
        // Both libraries must agree that the lock is all they met: the program then stops at the
        // same lock before reading any page.
        if (tree.verdict == TreeVerdict::NeedsPassword || tree.verdict == TreeVerdict::Unreadable)
            return answer(kPassword, "password");
        return answer(kRefused, "refused locks disagree");
    }
    if (error != QPdfDocument::Error::None)
        return answer(kRefused, "refused unreadable");
    const int pages = document.pageCount();
    if (pages <= 0 || pages > 2000)
        return answer(kRefused, "refused page count");
    if (tree.verdict == TreeVerdict::NeedsPassword)
        return answer(kRefused, "refused locks disagree");
    if (tree.verdict == TreeVerdict::Sound && tree.pages != pages)
        return answer(kRefused, "refused page trees disagree");

    const QSizeF size = document.pagePointSize(0);
    if (!(size.width() > 0 && size.height() > 0))
        return answer(kRefused, "refused first page");
    const QSize pixels = size.scaled(kFirstPagePixels, kFirstPagePixels, Qt::KeepAspectRatio)
                             .toSize()
                             .expandedTo({1, 1});
    const QImage first = document.render(0, pixels);
    if (first.isNull())
        return answer(kRefused, "refused first page");
    if (peakKb() - before > kMaxGrowthKb)
        return answer(kRefused, "refused memory");
    return answer(kOk, "ok " + std::to_string(pages));
}

#pragma once

#include "features/scanner/scan_models.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <vector>

namespace velto::scanner {

// The review of one scan: its pages rendered in the background, the page tools, the recognised
// text and the way out through export.
class ScanReviewScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The pages in output order: {id, image, processed, filter, filterLabel, composite, stamps}.
    Q_PROPERTY(QVariantList pages READ pages NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    // The page shown large.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY changed)
    // The scan's name (title) and "n halaman · filter".
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // A long operation runs; status is its message.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // Not exported since it was opened or last changed: leaving asks first.
    Q_PROPERTY(bool unsaved READ unsaved NOTIFY changed)
    // An import runs.
    Q_PROPERTY(bool importing READ importing NOTIFY changed)
    // The export choices as they stand.
    Q_PROPERTY(QString nameTemplate READ nameTemplate NOTIFY changed)
    Q_PROPERTY(QString docType READ docType NOTIFY changed)
    Q_PROPERTY(int seq READ seq NOTIFY changed)
    Q_PROPERTY(QString quality READ quality NOTIFY changed)

public:
    explicit ScanReviewScreenState(QObject *parent = nullptr);
    ~ScanReviewScreenState() override;

    [[nodiscard]] QVariantList pages() const;
    [[nodiscard]] int pageCount() const { return int(m_pages.size()); }
    [[nodiscard]] int currentIndex() const;
    void setCurrentIndex(int index);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] bool unsaved() const { return m_unsaved; }
    [[nodiscard]] bool importing() const { return m_importing; }
    [[nodiscard]] QString nameTemplate() const { return m_template; }
    [[nodiscard]] QString docType() const { return m_docType; }
    [[nodiscard]] int seq() const { return m_seq; }
    [[nodiscard]] QString quality() const { return scanQualityName(m_quality); }
    [[nodiscard]] ScanPage *current() const;
    [[nodiscard]] const std::vector<std::unique_ptr<ScanPage>> &pageList() const { return m_pages; }

    // Reads the stored export choices.
    Q_INVOKABLE void loadPrefs();
    // Adds photos as pages (corners found on each); for the gallery and for tests.
    Q_INVOKABLE void addPhotos(const QStringList &paths);
    // "Impor dari galeri".
    Q_INVOKABLE void importFromGallery();
    // "Putar": a quarter turn clockwise.
    Q_INVOKABLE void rotate();
    // "Hapus": the current page goes at once.
    Q_INVOKABLE void deletePage();
    // A thumbnail dragged from one position to another (to counted before the page is taken out).
    Q_INVOKABLE void movePage(int from, int to);
    // The filter sheet's choice; apply to every page or the current one.
    Q_INVOKABLE void chooseFilter(int filter, bool all);
    // The filter index of the current page, -1 without one.
    Q_INVOKABLE int currentFilter() const;
    // Starts the six filter previews of the current page; previewReady reports each.
    Q_INVOKABLE void previewFilters();
    // "Potong": opens the crop screen unless the page is a combined one.
    Q_INVOKABLE void crop();
    // The crop screen applied new corners (8 fractions) and turns; false when unchanged.
    Q_INVOKABLE bool applyCrop(const QVariantList &quad, int turns);
    // "Teks (OCR)": recognises the pages, then textReady gives the text.
    Q_INVOKABLE void showText();
    // The name an export sheet previews for a pattern and a type.
    Q_INVOKABLE QString previewName(const QString &pattern, const QString &type) const;
    // The export sheet's answer: {template, docType, target, quality, asJpg, textLayer, a4,
    // private}.
    Q_INVOKABLE void exportWith(const QVariantMap &options);
    // The folder chosen for a storage upload ("" when dismissed).
    Q_INVOKABLE void answerFolder(const QString &folderId);
    Q_INVOKABLE void copyText(const QString &text);
    Q_INVOKABLE void shareText(const QString &text);
    // The user confirmed leaving: nothing is kept.
    Q_INVOKABLE void discard();
    // The pages a camera screen captured: appended ("Tambah halaman", the first visit) or, for
    // "Foto ulang", put in the current page's place.
    Q_INVOKABLE void receivePages(QObject *camera, bool retake);
    // The pages parked under ticket by another part of the program (photos shared with it);
    // false when the ticket holds none.
    Q_INVOKABLE bool receiveParked(const QString &ticket);
    // The text a new stamp of a kind starts with.
    Q_INVOKABLE QString stampText(const QString &kind) const;
    // "Cap": a stamp of a kind with its text on the current page; false when the text is blank.
    Q_INVOKABLE bool addStamp(const QString &kind, const QString &text);
    // A stamp of the current page dragged by (dx, dy) on a page box of w × h.
    Q_INVOKABLE void moveStamp(int index, qreal dx, qreal dy, qreal w, qreal h);
    Q_INVOKABLE void removeStamp(int index);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void cropRequested(const QString &path, const QVariantList &quad, int turns);
    void previewReady(int filter, const QString &image);
    void textReady(const QString &text);
    void folderRequested(const QVariantList &folders);
    void folderAnswered(const QString &folderId);
    // The last page was deleted: the screen closes without asking.
    void emptied();
    // An export goes on in another part of the program (signing, the PDF tools).
    void routeRequested(const QString &location, const QVariantMap &source);

private:
    QCoro::Task<> importGallery();
    QCoro::Task<> addPhotosTask(QStringList paths);
    QCoro::Task<> processAll();
    QCoro::Task<> previews(QString pageId);
    QCoro::Task<> ocrRun();
    QCoro::Task<> exportRun(QVariantMap options);
    QCoro::Task<> saveDrive(std::vector<std::pair<QString, QString>> files, bool privateFiles);
    QCoro::Task<> showRendered(QString pageId);
    void changedPage(ScanPage *page);
    void savePrefs();
    void setBusy(bool on, const QString &status = {});
    [[nodiscard]] std::vector<ScanPage *> rawPages() const;
    [[nodiscard]] ScanPage *findPage(const QString &id) const;

    std::vector<std::unique_ptr<ScanPage>> m_pages;
    // The rendered image of a page as a file for the views, by page id.
    QHash<QString, QString> m_images;
    int m_index = 0;
    ScanQuality m_quality = ScanQuality::balanced;
    bool m_busy = false;
    bool m_importing = false;
    bool m_unsaved = true;
    QString m_status;
    QString m_template = QStringLiteral("Scan {tanggal} {jam}");
    QString m_docType = QStringLiteral("Scan");
    int m_seq = 1;
};

} // namespace velto::scanner

#include "features/center/hris/payslips_copy.h"

#include "core/app_paths.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/prefs.h"
#include "core/sealed_store.h"
#include "core/session_scope.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::hris {

namespace {

Q_LOGGING_CATEGORY(lcPayslipsCopy, "velto.center.hris")

// Where an earlier version kept the answer in the clear, with the main API's offline copies.
constexpr char16_t kPlainCopyKey[] = u"cache:/center/payslips";

void removePayslipPdfs()
{
    try {
        QDir dir(core::AppPaths::privateTempDir());
        for (const QString &name : dir.entryList({u"slip-*.pdf"_s}, QDir::Files | QDir::Hidden))
            dir.remove(name);
    } catch (const std::exception &e) {
        qCWarning(lcPayslipsCopy) << "payslip PDFs not removed:" << e.what();
    }
}

} // namespace

PayslipsCopy::PayslipsCopy()
    // The copy can be thrown away: with no key in the store a new one is made, and a copy
    // sealed under a lost key is refused and removed.
    : m_store(std::make_unique<core::SealedStore>(QString::fromLatin1(kKeyName), nullptr))
{}

PayslipsCopy::~PayslipsCopy() = default;

PayslipsCopy &PayslipsCopy::instance()
{
    static PayslipsCopy *copy = [] {
        auto *made = new PayslipsCopy; // lives as long as the process
        core::SessionScope::instance().add(u"payslips copy"_s, [made] { made->clear(); });
        return made;
    }();
    return *copy;
}

QString PayslipsCopy::filePath()
{
    return core::AppPaths::dataDir() + u'/' + QString::fromLatin1(kFileName);
}

QCoro::Task<> PayslipsCopy::save(Json answer, quint64 session)
{
    try {
        Json record = Json::object();
        record["at"] = core::Clock::instance()
                           .now()
                           .toLocalTime()
                           .toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s)
                           .toStdString();
        record["data"] = std::move(answer);
        const QByteArray plain = QByteArray::fromStdString(record.dump());
        // Reading the key is the one wait: a session that ended meanwhile keeps that user's
        // payslips off the disk.
        co_await m_store->key();
        if (session != m_session)
            co_return;
        const QString path = filePath();
        co_await m_store->sealToFile(path, plain);
        core::Prefs::instance().remove(QString::fromUtf16(kPlainCopyKey));
    } catch (const std::exception &e) {
        qCWarning(lcPayslipsCopy) << "payslips copy not written:" << e.what();
    }
}

QCoro::Task<std::optional<Json>> PayslipsCopy::load()
{
    std::optional<Json> out;
    try {
        const std::optional<QByteArray> plain = co_await m_store->openFile(filePath());
        if (!plain)
            co_return std::nullopt;
        Json record = core::parseJsonOrThrow(*plain);
        if (!record.is_object() || !record.contains("data") || !record["data"].is_object())
            throw core::SealedDataDamaged("isi salinan slip tidak dikenal");
        Json data = record["data"];
        data["_offline"] = true;
        data["_cachedAt"] = record.contains("at") ? record["at"] : Json(nullptr);
        out = std::move(data);
    } catch (const core::SealKeyUnavailable &e) {
        // The key may come back; the copy stays.
        qCWarning(lcPayslipsCopy) << "payslips copy not opened:" << e.what();
    } catch (const std::exception &e) {
        qCWarning(lcPayslipsCopy) << "payslips copy refused:" << e.what();
        QFile::remove(filePath());
    }
    co_return out;
}

void PayslipsCopy::clear()
{
    ++m_session;
    m_store->forgetKey();
    try {
        QFile::remove(filePath());
    } catch (const std::exception &e) {
        qCWarning(lcPayslipsCopy) << "payslips copy not removed:" << e.what();
    }
    removePayslipPdfs();
}

} // namespace velto::center::hris

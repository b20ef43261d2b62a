#include "pdfcheck/pdf_inspect.h"

#include "pdfcheck/mapped_file.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velto::pdfcheck {
namespace {

// Thrown by the walk when a bound is passed; its text goes to the log only.
class Refusal : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Counts decoded bytes and stops the decoder once the budget is spent, so that a small stream
// that inflates to gigabytes costs no more than the budget.
class CountingSink final : public Pipeline
{
public:
    explicit CountingSink(std::uint64_t budget) : Pipeline("velto-count", nullptr), m_budget(budget)
    {}
    void write(unsigned char const *, size_t len) override
    {
        m_count += len;
        if (m_count > m_budget) {
            m_exceeded = true;
            throw std::runtime_error("budget spent");
        }
    }
    void finish() override {}
    [[nodiscard]] std::uint64_t count() const { return m_count; }
    [[nodiscard]] bool exceeded() const { return m_exceeded; }

private:
    std::uint64_t m_budget;
    std::uint64_t m_count = 0;
    bool m_exceeded = false;
};

// Keeps the decoded bytes, up to a budget (past it the file is refused).
class KeepingSink final : public Pipeline
{
public:
    explicit KeepingSink(std::uint64_t budget) : Pipeline("velto-keep", nullptr), m_budget(budget)
    {}
    void write(unsigned char const *data, size_t len) override
    {
        if (m_data.size() + len > m_budget) {
            m_exceeded = true;
            throw std::runtime_error("budget spent");
        }
        m_data.append(reinterpret_cast<const char *>(data), len);
    }
    void finish() override {}
    [[nodiscard]] const std::string &data() const { return m_data; }
    [[nodiscard]] bool exceeded() const { return m_exceeded; }

private:
    std::uint64_t m_budget;
    std::string m_data;
    bool m_exceeded = false;
};

bool pdfDelimiter(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) || std::strchr("()<>[]{}/%", c) != nullptr;
}

// How often each named object is drawn ("/Name Do") by a content stream. Strings and comments
// are skipped; anything else that reads as a use counts as one, which can only count too many.
std::map<std::string, std::uint64_t> drawnNames(const std::string &content)
{
    std::map<std::string, std::uint64_t> uses;
    std::string lastName;
    std::size_t i = 0;
    const std::size_t n = content.size();
    while (i < n) {
        const char c = content[i];
        if (c == '%') {
            while (i < n && content[i] != '\n' && content[i] != '\r')
                ++i;
        } else if (c == '(') {
            int depth = 0;
            for (; i < n; ++i) {
                if (content[i] == '\\') {
                    ++i;
                } else if (content[i] == '(') {
                    ++depth;
                } else if (content[i] == ')' && --depth == 0) {
                    ++i;
                    break;
                }
            }
            lastName.clear();
        } else if (c == '/') {
            std::size_t end = i + 1;
            while (end < n && !pdfDelimiter(content[end]))
                ++end;
            lastName = content.substr(i, end - i);
            i = end;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            std::size_t end = i + 1;
            while (end < n && !pdfDelimiter(content[end]))
                ++end;
            if (end - i == 2 && content.compare(i, 2, "Do") == 0 && !lastName.empty())
                ++uses[lastName];
            if (end - i != 0)
                lastName.clear();
            i = std::max(end, i + 1);
        }
    }
    return uses;
}

class Inspector
{
public:
    Inspector(QPDF &pdf, const TreeBounds &bounds) : m_pdf(pdf), m_bounds(bounds) {}

    int walk()
    {
        QPDFObjectHandle root = m_pdf.getRoot().getKey("/Pages");
        if (!root.isDictionary())
            throw Refusal("no page tree");
        struct Item
        {
            QPDFObjectHandle node;
            int depth;
            QPDFObjectHandle resources;
        };
        std::vector<Item> stack{{root, 0, QPDFObjectHandle::newNull()}};
        std::set<QPDFObjGen> nodes;
        int pages = 0;
        while (!stack.empty()) {
            Item item = std::move(stack.back());
            stack.pop_back();
            QPDFObjectHandle &node = item.node;
            if (!node.isDictionary())
                continue;
            QPDFObjectHandle resources = node.getKey("/Resources");
            if (!resources.isDictionary())
                resources = item.resources;
            QPDFObjectHandle kids = node.getKey("/Kids");
            if (!kids.isArray()) {
                if (++pages > m_bounds.maxPages)
                    throw Refusal("too many pages");
                checkPage(node, resources);
                continue;
            }
            if (node.isIndirect() && !nodes.insert(node.getObjGen()).second)
                throw Refusal("page tree has a loop");
            if (item.depth >= m_bounds.maxDepth)
                throw Refusal("page tree too deep");
            const int count = kids.getArrayNItems();
            if (count > m_bounds.maxPages - pages || count + stack.size() > 4u * m_bounds.maxPages)
                throw Refusal("too many pages");
            // In reverse, so that pages are checked in their order.
            for (int i = count - 1; i >= 0; --i)
                stack.push_back({kids.getArrayItem(i), item.depth + 1, resources});
        }
        if (pages == 0)
            throw Refusal("no pages");
        return pages;
    }

private:
    void checkPage(QPDFObjectHandle page, QPDFObjectHandle resources)
    {
        if (page.isIndirect() && !m_pages.insert(page.getObjGen()).second)
            return; // the same page again: checked already
        PageLoad load;
        QPDFObjectHandle contents = page.getKey("/Contents");
        if (contents.isArray() && contents.getArrayNItems() > 10000)
            throw Refusal("too many content streams");
        const std::vector<QPDFObjectHandle> streams = contents.isArray()
                                                          ? contents.getArrayAsVector()
                                                          : std::vector<QPDFObjectHandle>{contents};
        // What the page draws with every use of a form counted: a small form drawn by a form
        // drawn by a form, each many times, draws millions of times what it holds. Each content
        // stream is decoded once for both its size and what it draws.
        std::uint64_t drawn = 0;
        for (QPDFObjectHandle stream : streams) {
            if (!stream.isStream())
                continue;
            const std::string data = kept(stream);
            // A stream shared between pages counts once.
            if (!stream.isIndirect() || m_streams.insert(stream.getObjGen()).second) {
                load.content += data.size();
                if (load.content > m_bounds.maxPageContent)
                    throw Refusal("content too large");
            }
            drawn = addDrawn(drawn, costOf(data, resources, 0));
        }
        checkResources(resources, 0, load);
        if (drawn > m_bounds.maxPageDrawn)
            throw Refusal("forms draw too much");
    }

    // The stream decoded, refused past the bound of a page's content.
    std::string kept(QPDFObjectHandle stream)
    {
        KeepingSink sink(m_bounds.maxPageContent);
        (void)stream.pipeStreamData(&sink, 0, qpdf_dl_all, true, false);
        if (sink.exceeded())
            throw Refusal("content too large");
        return sink.data();
    }

    static std::uint64_t addDrawn(std::uint64_t a, std::uint64_t b)
    {
        return b > UINT64_MAX - a ? UINT64_MAX : a + b;
    }

    // The bytes a content stream draws: its own, and each form it draws as often as it draws it.
    std::uint64_t contentCost(QPDFObjectHandle stream, QPDFObjectHandle resources, int depth)
    {
        if (!stream.isStream())
            return 0;
        if (depth > 16)
            throw Refusal("forms nested too deep");
        return costOf(kept(stream), resources, depth);
    }

    // What decoded content draws: its own bytes, and each form it draws as often as it draws it.
    std::uint64_t costOf(const std::string &content, QPDFObjectHandle resources, int depth)
    {
        std::uint64_t cost = content.size();
        QPDFObjectHandle xobjects =
            resources.isDictionary() ? resources.getKey("/XObject") : QPDFObjectHandle::newNull();
        if (!xobjects.isDictionary())
            return cost;
        for (const auto &[name, uses] : drawnNames(content)) {
            QPDFObjectHandle x = xobjects.getKey(name);
            if (!x.isStream() || !x.getDict().getKey("/Subtype").isNameAndEquals("/Form"))
                continue;
            const std::uint64_t once = formCost(x, resources, depth + 1);
            const std::uint64_t all =
                once != 0 && uses > UINT64_MAX / once ? UINT64_MAX : once * uses;
            cost = addDrawn(cost, all);
            if (cost > m_bounds.maxPageDrawn)
                throw Refusal("forms draw too much");
        }
        return cost;
    }

    // What one use of a form draws; kept per form, a form that draws itself refused.
    std::uint64_t formCost(QPDFObjectHandle form, QPDFObjectHandle outer, int depth)
    {
        const bool shared = form.isIndirect();
        if (shared) {
            if (const auto it = m_formCost.find(form.getObjGen()); it != m_formCost.end())
                return it->second;
            if (!m_drawing.insert(form.getObjGen()).second)
                throw Refusal("a form draws itself");
        }
        QPDFObjectHandle resources = form.getDict().getKey("/Resources");
        // A form without resources of its own draws with those of what draws it.
        if (!resources.isDictionary())
            resources = outer;
        const std::uint64_t cost = addDrawn(1, contentCost(form, resources, depth));
        if (shared) {
            m_drawing.erase(form.getObjGen());
            m_formCost[form.getObjGen()] = cost;
        }
        return cost;
    }

    // The decoded size of one stream, at most budget (past it the file is refused).
    std::uint64_t decoded(QPDFObjectHandle stream, std::uint64_t budget)
    {
        if (!stream.isStream())
            return 0;
        if (stream.isIndirect() && !m_streams.insert(stream.getObjGen()).second)
            return 0; // shared between pages: decoded once
        CountingSink sink(budget);
        (void)stream.pipeStreamData(&sink, 0, qpdf_dl_all, true, false);
        if (sink.exceeded())
            throw Refusal("content too large");
        return sink.count();
    }

    // What one page draws: its content and its forms' content decoded, its pictures at their
    // declared size. A form or picture used twice on the page counts once.
    struct PageLoad
    {
        std::uint64_t content = 0;
        std::uint64_t pictures = 0;
        std::set<QPDFObjGen> seen;
    };

    void checkResources(QPDFObjectHandle resources, int depth, PageLoad &load)
    {
        if (!resources.isDictionary() || depth > 8)
            return;
        QPDFObjectHandle xobjects = resources.getKey("/XObject");
        if (!xobjects.isDictionary())
            return;
        for (const std::string &key : xobjects.getKeys()) {
            QPDFObjectHandle x = xobjects.getKey(key);
            if (!x.isStream())
                continue;
            if (x.isIndirect() && !load.seen.insert(x.getObjGen()).second)
                continue;
            QPDFObjectHandle dict = x.getDict();
            QPDFObjectHandle subtype = dict.getKey("/Subtype");
            if (subtype.isNameAndEquals("/Image")) {
                load.pictures += imageBytes(dict);
                if (load.pictures > m_bounds.maxImageBytes)
                    throw Refusal("pictures too large");
            } else if (subtype.isNameAndEquals("/Form")) {
                if (++m_forms > 20000)
                    throw Refusal("too many forms");
                load.content += decoded(x, m_bounds.maxPageContent - load.content);
                checkResources(dict.getKey("/Resources"), depth + 1, load);
            }
        }
    }

    // A picture's decoded size: held at four bytes a pixel whatever its depth.
    std::uint64_t imageBytes(QPDFObjectHandle dict)
    {
        auto number = [&](const char *key) {
            QPDFObjectHandle v = dict.getKey(key);
            return v.isInteger() ? v.getIntValue() : 0;
        };
        const long long width = number("/Width");
        const long long height = number("/Height");
        if (width < 0 || height < 0 || width > 1'000'000 || height > 1'000'000)
            throw Refusal("pictures too large");
        return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
    }

    QPDF &m_pdf;
    const TreeBounds &m_bounds;
    std::set<QPDFObjGen> m_pages;
    std::set<QPDFObjGen> m_streams;
    int m_forms = 0;
    std::map<QPDFObjGen, std::uint64_t> m_formCost;
    std::set<QPDFObjGen> m_drawing;
};

// The library's object parser takes seconds for one array of a million references; a plain
// look at the bytes finds such a /Kids array (outside compressed object streams) at once.
bool rawKidsTooMany(const MappedFile &file, int maxPages)
{
    if (!file.data())
        return false;
    const char *const end = file.data() + file.size();
    const char *at = file.data();
    while ((at = static_cast<const char *>(
                memmem(at, static_cast<std::size_t>(end - at), "/Kids", 5)))) {
        at += 5;
        while (at < end && (*at == ' ' || *at == '\r' || *at == '\n' || *at == '\t'))
            ++at;
        if (at >= end || *at != '[')
            continue;
        int refs = 0;
        for (++at; at < end && *at != ']'; ++at) {
            if (*at == 'R' && ++refs > maxPages)
                return true;
        }
    }
    return false;
}

// The walk over the file's bytes in memory (or, when they are not, over the file read as it goes).
TreeReport inspect(const std::string &name, const char *data, std::size_t size,
                   const std::string &password, const TreeBounds &bounds)
{
    TreeReport report;
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    try {
        if (data)
            pdf.processMemoryFile(name.c_str(), data, size, password.c_str());
        else
            pdf.processFile(name.c_str(), password.c_str());
    } catch (const QPDFExc &e) {
        report.verdict = e.getErrorCode() == qpdf_e_password ? TreeVerdict::NeedsPassword
                                                             : TreeVerdict::Unreadable;
        report.reason = e.what();
        return report;
    } catch (const std::exception &e) {
        report.reason = e.what();
        return report;
    }
    try {
        Inspector inspector(pdf, bounds);
        report.pages = inspector.walk();
        report.verdict = TreeVerdict::Sound;
    } catch (const Refusal &e) {
        report.verdict = TreeVerdict::Refused;
        report.reason = e.what();
    } catch (const std::exception &e) {
        // The tree is damaged past what the library reads; the renderer gets its chance.
        report.verdict = TreeVerdict::Unreadable;
        report.reason = e.what();
    }
    return report;
}

} // namespace

TreeReport inspectPdf(const std::string &path, const std::string &password,
                      const TreeBounds &bounds)
{
    const MappedFile file(path);
    if (rawKidsTooMany(file, bounds.maxPages)) {
        TreeReport report;
        report.verdict = TreeVerdict::Refused;
        report.reason = "too many pages";
        return report;
    }
    return inspect(path, file.data(), file.size(), password, bounds);
}

TreeReport inspectPdfBytes(const std::string &bytes)
{
    return inspect("memory", bytes.data(), bytes.size(), {}, {});
}

} // namespace velto::pdfcheck

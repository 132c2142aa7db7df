#include "store/SessionRecord.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "HostText.h"
#include "text/AnsiString.h"

namespace {

QString TextOf(const char* moduleText) { return moduleText ? FromModuleText(moduleText) : QString(); }

// Shortest text that reads back as the same value; JSON has no NaN or infinity.
template <class T>
QString Number(T value) {
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QString("null");
}

struct JsonFieldWriter {
    QString& out;
    bool withValues;
    bool first = true;

    void Key(const char* name) {
        if (!first) out += ", ";
        first = false;
        out += JsonString(name) + ": ";
    }
    void Put(const char* name, const QString& value) {
        Key(name);
        out += withValues ? value : "null";
    }
    void operator()(const char* name, double v) { Put(name, Number(v)); }
    void operator()(const char* name, float v) { Put(name, Number(v)); }
    void operator()(const char* name, std::int32_t v) { Put(name, QString::number(v)); }
    void operator()(const char* name, std::uint8_t v) { Put(name, QString::number(v)); }
    void operator()(const char* name, const QString& v) { Put(name, JsonString(v)); }
};

}  // namespace

ResultsCopy ResultsCopy::From(const TRN_RESULTS& r) {
    ResultsCopy c;
    ForEachResultField(
        [](const char*, auto& to, const auto& from) {
            if constexpr (std::is_same_v<std::decay_t<decltype(to)>, QString>)
                to = TextOf(from);
            else
                to = from;
        },
        c, r);
    return c;
}

QString JsonString(const QString& text) {
    QString out = "\"";
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c.unicode() < 0x20)
                out += QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
            else
                out += c;
        }
    }
    return out + "\"";
}

QString ResultsJson(const std::optional<ResultsCopy>& results, int returnValue) {
    QString out = "{";
    JsonFieldWriter writer{out, results.has_value()};
    const ResultsCopy none;
    ForEachResultField(writer, results ? *results : none);
    writer.Key("ShowExerForm");
    out += QString::number(returnValue) + "}";
    return out;
}

QString SessionJson(const SessionRecord& record) {
    QString out = "{";
    out += "\"patientId\": " + QString::number(record.patientId);
    out += ", \"patient\": " + JsonString(record.patientName);
    out += ", \"number\": " + QString::number(record.number);
    out += ", \"started\": " + JsonString(record.started);
    out += ", \"ended\": " + JsonString(record.ended);
    out += ", \"status\": " + JsonString(record.Failed() ? "failed" : "done");
    out += ", \"failure\": " + JsonString(record.failure);
    out += ", \"results\": " + ResultsJson(record.results, record.returnValue);
    return out + "}";
}

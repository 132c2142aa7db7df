#include "store/SessionRecord.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "text/AnsiString.h"

namespace {

std::string Utf8Of(const char* cp1250) { return cp1250 ? AnsiString(cp1250).ToUtf8() : std::string(); }

// Shortest text that reads back as the same value; JSON has no NaN or infinity.
template <class T>
std::string Number(T value) {
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("null");
}

struct JsonFieldWriter {
    std::string& out;
    bool withValues;
    bool first = true;

    void Key(const char* name) {
        if (!first) out += ", ";
        first = false;
        out += JsonString(name) + ": ";
    }
    void Put(const char* name, const std::string& value) {
        Key(name);
        out += withValues ? value : "null";
    }
    void operator()(const char* name, double v) { Put(name, Number(v)); }
    void operator()(const char* name, float v) { Put(name, Number(v)); }
    void operator()(const char* name, std::int32_t v) { Put(name, std::to_string(v)); }
    void operator()(const char* name, std::uint8_t v) { Put(name, std::to_string(v)); }
    void operator()(const char* name, const std::string& v) { Put(name, JsonString(v)); }
};

}  // namespace

ResultsCopy ResultsCopy::From(const TRN_RESULTS& r) {
    ResultsCopy c;
    ForEachResultField(
        [](const char*, auto& to, const auto& from) {
            if constexpr (std::is_same_v<std::decay_t<decltype(to)>, std::string>)
                to = Utf8Of(from);
            else
                to = from;
        },
        c, r);
    return c;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string ResultsJson(const std::optional<ResultsCopy>& results, int returnValue) {
    std::string out = "{";
    JsonFieldWriter writer{out, results.has_value()};
    const ResultsCopy none;
    ForEachResultField(writer, results ? *results : none);
    writer.Key("ShowExerForm");
    out += std::to_string(returnValue) + "}";
    return out;
}

std::string SessionJson(const SessionRecord& record) {
    std::string out = "{";
    out += "\"patientId\": " + std::to_string(record.patientId);
    out += ", \"patient\": " + JsonString(record.patientName);
    out += ", \"number\": " + std::to_string(record.number);
    out += ", \"started\": " + JsonString(record.started);
    out += ", \"ended\": " + JsonString(record.ended);
    out += ", \"status\": " + JsonString(record.Failed() ? "failed" : "done");
    out += ", \"failure\": " + JsonString(record.failure);
    out += ", \"results\": " + ResultsJson(record.results, record.returnValue);
    return out + "}";
}

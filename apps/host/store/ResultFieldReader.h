#pragma once
// Reads a results record's fields by their names from anything whose
// value(QString) gives a value with toDouble, toInt and toString: a row of
// the sessions table, or the object an unsaved session's file holds.  One
// reader, so both stores convert every field the same way.

#include <QString>
#include <cstdint>

template <class Source>
struct ResultFieldReader {
    const Source& source;
    auto Value(const char* name) const { return source.value(QString::fromLatin1(name)); }
    void operator()(const char* name, double& v) { v = Value(name).toDouble(); }
    void operator()(const char* name, float& v) { v = static_cast<float>(Value(name).toDouble()); }
    void operator()(const char* name, std::int32_t& v) { v = Value(name).toInt(); }
    void operator()(const char* name, std::uint8_t& v) { v = static_cast<std::uint8_t>(Value(name).toInt()); }
    void operator()(const char* name, QString& v) { v = Value(name).toString(); }
};

#pragma once
// Broken files as a therapist may come to have them, for the host's tests:
// resource packages that are empty, cut off in their directory or in their
// data, noise, without a phrase list or with a phrase list of no usable line;
// a database file with a damaged page; and another program's lock on a
// database.  Each package case says what the host's message must say of it.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <random>
#include <vector>

#include "data/PackageWriter.h"
#include "data/ResDatFile.h"

namespace badfiles {

inline QString SamplePackagePath() { return QString(KW_BIN_DIR) + "/tbz_Kwelmor.dat"; }

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a file anew: what stood at the path (a link to the sample package,
// say) is removed first, never written through.
inline bool WriteFresh(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The first `size` bytes of the sample package, as a copy that stopped short.
inline QByteArray SampleHead(qint64 size) {
    QFile file(SamplePackagePath());
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

// The same bytes on every run.
inline QByteArray Noise(int size) {
    std::mt19937 generator(20260301);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

inline QByteArray PackageOf(const std::vector<PackageItem>& items) {
    const std::vector<std::uint8_t> bytes = BuildPackage(items);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

inline PackageItem TextEntry(const char* name, const std::string& utf8) {
    const AnsiString text = AnsiString::FromUtf8(utf8);
    return {name, std::vector<std::uint8_t>(text.begin(), text.end()), 1};
}

struct PackageCase {
    const char* name;
    QByteArray (*bytes)();
    const char* english;  // what the message says of the package, in each language
    const char* polish;
};

// The sample's directory has hundreds of entries: 10,000 bytes end inside it.
// Its data begins after the 256 KiB directory window: 40,000 bytes more hold
// the phrase list but not the pictures and sounds after it.
inline const std::vector<PackageCase>& PackageCases() {
    static const std::vector<PackageCase> cases = {
        {"empty", [] { return QByteArray(); }, "is empty (0 bytes)", "jest pusty (0 bajtów)"},
        {"cut off in its directory", [] { return SampleHead(10000); },
         "is damaged: its directory cannot be read whole (entry ", "jego spisu nie da się przeczytać w całości"},
        {"cut off in its data", [] { return SampleHead(kResDirectoryWindow + 40000); },
         "entries lie past the end of the file (the first: ", "pozycji leży poza końcem pliku"},
        {"noise", [] { return Noise(300000); }, "is damaged: its directory cannot be read whole (",
         "jego spisu nie da się przeczytać w całości"},
        {"text", [] { return QByteArray("not a package at all"); },
         "is damaged: its directory cannot be read whole (entry 1 of ", "plik jest ucięty albo nie jest pakietem"},
        {"without a phrase list",
         [] { return PackageOf({{"pic\\kot.jpg", {0xFF, 0xD8}, 255}}); }, "holds no phrase list Kwelmor.txt",
         "nie zawiera listy fraz Kwelmor.txt"},
        {"with no usable phrase",
         [] {
             // A missing-word number past the phrase, an unknown tag, too few fields, a blank line.
             return PackageOf({TextEntry("Kwelmor.txt", "PDST 1 1 5 Ala ma kota\r\nXXXX 1 1 1 zły znacznik\r\n"
                                                        "tylko tekst\r\n\r\n")});
         },
         "holds no usable phrase: every session would end at once", "nie zawiera żadnej frazy, której można użyć"},
        {"with phrases of levels no session reaches",
         [] { return PackageOf({TextEntry("Kwelmor.txt", "DPOR 0 1 1 zły jak osa\r\nDPOR 99 1 1 biały jak śnieg\r\n")}); },
         "holds no usable phrase: every session would end at once", "nie zawiera żadnej frazy, której można użyć"},
        {"with phrases past the window's limits",
         [] {
             return PackageOf({TextEntry("Kwelmor.txt", "DPOR 1 1 1 a b c d e f g h i j k l m\r\n"
                                                        "PDST 1 0 Ala ma kota.\r\n")});
         },
         "holds no usable phrase: every session would end at once", "nie zawiera żadnej frazy, której można użyć"},
    };
    return cases;
}

// Damages the first page of `table` in the SQLite file at `path` in place,
// as a failing disk or a crashed copy would; returns the file's bytes from before.
inline QByteArray DamageTable(const QString& path, const char* table) {
    int rootPage = 0;
    int pageSize = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "damage");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare("SELECT rootpage FROM sqlite_master WHERE name = :name");
            query.bindValue(":name", table);
            if (query.exec() && query.next()) rootPage = query.value(0).toInt();
            if (query.exec("PRAGMA page_size") && query.next()) pageSize = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase("damage");
    const QByteArray before = ReadAll(path);
    QFile file(path);
    if (rootPage > 1 && pageSize > 0 && file.open(QIODevice::ReadWrite) &&
        file.seek(static_cast<qint64>(rootPage - 1) * pageSize))
        file.write(Noise(pageSize));
    return before;
}

// Another program's hold on a database (db_lock_holder), from its start until Release.
class DatabaseLock {
public:
    enum Kind { Exclusive, WriteUnderWay };

    DatabaseLock(const QString& path, Kind kind) {
        holder_.start(KW_LOCK_HOLDER, {path, kind == Exclusive ? "exclusive" : "write"});
        held_ = holder_.waitForReadyRead(30000) && holder_.readLine().trimmed() == "held";
    }
    ~DatabaseLock() { Release(); }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    bool Held() const { return held_; }
    // The holder rolls back and ends: the database is as it was before the lock.
    void Release() {
        if (holder_.state() == QProcess::NotRunning) return;
        holder_.closeWriteChannel();
        if (!holder_.waitForFinished(30000)) holder_.kill();
        holder_.waitForFinished();
        held_ = false;
    }

private:
    QProcess holder_;
    bool held_ = false;
};

}  // namespace badfiles

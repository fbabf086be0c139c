#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qb {

// One settings file read and written the way Windows profile files are: section and key names
// case-insensitive, values verbatim, every line the program does not change kept as it was.
// Duplicate sections or keys: the first one counts. Lines before the first section belong to
// no section. Writes replace the file atomically and are serialised process-wide, so several
// objects (or threads) may work on the same file; copies of the program take turns writing it
// through the lock file "<file>.wlock" beside it, as the data files' writers do.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // The text after the first '=', blanks and tabs trimmed; defaultValue when the file,
    // section or key is missing (an empty value is returned as empty, not as the default).
    QString read(const QString& section, const QString& key,
                 const QString& defaultValue = {}) const;
    // Blanks, an optional sign, then digits; 0 when the value does not start that way, the
    // default when the key is missing or its value empty. Saturates at the int range.
    int readInt(const QString& section, const QString& key, int defaultValue) const;

    // Sets key=value, appending the key to its section or the section to the file when missing.
    // Refuses (false) values with line breaks, keys with '=', '[' or a leading ';', sections
    // with ']'.
    bool write(const QString& section, const QString& key, const QString& value);
    bool writeInt(const QString& section, const QString& key, int value);
    // Several keys in one read and one write of the file: all or none.
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    bool write(const std::vector<Entry>& entries);
    // Removes every line of the key in its section; true when the key was absent.
    bool remove(const QString& section, const QString& key);

    // Distinct names (first spelling), in file order.
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Why the last call failed; empty after a call that succeeded.
    QString lastError() const;

private:
    std::optional<QString> lookup(const QString& section, const QString& key) const;

    QString path_;
    mutable QString lastError_; // guarded by the process-wide file mutex
};

} // namespace qb

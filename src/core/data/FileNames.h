#pragma once

#include <QString>

namespace qb {

// Where the files of a dictionary are. Bare names live in the working directory.
struct FileNames {
    QString programPath; // the working directory
    QString fileParent;  // the payer file
    QString fileChild;   // the recipient file
    QString fileParent2; // the second handles: the payer file unless set
    QString fileChild2;
    QString lookupFile; // the supplied lookup file of the current language, full path
    // What the transfers read: last year's payers and recipients, the T4PS program's payers and
    // employees. Empty until a transfer names them.
    QString fileParent080;
    QString fileChild080;
    QString fileParentT4PS;
    QString fileChildT4PS;

    // The names of a data directory and working directory, with the given lookup file.
    static FileNames of(const QString& programPath, const QString& dataPath,
                        const QString& lookupFile);
    // The payer and recipient files of a data directory.
    static QString payerFile(const QString& dataPath);
    static QString recipientFile(const QString& dataPath);
    // Last year's payer and recipient files in a directory, and the T4PS program's.
    static QString priorPayerFile(const QString& dir);
    static QString priorRecipientFile(const QString& dir);
    static QString t4psPayerFile(const QString& dir);
    static QString t4psEmployeeFile(const QString& dir);
};

} // namespace qb

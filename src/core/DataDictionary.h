#pragma once

#include "core/Lookup.h"
#include "core/Payer.h"
#include "core/PrintOne45.h"
#include "core/Recipient.h"
#include "core/TagFile.h"
#include "core/Transmitter.h"
#include "core/Users.h"
#include "platform/store/FileManager.h"

namespace qb {

// Where the files of a dictionary are. Bare names live in the working directory.
struct FileNames {
    QString programPath; // the working directory
    QString fileParent;  // the payer file
    QString fileChild;   // the recipient file
    QString fileParent2; // the second handles: the payer file unless set
    QString fileChild2;
    QString lookupFile; // the supplied lookup file of the current language, full path

    // The names of a data directory and working directory, with the given lookup file.
    static FileNames of(const QString& programPath, const QString& dataPath,
                        const QString& lookupFile);
};

// The file catalogue of the program: every indexed file, its layout, name and relations.
const Catalogue& dataCatalogue();

// One instance of the data dictionary: the program's files with their record buffers, on one
// SQLite connection. Each window and job has its own.
class DataDictionary : public Dictionary {
public:
    DataDictionary(const FileNames& names, MessageSink& sink);

    void setNames(const FileNames& names);

    FileManager<Recipient> recipient2;
    FileManager<Payer> payer2;
    FileManager<PrintOne45> printOne45;
    FileManager<TagFilePos> tagFilePos;
    FileManager<TagFile> tagFile;
    FileManager<TagSet> tagSet;
    FileManager<Transmitter> transmitter;
    FileManager<Users> users;
    FileManager<Lookup> lookup;
    FileManager<Recipient> recipient;
    FileManager<Payer> payer;
};

} // namespace qb

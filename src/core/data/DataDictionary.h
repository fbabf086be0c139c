#pragma once

#include "core/data/EmployeeT4PS.h"
#include "core/data/FileNames.h"
#include "core/data/Lookup.h"
#include "core/data/Payer.h"
#include "core/data/Payer080.h"
#include "core/data/PayerT4PS.h"
#include "core/data/PrintOne45.h"
#include "core/data/Recipient.h"
#include "core/data/Recipient080.h"
#include "core/data/TagFile.h"
#include "core/data/Transmitter.h"
#include "core/data/Users.h"
#include "platform/store/FileManager.h"

namespace qb {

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
    FileManager<EmployeeT4PS> employeeT4PS;
    FileManager<PayerT4PS> payerT4PS;
    FileManager<TagFilePos> tagFilePos;
    FileManager<TagFile> tagFile;
    FileManager<TagSet> tagSet;
    FileManager<Transmitter> transmitter;
    FileManager<Users> users;
    FileManager<Lookup> lookup;
    FileManager<Recipient080> recipient080;
    FileManager<Recipient> recipient;
    FileManager<Payer080> payer080;
    FileManager<Payer> payer;
};

} // namespace qb

/*
 * Describes the program's tables and their relations once, and binds a set of record handles to
 * that description. A path is not fixed in the catalogue: each entry holds a function that works
 * it out from named variables. setNames fills those variables from a FileNames, so one shared
 * catalogue can serve dictionaries that point at different directories. The labels tie the parts
 * together, since handles and relations refer to a table by the label it was added under.
 */
#include "core/data/DataDictionary.h"

#include <QDir>
#include <QFileInfo>

namespace qb {

namespace {

// These keys are written by setNames and read by the path functions; a key that is never set
// yields an empty path, not an error.
const QString kProgramPath = QStringLiteral("ProgramPath");
const QString kFileParent = QStringLiteral("FileParent");
const QString kFileChild = QStringLiteral("FileChild");
const QString kFileParent2 = QStringLiteral("FileParent2");
const QString kFileChild2 = QStringLiteral("FileChild2");
const QString kLookupFile = QStringLiteral("LookupFile");
const QString kFileParent080 = QStringLiteral("FileParent080");
const QString kFileChild080 = QStringLiteral("FileChild080");
const QString kFileParentT4PS = QStringLiteral("FileParentT4PS");
const QString kFileChildT4PS = QStringLiteral("FileChildT4PS");

std::function<QString(const NameVariables&)> variable(const QString& name)
{
    // The name is captured by copy because the function is kept in the catalogue long after this
    // call returns.
    return [name](const NameVariables& v) {
        const auto it = v.find(name);
        return it == v.end() ? QString() : it->second;
    };
}

// A bare name in the working directory.
std::function<QString(const NameVariables&)> inProgramPath(const QString& fileName)
{
    // Without a working directory the result is empty, as an empty QDir would otherwise mean the
    // process's current directory.
    return [fileName](const NameVariables& v) {
        const auto it = v.find(kProgramPath);
        if (it == v.end() || it->second.isEmpty())
            return QString();
        // With ProgramPath "/work", "USERS" becomes "/work/USERS".
        return QDir(it->second).filePath(fileName);
    };
}

// The data directory: the payer file's folder, where the copies that share the data meet.
QString sharedFolderOf(const FileNames& names)
{
    // A payer file "/data/QBWP090.TPS" gives "/data"; no payer file gives no shared folder.
    return names.fileParent.isEmpty() ? QString() : QFileInfo(names.fileParent).absolutePath();
}

} // namespace

const Catalogue& dataCatalogue()
{
    // Built on the first call and then shared, unchanged, by every dictionary.
    static const Catalogue c = [] {
        Catalogue k;
        const auto file = [&k](const char* label, const TableInfo& t,
                               std::function<QString(const NameVariables&)> path, bool create,
                               bool readOnly = false) {
            // The spec receives the address of the table info, so that object must live as long as
            // the catalogue.
            k.addFile(FileSpec{QString::fromLatin1(label), &t, std::move(path), create, readOnly});
        };
        file("Recipient2", Recipient::layout().info(), variable(kFileChild2), true);
        file("Payer2", Payer::layout().info(), variable(kFileParent2), true);
        file("PrintOne45", PrintOne45::layout().info(), inProgramPath("PrintOne45"), true);
        file("TagFilePos_", TagFilePos::layout().info(), inProgramPath("TAGFILEP"), true);
        file("TagFile_", TagFile::layout().info(), inProgramPath("TAGFILE_"), true);
        file("TagSet_", TagSet::layout().info(), inProgramPath("TAGSET_"), true);
        file("EmployeeT4PS", EmployeeT4PS::layout().info(), variable(kFileChildT4PS), true);
        file("PayerT4PS", PayerT4PS::layout().info(), variable(kFileParentT4PS), true);
        file("Transmitter", Transmitter::layout().info(), inProgramPath("Transmtr.TPS"), true);
        file("Users", Users::layout().info(), inProgramPath("USERS"), true);
        // The lookup file is supplied with its contents, so it is neither created when absent nor
        // written.
        file("Lookup", Lookup::layout().info(), variable(kLookupFile), false, true);
        // Last year's files are only read: never created, attached read-only.
        file("Recipient080", Recipient080::layout().info(), variable(kFileChild080), false, true);
        file("Recipient", Recipient::layout().info(), variable(kFileChild), true);
        file("Payer080", Payer080::layout().info(), variable(kFileParent080), false, true);
        file("Payer", Payer::layout().info(), variable(kFileParent), true);

        const auto rel = [&k](const char* from, const char* to,
                              std::vector<std::pair<std::string, std::string>> links, Rule onUpdate,
                              Rule onDelete) {
            k.addRelation(RelationSpec{QString::fromLatin1(from), QString::fromLatin1(to),
                                       std::move(links), onUpdate, onDelete});
        };
        // Deleting the payer with AUTOINC 7 takes the recipients whose PAYERAUTOINC is 7 with it.
        rel("Payer", "Recipient", {{"AUTOINC", "PAYERAUTOINC"}}, Rule::None, Rule::Cascade);
        // Relations go by label, so the second handles need their own copy of the rule.
        rel("Payer2", "Recipient2", {{"AUTOINC", "PAYERAUTOINC"}}, Rule::None, Rule::Cascade);
        rel("PrintOne45", "Recipient",
            {{"PAYERAUTOINC", "PAYERAUTOINC"}, {"NAME", "NAME_01"}, {"RCPTAUTOINC", "AUTOINC"}},
            Rule::None, Rule::None);
        rel("TagFile_", "Recipient", {}, Rule::None, Rule::None);
        rel("TagFile_", "Payer", {{"PAYERAUTOINC", "AUTOINC"}}, Rule::None, Rule::None);
        // Tag rows belong to an operator and job pair, so both columns must match.
        rel("TagSet_", "TagFile_", {{"USR", "USR"}, {"TBL", "TBL"}}, Rule::Cascade, Rule::Cascade);
        rel("TagSet_", "TagFilePos_", {{"USR", "USR"}, {"TBL", "TBL"}}, Rule::Cascade,
            Rule::Cascade);
        return k;
    }();
    return c;
}

// Members are built in the order the header declares them, after the base they register with. Each
// label must match one in the catalogue, and its layout must be the one given there.
DataDictionary::DataDictionary(const FileNames& names, MessageSink& sink)
    : Dictionary(dataCatalogue(), sink, names.programPath, sharedFolderOf(names)),
      recipient2(*this, QStringLiteral("Recipient2"), Recipient::layout()),
      payer2(*this, QStringLiteral("Payer2"), Payer::layout()),
      printOne45(*this, QStringLiteral("PrintOne45"), PrintOne45::layout()),
      employeeT4PS(*this, QStringLiteral("EmployeeT4PS"), EmployeeT4PS::layout()),
      payerT4PS(*this, QStringLiteral("PayerT4PS"), PayerT4PS::layout()),
      tagFilePos(*this, QStringLiteral("TagFilePos_"), TagFilePos::layout()),
      tagFile(*this, QStringLiteral("TagFile_"), TagFile::layout()),
      tagSet(*this, QStringLiteral("TagSet_"), TagSet::layout()),
      transmitter(*this, QStringLiteral("Transmitter"), Transmitter::layout()),
      users(*this, QStringLiteral("Users"), Users::layout()),
      lookup(*this, QStringLiteral("Lookup"), Lookup::layout()),
      recipient080(*this, QStringLiteral("Recipient080"), Recipient080::layout()),
      recipient(*this, QStringLiteral("Recipient"), Recipient::layout()),
      payer080(*this, QStringLiteral("Payer080"), Payer080::layout()),
      payer(*this, QStringLiteral("Payer"), Payer::layout())
{
    setNames(names);
}

// Passes on the whole set, empty fields included, so a caller changing one name must supply the
// others again.
void DataDictionary::setNames(const FileNames& n)
{
    setSharedFolder(sharedFolderOf(n));
    setName(kProgramPath, n.programPath);
    setName(kFileParent, n.fileParent);
    setName(kFileChild, n.fileChild);
    // With no second name, both payer handles resolve to the same file.
    setName(kFileParent2, n.fileParent2.isEmpty() ? n.fileParent : n.fileParent2);
    setName(kFileChild2, n.fileChild2.isEmpty() ? n.fileChild : n.fileChild2);
    setName(kLookupFile, n.lookupFile);
    setName(kFileParent080, n.fileParent080);
    setName(kFileChild080, n.fileChild080);
    setName(kFileParentT4PS, n.fileParentT4PS);
    setName(kFileChildT4PS, n.fileChildT4PS);
}

} // namespace qb

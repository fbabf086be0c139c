#include "core/DataDictionary.h"
#include "core/LookupFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

namespace {

// Prints the store's messages until the message boxes exist.
class ConsoleSink : public qb::MessageSink {
public:
    qb::Answer report(int id, const qb::MessageArgs& args) override
    {
        const qb::Message m = qb::MessageCatalogue::format(id, qb::Language::English, args);
        std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
        return qb::Answer::Ok;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Olvex"));
    QCoreApplication::setApplicationName(QStringLiteral("QB09"));

    const QString work = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(work);
    ConsoleSink sink;
    qb::DataDictionary dict(
        qb::FileNames::of(work, work, qb::suppliedFile(qb::lookupFileName(qb::Language::English))),
        sink);
    if (!dict.users.open() || !dict.payer.open() || !dict.lookup.open())
        return 1;
    std::printf("QB - 2009\nWorking and data directory: %s\nOperators: %lld  Payers: %lld  "
                "Lookup entries: %lld\n",
                qPrintable(QDir::toNativeSeparators(work)),
                static_cast<long long>(dict.users.records()),
                static_cast<long long>(dict.payer.records()),
                static_cast<long long>(dict.lookup.records()));
    return 0;
}

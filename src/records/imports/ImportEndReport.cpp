/*
 * Collects what an import did and turns it into the outcome of the job. inserted() counts
 * recipients as they come and committed() turns that count into the kept one; the results speak of
 * kept recipients only. Completed, cancelled and stopped imports share the lines made by
 * results().
 */
#include "records/imports/ImportEndReport.h"

namespace qb {

QString ImportEndReport::say(const char16_t* english, const char16_t* french) const
{
    return QString::fromUtf16(m_language == Language::French ? french : english);
}

void ImportEndReport::listed(qint64 line, const QString& text)
{
    m_lines << QStringLiteral("line %1: %2").arg(line).arg(text);
}

void ImportEndReport::inserted(qint64 line)
{
    ++m_inserted;
    m_lastInserted = line;
}

// With 100 recipients committed and 30 more inserted before a stop, the report says 100 and names
// the line of the 100th.
void ImportEndReport::committed()
{
    m_kept = m_inserted;
    m_keptThrough = m_lastInserted;
}

void ImportEndReport::endedAt(const TextEndMark& mark)
{
    if (mark.line == 0)
        return;
    m_endMark = say(u"line %1: a Ctrl-Z (end-of-file mark) ends the file here; the %2 lines "
                    u"with text after it were not read.",
                    u"ligne %1 : un Ctrl-Z (marque de fin de fichier) termine le fichier ici; "
                    u"les %2 lignes de texte qui le suivent n'ont pas été lues.")
                    .arg(mark.line)
                    .arg(mark.linesAfter);
}

QStringList ImportEndReport::results() const
{
    // The count has to stay first: cancelled() takes the first line as its message.
    QStringList out{say(u"%1 recipients imported.", u"%1 bénéficiaires importés.").arg(m_kept)};
    out << m_lines;
    if (m_empty > 0)
        out << say(u"%1 lines without any value were skipped.",
                   u"%1 lignes sans aucune valeur ont été sautées.")
                   .arg(m_empty);
    if (!m_endMark.isEmpty())
        out << m_endMark;
    return out;
}

JobOutcome ImportEndReport::completed() const
{
    return JobOutcome::completed(results());
}

JobOutcome ImportEndReport::cancelled() const
{
    const QStringList lines = results();
    return JobOutcome{JobStatus::Cancelled, lines.first(), lines};
}

JobOutcome ImportEndReport::stopped(qint64 line, const QString& why) const
{
    QStringList lines = results();
    // Importing the file again would bring these in a second time.
    if (m_kept > 0)
        lines << say(u"They are the recipients of lines 1 to %1 and stay on file. Before you "
                     u"import the file again, remove those lines from it, or their recipients "
                     u"will be imported twice.",
                     u"Ce sont les bénéficiaires des lignes 1 à %1; ils restent au fichier. Avant "
                     u"d'importer le fichier de nouveau, retirez-en ces lignes, sinon leurs "
                     u"bénéficiaires seront importés deux fois.")
                     .arg(m_keptThrough);
    // The reason goes in last, so a percent sign in it is not taken for a place to fill.
    const QString message =
        say(u"The import stopped at line %1: %2", u"L'importation s'est arrêtée à la ligne %1 : %2")
            .arg(line)
            .arg(why);
    return JobOutcome{JobStatus::Failed, message, lines};
}

} // namespace qb

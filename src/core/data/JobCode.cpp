/*
 * Finds the English or French title of a job by a linear search of a constant table.
 */
#include "core/data/JobCode.h"

namespace qb {

QString jobTitle(int job, Language language)
{
    // The titles are UTF-16 literals, so the accented French letters reach QString without
    // depending on a narrow-character encoding.
    struct Title {
        int job;
        const char16_t* english;
        const char16_t* french;
    };
    // Jobs 110 and 605 share one title in both languages, so a title cannot be turned back into a
    // job number.
    static constexpr Title titles[] = {
        {JobTransferData, u"Transfer Data", u"Transfert des Données"},
        {JobAuditReport, u"Audit Report", u"Rapport Vérification"},
        {JobRecipientList, u"Recipient List", u"Liste des Bénéficiaires"},
        {JobReconciliation, u"Reconciliation Report", u"Rapport Réconciliation"},
        {JobT1013Consent, u"T1013 Consent Form", u"T1013 Consentement"},
        {JobT5Summary, u"T5 Summary", u"Sommaire T5"},
        {JobRevCanXml, u"Make RevCan T5 XML File", u"Créer le fichier XML T5"},
        {JobRL3Summary, u"RL3 Summary", u"Sommaire RL3"},
        {JobRevQueXml, u"Make RevQue RL-3 XML File", u"Créer le fichier XML RL-3"},
        {JobPayerLabels, u"Mailing Labels", u"Étiquettes d'adresse"},
        {JobT5Slips, u"T5 Slips", u"Feuillets T5"},
        {JobRL3Slips, u"RL3 Slips", u"Feuillets RL3"},
        {JobRecipientLabels, u"Mailing Labels", u"Étiquettes d'adresse"},
    };
    // Any language other than French gets the English title.
    for (const Title& t : titles)
        if (t.job == job)
            return QString::fromUtf16(language == Language::French ? t.french : t.english);
    return QString();
}

} // namespace qb

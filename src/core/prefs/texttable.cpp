/*
 * Holds the built-in table of text keys and their English texts, built once on first call.
 * ApplyLanguage walks it in this order and looks each key up in the language file. The Texts store
 * takes its English defaults from it, so a key missing here is never looked up in a language file
 * and text() gives "" for it.
 */
#include "core/prefs/texts.h"

namespace Gorvane::Texts {

// The program's built-in texts, in the order a language is applied.
const QList<TextKey> &table()
{
    // Static, so the returned reference stays valid for the run; a key listed twice would keep
    // only its later English text in the default table, because the hash insert replaces.
    static const QList<TextKey> keys = {
        {QStringLiteral("app_name"), QStringLiteral("Tallowmere Chronicle")},
        {QStringLiteral("field_name"), QStringLiteral("Name:")},
        {QStringLiteral("field_gender"), QStringLiteral("Gender")},
        {QStringLiteral("field_birth"), QStringLiteral("Date of birth:")},
        {QStringLiteral("field_death"), QStringLiteral("Date of death:")},
        {QStringLiteral("field_father"), QStringLiteral("Father:")},
        {QStringLiteral("field_mother"), QStringLiteral("Mother:")},
        {QStringLiteral("gender_male"), QStringLiteral("Boy")},
        {QStringLiteral("gender_female"), QStringLiteral("Girl")},
        {QStringLiteral("code_gedcom_between"), QStringLiteral("between")},
        {QStringLiteral("code_gedcom_and"), QStringLiteral("and")},
        {QStringLiteral("code_gedcom_before"), QStringLiteral("before")},
        {QStringLiteral("code_gedcom_after"), QStringLiteral("after")},
        {QStringLiteral("pref_test_err1"), QStringLiteral("not entered")},
        {QStringLiteral("pref_test_err2"), QStringLiteral("not on the list")},
        {QStringLiteral("pref_test_err3"), QStringLiteral("born BEFORE")},
        {QStringLiteral("msg_not_symbol"), QStringLiteral("Characters /\\:*?<>| Banned in the name of the file")},
        {QStringLiteral("msg_person_already_list"), QStringLiteral("The person is already listed!")},
        {QStringLiteral("task_loading"), QStringLiteral("Loading ...")},
        {QStringLiteral("task_saveing"), QStringLiteral("Saving ...")},
        {QStringLiteral("task_sorting"), QStringLiteral("Sorting ...")},
        {QStringLiteral("task_testing"), QStringLiteral("Testing ...")},
        {QStringLiteral("task_printing"), QStringLiteral("Printing ...")},
    };
    return keys;
}

} // namespace Gorvane::Texts

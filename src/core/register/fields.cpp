/*
 * Gives each Field position its three-letter code and the key of its localised label, from two
 * fixed tables in the enum's order, so the enum and both tables must change together.
 */
#include "core/register/fields.h"

namespace Gorvane {

const std::array<QString, FieldCount> &fieldCodes()
{
    // Built on the first call only, indexed by int(Field).
    static const std::array<QString, FieldCount> codes = {
        QStringLiteral("BEG"), QStringLiteral("END"), QStringLiteral("NAM"), QStringLiteral("FAT"),
        QStringLiteral("MOT"), QStringLiteral("SEX"), QStringLiteral("BRE"), QStringLiteral("CLR"),
        QStringLiteral("SIZ"), QStringLiteral("OWN"), QStringLiteral("REG"), QStringLiteral("AWA"),
        QStringLiteral("CTR"), QStringLiteral("WGT"), QStringLiteral("PLB"), QStringLiteral("PLD"),
        QStringLiteral("PLL"), QStringLiteral("BRR"), QStringLiteral("STM"), QStringLiteral("EXT"),
        QStringLiteral("CLS"), QStringLiteral("TST"), QStringLiteral("PNO")};
    return codes;
}

QString fieldLabelKey(Field field)
{
    // Indexed by the enum value with no range check, so only the 23 enumerators are valid; each
    // call returns a new QString.
    static const std::array<const char *, FieldCount> keys = {
        "field_birth", "field_death", "field_name", "field_father", "field_mother", "field_gender",
        "field_breed", "field_color", "field_sizes", "field_owner", "field_regis", "field_award",
        "field_country", "field_weight", "field_placeb", "field_placed", "field_placel",
        "field_breeder", "field_stamp", "field_exter", "field_class", "field_test",
        "field_pedigreeno"};
    return QString::fromLatin1(keys[size_t(field)]);
}

} // namespace Gorvane

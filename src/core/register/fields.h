#pragma once

#include <QString>

#include <array>

namespace Gorvane {

// The 23 fields of an animal's card, in the order of a data-file line.
enum class Field : int {
    BEG, // date of birth, a date text
    END, // date of death
    NAM, // name: the animal's key
    FAT, // father: the NAM of another animal, or free text
    MOT, // mother
    SEX, // "M", "F" or anything else for not entered
    BRE, // breed
    CLR, // colour
    SIZ, // size
    OWN, // owner
    REG, // certificate
    AWA, // awards
    CTR, // country
    WGT, // weight
    PLB, // breeder's address (place of birth), a place text
    PLD, // place of death
    PLL, // owner's address (place of living)
    BRR, // breeder
    STM, // tattoo or brand
    EXT, // exterior
    CLS, // class
    TST, // tests
    PNO, // pedigree number
};

inline constexpr int FieldCount = 23;

// The field codes by position: "BEG", "END", "NAM" ...
const std::array<QString, FieldCount> &fieldCodes();
// The localised-text key of a field's label ("field_birth" for BEG).
QString fieldLabelKey(Field field);

inline constexpr auto SexMale = "M";
inline constexpr auto SexFemale = "F";

} // namespace Gorvane

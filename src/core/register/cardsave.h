#pragma once

#include "core/register/animalregister.h"
#include "core/register/registerchange.h"
#include "core/startup/paths.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace Gorvane {

// What a card editor hands over besides the field texts: the photo and the icon it shows and
// what the user did to them.
struct CardPictures
{
    QImage photo;
    QImage icon;               // 64 x 64
    bool photoChosen = false;  // a photo was loaded from a file: written as the portrait
    bool iconCut = false;      // an icon was cut: written as the icon file
    bool photoRemoved = false; // the portrait and icon files go (the card of an existing animal)
};

// How a card save ended.
struct CardSaveResult
{
    enum class Outcome {
        Saved,   // the register holds the card; files written as far as they could be
        Blank,   // the name was blank: nothing stored, the editor just closes
        Refused, // the name was refused: nothing stored, the editor stays open
        Failed,  // the files or the data file could not be changed: nothing stored, the editor stays open
    };

    Outcome outcome = Outcome::Blank;
    QString refusalKey;     // the localised-text key of the refusal ("msg_person_already_list")
    QString failure;        // why the card could not be stored (Failed), with the system's reason
    int row = -1;           // the register row of the saved card
    QString name;           // the name as stored, trimmed
    QStringList fileErrors; // portrait or icon files that could not be written, with the reason
    QStringList lossyAnimals; // animals whose text the data file's ANSI code page could not hold
};

// The stored sex of the word a card shows: "M" for the male word, "F" for the female word,
// "" for anything else (an empty word matches nothing).
QString SexCode(const QString &shown, const QString &maleWord, const QString &femaleWord);
// The word a card shows for a stored sex: the male word for "M", the female word for "F", else "".
QString SexWord(const QString &code, const QString &maleWord, const QString &femaleWord);

// Stores the card of the animal in ROW within CHANGE. VALUES are the texts of the editor with
// SEX already coded. A blank name stores nothing. The name is trimmed and checked
// (CheckAnimalName); a refused name stores nothing. Then a changed name renames the animal's
// files and its children's parent fields (RenameAnimal; a failure there is Failed), and every
// other field whose text differs is stored as it is, untrimmed. The pictures are written once
// the change is saved (WriteCardPictures).
CardSaveResult SaveAnimalCard(RegisterChange &change, int row, const AnimalValues &values,
                              const AppPaths &p = paths());

// Adds a new animal with VALUES (SEX coded; the name is stored trimmed) within CHANGE, after
// the same name checks against every row.
CardSaveResult AddAnimalCard(RegisterChange &change, const AnimalValues &values);

// Writes the pictures of a saved card under NAME: the portrait as JPEG at quality 100 when a
// photo was chosen, the icon as a bitmap when one was cut, and both files deleted when the photo
// was removed from an EXISTING animal's card (a ".bmp" portrait stays). Returns the files that
// could not be written, with the reason.
QStringList WriteCardPictures(const QString &name, const CardPictures &pictures, bool existing,
                              const AppPaths &p = paths());

// The portrait a card shows for NAME (trimmed by the caller): foto/NAME.jpg, else foto/NAME.bmp;
// a null image when neither exists or can be read.
QImage LoadCardPortrait(const QString &name, const AppPaths &p = paths());
// The icon a card shows for NAME: icon/NAME.jpg, else icon/NAME.bmp, else a white picture;
// always 64 x 64.
QImage LoadCardIcon(const QString &name, const AppPaths &p = paths());

// The male (or female, FEMALE true) animals other than the one in row EXCEPT, as the parent
// lists of a card offer them: SEX exactly "M" (or "F"), blank names left out, sorted without
// regard to letter case.
QStringList ParentCandidates(const TAnimalRegister &reg, bool female, int except = -1);

} // namespace Gorvane

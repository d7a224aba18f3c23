#pragma once

#include "core/util/result.h"

#include <QChar>
#include <QString>

// Free text functions shared by the whole program. Positions are 1-based where a function
// returns one, as the program's text conventions have always been.
namespace Gorvane::Text {

// True if S without surrounding spaces and control characters is empty.
bool IsBlank(QStringView s);
QString RemoveChar(const QString &s, QChar c);
QString ReplaceChar(const QString &s, QChar c, QChar r);
QString DeleteFirst(const QString &s, const QString &sub);
QString ReplaceFirst(const QString &s, const QString &sub, const QString &r);
// A multi-line text stored on one line: LF becomes code 11, CR code 12.
QString EncodeLineBreaks(const QString &s);
QString DecodeLineBreaks(const QString &s);
// False if S holds any of \ / : * ? " < > |
bool IsValidFileName(const QString &s);
// S with / : * ? " < > | each replaced by "_"; a backslash stays.
QString SafeFileName(const QString &s);
// The digits of S in order; "0" if there are none.
QString DigitsOnly(const QString &s);
QString ReverseText(const QString &s);
// Position of the last C in S, 0 if none.
int LastPos(QChar c, const QString &s);
// The text strictly between the first and the last C, or S when there are not two.
QString TextBetween(const QString &s, QChar c);
// The number of a GEDCOM cross-reference: "@I12@ INDI" gives "12".
QString XrefNumber(const QString &s);
QString FirstWord(const QString &s);
QString AfterFirstWord(const QString &s);
// Roman numeral for 1 to 1999 (1994 is MCMXCIV); other numbers in decimal digits.
QString RomanNumeral(int n);
// Whether the file's first line holds "{\rtf"; a file that cannot be read is a failure.
Result<bool> IsRichTextFile(const QString &path);
// "RRGGBB" as the colour value R + 256*G + 65536*B; text that is not hexadecimal fails.
Result<int> HexToColor(const QString &s);

} // namespace Gorvane::Text

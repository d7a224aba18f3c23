/*
 * Tests how code page numbers are chosen from a locale name and how a CodePage encodes and decodes
 * text. It covers lossless round trips and the reporting of characters a code page cannot hold.
 */
#include "core/util/codepage.h"

#include <gtest/gtest.h>

using namespace Gorvane;

TEST(CodePage, ChosenFromTheLocale)
{
    // Each locale name gives an ANSI and an OEM code page number. Suffixes such as ".UTF-8" or
    // "@euro" are allowed, and "C" and the empty string get the same numbers as en_GB.
    const std::tuple<const char *, int, int> cases[] = {
        {"ru_RU.UTF-8", 1251, 866}, {"uk_UA", 1251, 866}, {"pl_PL.UTF-8", 1250, 852},
        {"en_GB.UTF-8", 1252, 437}, {"de_DE@euro", 1252, 850}, {"el_GR", 1253, 737},
        {"tr_TR", 1254, 857},       {"zh_TW.Big5", 950, 850}, {"zh_CN", 936, 850},
        {"ja_JP", 932, 850},        {"C", 1252, 437},         {"", 1252, 437},
    };
    for (const auto &[locale, ansi, oem] : cases) {
        EXPECT_EQ(CodePages::ansiNumberForLocale(QString::fromLatin1(locale)), ansi) << locale;
        EXPECT_EQ(CodePages::oemNumberForLocale(QString::fromLatin1(locale)), oem) << locale;
    }
}

TEST(CodePage, EveryByteRoundTripsInSingleByteCodePages)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    for (int number : {1250, 1251, 1252, 866, 437}) {
        CodePage cp(number);
        // lossy starts true, so the check below shows that encode clears it when nothing is lost.
        bool lossy = true;
        // Every byte value from 0 to 255 decodes and then encodes back to the same byte in each of
        // these code pages.
        EXPECT_EQ(cp.encode(cp.decode(all), &lossy), all) << number;
        EXPECT_FALSE(lossy) << number;
    }
    EXPECT_EQ(CodePage(1251).decode("\xCC\xE0\xEA\xF1"), QStringLiteral("Макс"));
    EXPECT_EQ(CodePage(1252).decode("\x80"), QStringLiteral("€"));
}

TEST(CodePage, CharactersOutsideTheCodePageAreReported)
{
    bool lossy = false;
    // Each character the code page lacks becomes one '?' and sets lossy. The emoji takes two
    // UTF-16 units but becomes a single '?'.
    EXPECT_EQ(CodePage(1252).encode(QStringLiteral("Rex Макс 😀"), &lossy), QByteArray("Rex ???? ?"));
    EXPECT_TRUE(lossy);
    // A multi-byte code page round-trips text it can hold.
    EXPECT_EQ(CodePage(932).decode(CodePage(932).encode(QStringLiteral("犬の名前"))), QStringLiteral("犬の名前"));
}

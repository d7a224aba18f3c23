#pragma once

#include "core/prefs/texts.h"
#include "core/text/datetext.h"

#include <gtest/gtest.h>

namespace Gorvane::Testing {

inline QString s(const char *text) { return QString::fromUtf8(text); }

// Each date test sets the date format it needs and leaves the settings and texts as it found them.
class DateFixture : public ::testing::Test
{
protected:
    void SetUp() override { Texts::resetToEnglish(); }
    void TearDown() override
    {
        Dates::dateSettings() = m_saved;
        Texts::resetToEnglish();
    }

private:
    Dates::DateSettings m_saved = Dates::dateSettings();
};

} // namespace Gorvane::Testing

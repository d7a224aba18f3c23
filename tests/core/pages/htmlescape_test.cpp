/*
 * Checks Html::escape against a table of inputs and their expected escaped forms.
 */
#include "core/pages/htmlescape.h"

#include <gtest/gtest.h>

using namespace Gorvane;

TEST(HtmlEscape, MarkupCharactersBecomeEntities)
{
    // Only <, >, & and the double quote change; single quotes and Cyrillic stay as they are, and
    // an existing entity is escaped again.
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"Rex of Oslo", "Rex of Oslo"},
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"Dam & \"Co\"", "Dam &amp; &quot;Co&quot;"},
        {"&amp;", "&amp;amp;"},
        {"'single' stays", "'single' stays"},
        {"Лайка<>", "Лайка&lt;&gt;"},
    };
    for (const auto &[text, escaped] : cases)
        EXPECT_EQ(Html::escape(QString::fromUtf8(text)), QString::fromUtf8(escaped)) << text;
}

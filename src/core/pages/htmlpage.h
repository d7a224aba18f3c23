#pragma once

#include <QString>

namespace Gorvane {

// A page as the page windows show, save and print it: the page buffer's text, one line of HTML.
struct HtmlPage
{
    QString html;
};

} // namespace Gorvane

#pragma once

#include <QString>
#include <QStringView>

// Text written into the program's pages.
namespace Gorvane::Html {

// TEXT with & < > " written as &amp; &lt; &gt; &quot;, so that a value shows as the text it is
// wherever a page puts it, between tags or inside a quoted attribute: an animal named
// <img src=x onerror=alert(1)> is a name on the page, not a picture.
QString escape(QStringView text);
// Appends TEXT escaped to OUT, without a copy when nothing needs escaping.
void appendEscaped(QString &out, QStringView text);

} // namespace Gorvane::Html

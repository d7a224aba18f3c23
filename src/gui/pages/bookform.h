#pragma once

#include "core/util/progress.h"
#include "gui/pages/pageform.h"

namespace Gorvane {

// The book window: the personal report of one animal as a page in the embedded browser. Saved in
// the ANSI code page as "Book.html".
class TBookForm : public TPageForm
{
    Q_OBJECT

public:
    explicit TBookForm(QWidget *parent = nullptr);

    // Builds and shows the book of CurrentAnimal. Refused while another page, tree or long
    // operation runs; fails when its note cannot be read.
    Status GenerationPerson(ProgressSink &progress = silentProgress());
};

// Opens the book of ROW (made CurrentAnimal) as the card window's Genr button does once the data
// check passed: caption, page, then the window, modally. A page that cannot be built is reported
// instead; false then.
bool showBook(QWidget *parent, int row, ProgressSink *progress = nullptr);

} // namespace Gorvane

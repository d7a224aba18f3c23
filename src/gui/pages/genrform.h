#pragma once

#include "core/util/progress.h"
#include "gui/pages/pageform.h"

namespace Gorvane {

// The generation list window: the descendants of every male founder as a page in the embedded
// browser. Saved in the ANSI code page as "Generation.html".
class TGenrForm : public TPageForm
{
    Q_OBJECT

public:
    explicit TGenrForm(QWidget *parent = nullptr);

    // Builds and shows the list of the register in force. Refused while another page, tree or
    // long operation runs; fails when a note cannot be read.
    Status GenerationAll(ProgressSink &progress = silentProgress());
};

// Opens the generation list as the main window's Genr button does once the data check passed:
// caption, page (with PROGRESS, the progress window when null), then the window, modally. A page
// that cannot be built is reported instead; false then.
bool showGenerations(QWidget *parent, ProgressSink *progress = nullptr);

} // namespace Gorvane

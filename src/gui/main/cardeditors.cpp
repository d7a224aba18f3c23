/*
 * Opens the two card editors modally. Each editor type is kept in its own function-local QPointer
 * and reused across calls. When an editor's header is not found at build time, the matching
 * function shows the not-ready message instead and returns false.
 */
#include "gui/main/cardeditors.h"

#include "core/prefs/texts.h"
#include "gui/common/notready.h"

#include <QDialog>
#include <QPointer>

#if __has_include("gui/card/animalform.h")
#include "gui/card/animalform.h"
#define GORVANE_HAVE_ANIMALFORM 1
#endif
#if __has_include("gui/card/animalnewform.h")
#include "gui/card/animalnewform.h"
#define GORVANE_HAVE_ANIMALNEWFORM 1
#endif

namespace Gorvane::Gui {

namespace {

// The one editor of type FORM, made again only when its parent window has gone.
template<typename Form>
Form &editor(QWidget *parent)
{
    static QPointer<Form> form;
    // The QPointer turns null once the editor is destroyed, and a call with another parent makes a
    // fresh editor, so the editor shown always belongs to the window asking for it.
    if (!form || form->parentWidget() != parent)
        form = new Form(parent);
    return *form;
}

} // namespace

bool showAnimalForm(QWidget *parent)
{
#ifdef GORVANE_HAVE_ANIMALFORM
    editor<TAnimalForm>(parent).exec();
    return true;
#else
    showNotReady(parent, tx("edit_button_hint"));
    return false;
#endif
}

bool showAnimalNewForm(QWidget *parent)
{
#ifdef GORVANE_HAVE_ANIMALNEWFORM
    editor<TAnimalNewForm>(parent).exec();
    return true;
#else
    showNotReady(parent, tx("list_button_hint"));
    return false;
#endif
}

} // namespace Gorvane::Gui

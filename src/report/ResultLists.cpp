/*
 * Owns the result window of one screen through a QPointer, which reads null once the window is
 * deleted by anyone. Make creates the window on demand with the screen's window as parent. Show
 * runs it modally and reports whether the screen survived; Close and the destructor get rid of it.
 */
#include "report/ResultLists.h"

#include "shell/DesktopServices.h"
#include "shell/Globals.h"
#include "shell/GridRoutines.h"
#include "shell/ShellHost.h"
#include "shell/StringGrid.h"
#include "store/Clock.h"
#include "store/DateText.h"

#include <QLabel>
#include <QPointer>

// When the window is already gone the pointer is null, and deleting null does nothing.
ResultLists::~ResultLists() { delete m_window.data(); }

TForm2* ResultLists::Make()
{
    if (!m_window)
        m_window = new TForm2(m_screen->window());
    return m_window;
}

void ResultLists::Close()
{
    if (m_window) {
        m_window->close();
        // deleteLater lets any event still being handled for the window finish before it is
        // deleted.
        m_window->deleteLater();
    }
}

bool ResultLists::Show(const Showing& showing, const std::function<void(TForm2&)>& prepare)
{
    if (!m_window)
        return false;
    TForm2* form2 = m_window;
    if (ShellHost* shell = Shell())
        shell->SetHelpContext(showing.helpContext);
    form2->setProperty("HelpContext", showing.helpContext);
    form2->ShowPanel(showing.panel);
    // Each panel's date label: Label1, Label4, and Label6 for every other panel.
    QLabel* date = showing.panel == TForm2::PanelStock ? form2->Label1
                   : showing.panel == TForm2::PanelEncomenda ? form2->Label4
                                                              : form2->Label6;
    date->setText(DateText::DateToStr(Clock::today()));
    form2->SetCaption(showing.caption);
    // Runs after the panel and caption are set but before placing, so the lists it fills are
    // measured by PlaceBelow and the scroll-bar widening.
    if (prepare)
        prepare(*form2);
    form2->PlaceBelow(m_screen->window());
    WidenForScrollBar(form2->GridOf(showing.panel));
    DesktopServices::instance().beep();
    if (showing.screenGrid) {
        CurrentGrid = showing.screenGrid;
        showing.screenGrid->setScreenTitle(showing.screenTitle);
    }
    // The screen can be destroyed while the modal window is up; the guarded pointer tells the
    // caller not to touch it afterwards.
    QPointer<QWidget> screen(m_screen);
    form2->ShowModal();
    return !screen.isNull();
}

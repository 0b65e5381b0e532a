#pragma once

// The result lists window of one calculating screen (the raw-material needs of the stock
// calculation, the delivery dates of the order planning, the week plan of the production plan):
// made on first use with the screen's window as parent, shown by one routine, closed with the
// screen and released with it.

#include "report/TForm2.h"

#include <QPointer>
#include <QString>
#include <functional>

class QWidget;
class StringGrid;

class ResultLists {
public:
    explicit ResultLists(QWidget* screen) : m_screen(screen) {}
    ~ResultLists();
    ResultLists(const ResultLists&) = delete;
    ResultLists& operator=(const ResultLists&) = delete;

    // The window, or null before the first calculation.
    TForm2* Window() const { return m_window.data(); }
    // The window, made when missing.
    TForm2* Make();
    // The screen closes: so does its window (released once the events are done).
    void Close();

    struct Showing {
        TForm2::ListPanel panel;
        int helpContext;
        QString caption;
        // The screen's grid that prints and copies while the window is up, and its title; none
        // leaves the grid in use as it is.
        StringGrid* screenGrid = nullptr;
        QString screenTitle;
    };
    // Shows the panel modally below the main window: the help context for the shell and the window,
    // today's date, the caption, the list widened for its scroll bar, a beep. prepare, when given,
    // runs before the window is placed (it fills the list or adds to its labels). False when the
    // screen was closed while the window was up, or there is no window yet.
    bool Show(const Showing& showing, const std::function<void(TForm2&)>& prepare = {});

private:
    QWidget* m_screen;
    QPointer<TForm2> m_window;
};

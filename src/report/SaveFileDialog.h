#pragma once

// Every question for the name of a file to save goes through here (a list as a spreadsheet, a chart
// as a picture). The real dialog is the desktop's own; tests switch to scripted mode, where nothing
// is shown, every question is recorded and the answers come from answerNext (an unscripted question
// is answered as if the user cancelled). Printing asks through PrintDialog instead.

#include <QString>
#include <QStringList>

class QWidget;

class SaveFileDialog {
public:
    // The file name to save to, or empty when the user cancelled. filter: "Name (*.ext);;...".
    static QString ask(QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter);

    // Test hooks.
    static void setTestMode(bool scripted);
    static bool testMode();
    static void answerNext(const QString& path); // queued, first in first out; "" = cancel
    // The captions of the questions asked, in order, and the file proposed last.
    static QStringList asked();
    static QString lastSuggestion();
    static void clearAsked();
};

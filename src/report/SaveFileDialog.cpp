/*
 * Sends each save-file question either to the desktop's save dialog or, in scripted mode, to a
 * queue of prepared answers. Both modes record the caption and the suggested path of every
 * question in one process-wide State.
 */
#include "report/SaveFileDialog.h"

#include <QFileDialog>
#include <deque>

namespace {

struct State {
    bool scripted = false;
    std::deque<QString> answers;
    QStringList asked;
    QString lastSuggestion;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

QString SaveFileDialog::ask(QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter)
{
    State& s = state();
    s.asked << caption;
    s.lastSuggestion = suggestedPath;
    if (s.scripted) {
        // An empty queue gives an empty name, which callers treat as a cancel.
        if (s.answers.empty())
            return QString();
        const QString answer = s.answers.front();
        s.answers.pop_front();
        return answer;
    }
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

// Switching mode drops the queued answers but keeps what was recorded.
void SaveFileDialog::setTestMode(bool scripted)
{
    state().scripted = scripted;
    state().answers.clear();
}

bool SaveFileDialog::testMode() { return state().scripted; }

void SaveFileDialog::answerNext(const QString& path) { state().answers.push_back(path); }

QStringList SaveFileDialog::asked() { return state().asked; }

QString SaveFileDialog::lastSuggestion() { return state().lastSuggestion; }

void SaveFileDialog::clearAsked()
{
    state().asked.clear();
    state().lastSuggestion.clear();
}

#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// The program told to end by the system (SIGTERM at a shutdown, SIGHUP when the desktop session
// closes, SIGINT from a terminal) runs `beforeEnd` and then ends as the signal would have ended it.
// The signal handler only writes the signal's number into a pipe; the event loop reads it, so the
// end never falls in the middle of a write to a company's files (every write runs whole within one
// event). Used to let go of the company locks, so that the next program, on any PC, finds the
// company free instead of a lock of a program that is gone.
class EndSignals : public QObject {
public:
    explicit EndSignals(std::function<void()> beforeEnd, QObject* parent = nullptr);
    ~EndSignals() override;

private:
    void Received();

    std::function<void()> m_beforeEnd;
    QSocketNotifier* m_notifier = nullptr;
};

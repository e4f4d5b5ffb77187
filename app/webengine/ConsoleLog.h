#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// What the pages of one view write to their console, into the client's log without flooding it. A message
// is written the first time it comes; its repeats are only counted, and the count is written once a while
// later (and when the view goes), so a page that repeats an error in a loop adds a line now and then, never
// a line per repeat. Beyond a bound of different messages the rest are only counted.
class ConsoleLog : public QObject {
    Q_OBJECT
public:
    using Write = std::function<void(const QString& line)>;

    // write may be empty: then nothing is written.
    ConsoleLog(Write write, QObject* parent);
    ~ConsoleLog() override;

    void Add(const QString& message);
    // Writes the counts of the repeats not written yet.
    void WriteCounts();

    static constexpr int kMaxMessages = 100;
    static constexpr int kMaxLength = 500;
    static constexpr int kCountDelayMs = 10000;

private:
    void Put(const QString& line);

    Write m_write;
    // Each message written so far and its repeats since its last line.
    QHash<QString, int> m_repeats;
    // The different messages beyond the bound, not written.
    int m_unwritten = 0;
    QTimer m_timer;
};

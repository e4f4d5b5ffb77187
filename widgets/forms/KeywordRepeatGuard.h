#pragma once

#include <QDateTime>
#include <QString>

// The repeat guard of the search boxes: the same keyword is searched again only once the last accepted search
// (or the last restart) is more than the guard's seconds old; another keyword goes ahead at once. It starts
// with no keyword and the time it was made. The clock is WidgetTime::Now, which tests set.
class KeywordRepeatGuard {
public:
    explicit KeywordRepeatGuard(int seconds);

    // True when the search may go ahead; the keyword and the time are then remembered. Otherwise the refusal
    // is written as two debug lines of the log that name the caller ("Class::Slot()").
    bool Accept(const QString& keyword, const QString& caller);
    // The guard counts from now.
    void Restart();
    QString LastKeyword() const { return m_keyword; }

private:
    int m_seconds = 0;
    QString m_keyword;
    QDateTime m_time;
};

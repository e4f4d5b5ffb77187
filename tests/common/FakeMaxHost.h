/*
 * Answers window lookups from a fixed chain of handles, 1 to 6, and appends each action to one
 * list in call order, which a test can compare with the lists raised() and typed() build. The walk
 * down alternates: FindChild gives 2 and 3, NextWindow 4, FindChild 5, NextWindow 6. A lookup from
 * another window or for another class gives 0.
 */
#pragma once

#include "HostWindow.h"

#include <QString>
#include <QStringList>

// Plays a running 3ds Max: the main window and the chain of controls down to the listener's input, each
// link of which a test can take away. Every action on a window is recorded with its text.
class FakeMaxHost : public HostWindow {
public:
    // LinkCount is no link but their number, 5, so a loop from 0 up to it can remove each in turn.
    enum Link { StatusPanel, Progress, AfterProgress, Scintilla, Target, LinkCount };
    static constexpr Handle kMain = 1;
    // raised() and typed() spell the handles 1 and 6 out in their texts, so a changed constant
    // must be changed there too.
    static constexpr Handle kTarget = 6;

    // Independent of running: FindMainWindow does not look at this flag.
    bool supported = true;
    bool running = true;
    // -1 equals no Link, so the chain is whole by default.
    int missingLink = -1;
    QStringList steps;

    bool IsSupported() override { return supported; }
    Handle FindMainWindow(const QString& windowClass) override {
        return running && windowClass == QLatin1String("3DSMAX") ? kMain : 0;
    }
    Handle FindChild(Handle parent, const QString& windowClass) override {
        if (parent == kMain && windowClass == QLatin1String("StatusPanel"))
            return present(StatusPanel, 2);
        if (parent == 2 && windowClass == QLatin1String("msctls_progress32"))
            return present(Progress, 3);
        if (parent == 4 && windowClass == QLatin1String("MXS_Scintilla"))
            return present(Scintilla, 5);
        return 0;
    }
    Handle NextWindow(Handle window) override {
        if (window == 3)
            return present(AfterProgress, 4);
        if (window == 5)
            return present(Target, kTarget);
        return 0;
    }
    void Restore(Handle w) override { steps << QStringLiteral("restore %1").arg(w); }
    void ShowMaximized(Handle w) override { steps << QStringLiteral("maximise %1").arg(w); }
    void RaiseToTop(Handle w) override { steps << QStringLiteral("top %1").arg(w); }
    void SendKeyDown(Handle w, Key key) override {
        steps << QStringLiteral("send %1 %2").arg(keyName(key)).arg(w);
    }
    void SetText(Handle w, const QString& text) override {
        // The text is appended after arg() has run, so a "%1" inside it stays as given.
        steps << QStringLiteral("text %1 ").arg(w) + text;
    }
    void PostKeyDown(Handle w, Key key) override {
        steps << QStringLiteral("post %1 %2").arg(keyName(key)).arg(w);
    }

    // The lines typed into the listener's input, in order.
    QStringList typedLines() const {
        // The closing space ends the handle: "text 6 abc" gives "abc", while "text 60 abc" does
        // not match.
        const QString prefix = QStringLiteral("text %1 ").arg(kTarget);
        QStringList lines;
        for (const QString& step : steps)
            if (step.startsWith(prefix))
                lines << step.mid(prefix.size());
        return lines;
    }

    static QStringList raised() { return {"restore 1", "maximise 1", "top 1"}; }
    // With rights = 2 the list has five steps: Escape, the text, Right twice, then Return, which
    // must be posted, not sent, to match.
    static QStringList typed(const QString& line, int rights) {
        QStringList out{QStringLiteral("send Escape 6"), QStringLiteral("text 6 ") + line};
        for (int i = 0; i < rights; ++i)
            out << QStringLiteral("send Right 6");
        out << QStringLiteral("post Return 6");
        return out;
    }

private:
    Handle present(int link, Handle h) const { return link == missingLink ? 0 : h; }
    static QString keyName(Key key) {
        switch (key) {
        case Key::Escape:
            return QStringLiteral("Escape");
        case Key::Right:
            return QStringLiteral("Right");
        case Key::Return:
            return QStringLiteral("Return");
        }
        return QString();
    }
};

// Doubles and stand-in programs for the Launcher's tests.
#pragma once
#include "launcher/TrayHost.h"

#include <QFile>
#include <QMenu>
#include <QString>
#include <QStringList>

// A notification area that records what the Launcher does with its icon.
class FakeTray : public TrayHost {
public:
    bool available = true;
    bool shown = false;
    QString tip;
    QMenu *menu = nullptr;
    int popUps = 0;

    bool isAvailable() const override { return available; }
    void add(const QIcon &, const QString &t, QMenu *m) override
    {
        shown = true;
        tip = t;
        menu = m;
    }
    void remove() override { shown = false; }
    void popUp(QMenu *m) override
    {
        ++popUps;
        m->popup(QPoint(0, 0)); // opens for real (offscreen), so everything hooked to the opening runs
        m->hide();
    }
};

// A shell script that stands in for a program: it appends its name to logPath as it starts, and,
// when releasePath is given, runs until that file exists; then it records its working folder and
// arguments, one per line, into recordPath (complete once it exists).
inline void writeStandIn(const QString &path, const QString &recordPath, const QString &logPath,
                         const QString &releasePath = {})
{
    QString script = QStringLiteral("#!/bin/sh\necho '%1' >> '%2'\n").arg(path.section(u'/', -1), logPath);
    if (!releasePath.isEmpty())
        script += QStringLiteral("while [ ! -e '%1' ]; do sleep 0.02; done\n").arg(releasePath);
    script += QStringLiteral("{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '%1.tmp' && mv '%1.tmp' '%1'\n")
                  .arg(recordPath);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(script.toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// The lines a stand-in recorded: its working folder first, then its arguments.
inline QStringList recorded(const QString &recordPath)
{
    QFile f(recordPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}

QString withSlash(QString p)
{
    p = QDir::cleanPath(QDir(p).absolutePath());
    if (!p.endsWith('/'))
        p += '/';
    return p;
}
}

QString ProgramFolder::path()
{
    if (!overrideFolder().isEmpty())
        return withSlash(overrideFolder());
    const QString env = qEnvironmentVariable("ZARN_HOME");
    if (!env.isEmpty())
        return withSlash(env);
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    return withSlash(QDir::currentPath());
}

QString ProgramFolder::file(const QString &name)
{
    return path() + name;
}

void ProgramFolder::setOverride(const QString &folder)
{
    overrideFolder() = folder;
}

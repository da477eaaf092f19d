/*
 * Reads the tips file into lines and turns a random number into a tip number. Also finds the
 * system information program from two registry values. Nothing is stored: the registry lookup and
 * the file test come in as functions, so each caller chooses them.
 */
#include "preferences/rules/TipRules.h"

#include "platform/TextCodec.h"

#include <algorithm>

bool TipRules::loadTipLines(const QString &path, QStringList *lines)
{
    lines->clear();
    if (path.isEmpty())
        return false;
    const TextCodec::ReadResult file = TextCodec::readTextFile(path);
    if (!file.ok)
        return false;
    QString text = file.text;
    // Only one final CR LF is dropped: "a\r\nb\r\n" gives "a" and "b".
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    // This tests the text before the chop: an empty file gives no tips, but a file holding only CR
    // LF gives one empty tip.
    if (!file.text.isEmpty())
        *lines = text.split(QStringLiteral("\r\n"));
    return true;
}

int TipRules::pickTip(int count, double r)
{
    if (count <= 0)
        return 0;
    // Example with 5 tips: r 0 gives 1 and r 0.999 gives 5; the clamp keeps an r of 1 at 5 instead
    // of 6.
    return std::clamp(int(count * r + 1), 1, count);
}

std::optional<QString> SysInfoRules::sysInfoProgram(const KeyLookup &lookup,
                                                    const std::function<bool(const QString &)> &fileExists)
{
    const QString machine = QStringLiteral("HKEY_LOCAL_MACHINE");
    if (auto path = lookup(machine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH")))
        return path;
    if (auto folder = lookup(machine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                             QStringLiteral("MSINFO"))) {
        const QString program = *folder + QStringLiteral("/MSINFO32.EXE");
        if (fileExists(program))
            return program;
    }
    return std::nullopt;
}

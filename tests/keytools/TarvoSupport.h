// Tarvo opened on a loaded Editor with a temporary program folder.
#pragma once
#include "editor/EditorInsertSupport.h"

#include "app/ToolWindows.h"
#include "keytools/RAWform.h"
#include "settings/Settings.h"

#include <QLineEdit>
#include <QPushButton>

namespace tarvo_test {

struct OpenTarvo {
    insert_test::LoadedEditor e;
    RAWform *t = nullptr;

    // extraMisc: lines for [Miscellaneous] written before Tarvo loads.
    explicit OpenTarvo(const QList<std::pair<QString, QString>> &misc = {})
    {
        ToolWindows::setFactory(ToolId::Tarvo, [] { return new RAWform; });
        for (const auto &[key, value] : misc)
            Settings::writeText(QStringLiteral("Miscellaneous"), key, value);
        t = open();
    }
    ~OpenTarvo()
    {
        ToolWindows::unload(ToolId::Tarvo);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Hidden while it is whole: a shown main window closing in its destructor would tell its
        // half-destroyed self that the Editor's sub-window went inactive.
        if (Mum *mum = Mum::existingInstance())
            mum->hide();
    }

    static RAWform *open()
    {
        ToolWindows::open(ToolId::Tarvo);
        return RAWform::existingInstance();
    }

    QString misc(const QString &key) const
    {
        return Settings::readText(QStringLiteral("Miscellaneous"), key, QStringLiteral("<none>"));
    }

    // The four output boxes in their order.
    QStringList outputs() const
    {
        return {t->SyntaxText->text(), t->RMakeText->text(), t->RBreakText->text(), t->RCombinedText->text()};
    }
    void key(int index) const { t->Command1[size_t(index)]->click(); }
};

} // namespace tarvo_test

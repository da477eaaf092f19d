// The template editor open inside the shown, active main window, with its box focused, for the
// tests that drive it with keys, the mouse and its menu items.
#pragma once
#include "editor/EditorEditTest.h"

#include "templates/TemplateForm.h"

#include <QLineEdit>
#include <QPushButton>

struct ShownTemplateEditor : ShownEditor {
    TemplateForm *t = nullptr;

    ShownTemplateEditor()
    {
        ToolWindows::open(ToolId::TemplateEditor);
        t = dynamic_cast<TemplateForm *>(ToolWindows::existing(ToolId::TemplateEditor));
        EXPECT_NE(t, nullptr);
        if (t)
            focus(t->TemplateText);
    }
    ~ShownTemplateEditor()
    {
        if (auto *open = dynamic_cast<TemplateForm *>(ToolWindows::existing(ToolId::TemplateEditor))) {
            open->IsTemplateChanged = 0;
            ToolWindows::unload(ToolId::TemplateEditor);
        }
    }
    // Text in the box as a file brings it: not marked changed.
    void show(const QString &text)
    {
        t->TemplateText->setText(text);
        t->IsTemplateChanged = 0;
    }
    QString text() const { return t->TemplateText->Text(); }
};

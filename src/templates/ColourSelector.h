// The text-colour picker that opens under the toolbar's colour swatch: six buttons, the scheme's
// keyword colours and black, each colouring the selection of the Editor's current document by hand.
// It hides as soon as it loses the focus; loaded at the first click, unloaded at shut-down.
#pragma once
#include "app/ToolWindows.h"

#include <QWidget>
#include <array>

class QFrame;
class QPushButton;

class ColourSelector : public QWidget, public ToolWindow {
    Q_OBJECT
public:
    explicit ColourSelector(QWidget *parent = nullptr);

    std::array<QPushButton *, 6> Command1{};
    std::array<QFrame *, 6> Label1{};

    void Form_Activate();
    void Command1_Click(int Index);
    // The swatch colour of a button as a Windows colour value.
    int swatchColour(int Index) const;

    // Shown with its top-left corner at request.at.
    void open(const ToolRequest &request) override;
    void unload() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::array<int, 6> m_colours{};
};
